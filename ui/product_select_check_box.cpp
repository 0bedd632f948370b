#include "ui/product_select_check_box.h"

#include "products/product_base.h"
#include "ui/template_control.h"

TProductSelectCheckBox::TProductSelectCheckBox(int id, platform::Window& parent, ProductBase* product)
    : box_(TemplateControl<platform::CheckBox>(parent, id)), product_(product) {
  HandleEventsFor(parent);
  box_.SetChecked(product_->IsPlaced());
}

bool TProductSelectCheckBox::HandleClick(platform::Event& event) {
  if (event.control != &box_ || event.notification != platform::Notification::kClicked) return false;
  product_->Select(box_.IsChecked(), true);
  if (box_.IsChecked() && !product_->IsPlaced()) {
    box_.SetChecked(false);
    product_->ClearMessageShown();
  }
  return false;
}
