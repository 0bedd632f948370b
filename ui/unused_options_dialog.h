#pragma once

#include "ui/flag_options_dialog.h"

class ConfigObject;

// The print services' optional parts, kept in the configuration object: printers attached
// over TCP/IP (shown, never changed here), PostScript with its transforms, printers on a
// parallel port and the fonts. No step of the run opens it.
class TUnusedOptionsDialog : public TFlagOptionsDialog {
 public:
  static constexpr int kTemplate = 17200;
  static constexpr int kTcpipAttachedDevices = 17203;
  static constexpr int kPostScript = 17204;
  static constexpr int kParallelAttachedDevices = 17205;
  static constexpr int kFonts = 17206;

  TUnusedOptionsDialog(platform::Window* parent, platform::Window* owner, ConfigObject* config);
};
