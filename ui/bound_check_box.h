#pragma once

#include "platform/buttons.h"
#include "platform/event_handler.h"
#include "platform/window.h"

// A check box of the template tied to an int flag of the model (nonzero = checked): every
// click stores the new state as 1 or 0.
class TBoundCheckBox : public platform::ControlHandler {
 public:
  TBoundCheckBox(int id, platform::Window& parent, int* value);

  platform::CheckBox& Box() const { return box_; }

 protected:
  bool Control(platform::Event& event) override;

 private:
  platform::CheckBox& box_;
  int* value_;
};
