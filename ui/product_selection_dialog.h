#pragma once

#include "platform/window.h"
#include "ui/dialog_base.h"

// The first dialog of the configuration flow: the products to install. 1 goes on to the
// configuration window, 2 or 0 backs out.
class TProductSelectionDialog : public TDialogBase {
 public:
  explicit TProductSelectionDialog(platform::Window* parent);
};
