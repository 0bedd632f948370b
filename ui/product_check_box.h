#pragma once

#include "platform/buttons.h"
#include "platform/event_handler.h"
#include "platform/window.h"

// A check box of the template whose clicks a product's rule answers: each click on this
// box is handed to the rule, and the event goes on to the dialog's other handlers.
class TProductCheckBox : public platform::ControlHandler {
 public:
  bool HandleClick(platform::Event& event);

  platform::CheckBox& Box() const { return box_; }

 protected:
  TProductCheckBox(int id, platform::Window& parent);

  // The rule's answer to the box's new checked state.
  virtual void Clicked() = 0;

  bool Control(platform::Event& event) override { return HandleClick(event); }

 private:
  platform::CheckBox& box_;
};
