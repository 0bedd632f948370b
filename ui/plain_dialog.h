#pragma once

#include "platform/window.h"
#include "ui/dialog_base.h"

// The base of the modal dialogs that show no picture: OK, Cancel and Help as every dialog
// has them.
class TPlainDialog : public TDialogBase {
 public:
  TPlainDialog(int dialogId, platform::Window* parent, platform::Window* owner);
};
