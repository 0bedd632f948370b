#pragma once

#include "platform/frame_window.h"

// The base of the system's dialogs: a frame from a dialog template of the resource library
// that ends its modal show with the command that closed it (1 OK, 2 Cancel). Help (1518)
// goes to the program's help and keeps the dialog open.
class TDialogBase : public platform::FrameWindow {
 public:
  // A missing parent is the background window.
  TDialogBase(int dialogId, platform::Window* parent, platform::Window* owner);
  ~TDialogBase() override;

 protected:
  virtual bool HandleCommand(platform::Event& event);

 private:
  class CommandRelay;
  CommandRelay* relay_;
};

// Moves the frame so that its centre lies on the centre of the desktop.
void CenterDialog(platform::FrameWindow& dialog);
