#include "ui/product_option_check_box.h"

#include "core/product_option.h"
#include "ui/template_control.h"

TProductOptionCheckBox::TProductOptionCheckBox(int id, platform::Window& parent, ProductOption* option)
    : box_(TemplateControl<platform::CheckBox>(parent, id)), option_(option) {
  HandleEventsFor(parent);
  box_.SetChecked(option_->IsReserved());
}

bool TProductOptionCheckBox::HandleClick(platform::Event& event) {
  if (event.control != &box_ || event.notification != platform::Notification::kClicked) return false;
  if (!option_->SetSelected(box_.IsChecked())) {
    option_->ShowMessage();
    box_.SetChecked(option_->IsReserved());
  }
  return false;
}
