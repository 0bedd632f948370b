/*
 * Passes a click on to the product's Select and then reads the placement back, because a selection
 * can end without the product being placed.
 */
#include "ui/product_select_check_box.h"

#include "products/product_base.h"

TProductSelectCheckBox::TProductSelectCheckBox(int id, platform::Window& parent, ProductBase* product)
    : TProductCheckBox(id, parent), product_(product) {
  Box().SetChecked(product_->IsPlaced());
}

void TProductSelectCheckBox::Clicked() {
  product_->Select(Box().IsChecked(), true);
  if (Box().IsChecked() && !product_->IsPlaced()) {
    Box().SetChecked(false);
    product_->ClearMessageShown();
  }
}
