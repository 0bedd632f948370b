#pragma once

#include "platform/window.h"
#include "ui/product_check_box.h"

class ProductOption;

// A check box of the template that switches an option of a product on and off. An option
// that cannot be switched on tells why and unchecks its box.
class TProductOptionCheckBox : public TProductCheckBox {
 public:
  TProductOptionCheckBox(int id, platform::Window& parent, ProductOption* option);

 protected:
  void Clicked() override;

 private:
  ProductOption* option_;
};
