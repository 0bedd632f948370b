#pragma once

#include "ui/flag_options_dialog.h"

class ConfigObject;

// The optional parts of the backup product, kept in the configuration object.
class TBowkOptionsDialog : public TFlagOptionsDialog {
 public:
  static constexpr int kTemplate = 17100;
  TBowkOptionsDialog(platform::Window* parent, platform::Window* owner, ConfigObject* config);
};
