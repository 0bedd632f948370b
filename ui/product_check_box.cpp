/*
 * Listens on the parent window, so events of sibling controls arrive too and are filtered out
 * before the rule is called.
 */
#include "ui/product_check_box.h"

#include "ui/template_control.h"

TProductCheckBox::TProductCheckBox(int id, platform::Window& parent)
    : box_(TemplateControl<platform::CheckBox>(parent, id)) {
  HandleEventsFor(parent);
}

bool TProductCheckBox::HandleClick(platform::Event& event) {
  if (event.control != &box_ || event.notification != platform::Notification::kClicked) return false;
  Clicked();
  return false;
}
