/*
 * Mirrors a product option in a check box, starting from the option's reserved state.
 */
#include "ui/product_option_check_box.h"

#include "core/product_option.h"

TProductOptionCheckBox::TProductOptionCheckBox(int id, platform::Window& parent, ProductOption* option)
    : TProductCheckBox(id, parent), option_(option) {
  Box().SetChecked(option_->IsReserved());
}

void TProductOptionCheckBox::Clicked() {
  if (!option_->SetSelected(Box().IsChecked())) {
    option_->ShowMessage();
    // The box is set from the option, not simply flipped back.
    Box().SetChecked(option_->IsReserved());
  }
}
