/*
 * The handler listens on the parent window for the box's clicks and copies the state into an int
 * that must outlive this object.
 */
#include "ui/bound_check_box.h"

#include "ui/template_control.h"

TBoundCheckBox::TBoundCheckBox(int id, platform::Window& parent, int* value)
    : box_(TemplateControl<platform::CheckBox>(parent, id)), value_(value) {
  HandleEventsFor(parent);
  if (*value_ != 0) box_.SetChecked(true);
}

bool TBoundCheckBox::Control(platform::Event& event) {
  if (event.id != box_.Id() || event.notification != platform::Notification::kClicked) return false;
  *value_ = box_.IsChecked() ? 1 : 0;
  return true;
}
