#pragma once

#include "platform/window.h"
#include "ui/product_check_box.h"

class ProductBase;

// A check box of the template that selects and deselects a product. A product that cannot
// be placed unchecks the box, and its reason is shown again on the next try.
class TProductSelectCheckBox : public TProductCheckBox {
 public:
  TProductSelectCheckBox(int id, platform::Window& parent, ProductBase* product);

 protected:
  void Clicked() override;

 private:
  ProductBase* product_;
};
