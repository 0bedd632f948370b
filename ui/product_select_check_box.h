#pragma once

#include "platform/buttons.h"
#include "platform/event_handler.h"
#include "platform/window.h"

class ProductBase;

// A check box of the template that selects and deselects a product. A product that cannot
// be placed unchecks the box, and its reason is shown again on the next try.
class TProductSelectCheckBox : public platform::ControlHandler {
 public:
  TProductSelectCheckBox(int id, platform::Window& parent, ProductBase* product);

  bool HandleClick(platform::Event& event);

  platform::CheckBox& Box() const { return box_; }

 protected:
  bool Control(platform::Event& event) override { return HandleClick(event); }

 private:
  platform::CheckBox& box_;
  ProductBase* product_;
};
