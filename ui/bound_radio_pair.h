#pragma once

#include "platform/buttons.h"
#include "platform/event_handler.h"
#include "platform/window.h"

// Two radio buttons of the template tied to an int flag: nonzero selects the first, zero
// the second; a click of either stores whether the first is selected.
class TBoundRadioPair : public platform::ControlHandler {
 public:
  TBoundRadioPair(int idA, int idB, platform::Window& parent, int* value);

  platform::RadioButton& RadioA() const { return radioA_; }
  platform::RadioButton& RadioB() const { return radioB_; }

 protected:
  bool Control(platform::Event& event) override;

 private:
  int* value_;
  platform::RadioButton& radioA_;
  platform::RadioButton& radioB_;
};
