#pragma once

#include "platform/buttons.h"
#include "platform/event_handler.h"
#include "platform/window.h"

class ProductOption;

// A check box of the template that switches an option of a product on and off. An option
// that cannot be switched on tells why and unchecks its box.
class TProductOptionCheckBox : public platform::ControlHandler {
 public:
  TProductOptionCheckBox(int id, platform::Window& parent, ProductOption* option);

  bool HandleClick(platform::Event& event);

  platform::CheckBox& Box() const { return box_; }

 protected:
  bool Control(platform::Event& event) override { return HandleClick(event); }

 private:
  platform::CheckBox& box_;
  ProductOption* option_;
};
