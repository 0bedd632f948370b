/*
 * The int is read once, in the constructor, and afterwards written only by clicks, so a later
 * outside change of it does not reach the buttons; the pointer must be non-null and stay valid
 * meanwhile.
 */
#include "ui/bound_radio_pair.h"

#include "ui/template_control.h"

TBoundRadioPair::TBoundRadioPair(int idA, int idB, platform::Window& parent, int* value)
    : value_(value),
      radioA_(TemplateControl<platform::RadioButton>(parent, idA)),
      radioB_(TemplateControl<platform::RadioButton>(parent, idB)) {
  HandleEventsFor(parent);
  if (*value_ != 0) {
    radioA_.SetChecked(true);
  } else {
    radioB_.SetChecked(true);
  }
}

bool TBoundRadioPair::Control(platform::Event& event) {
  if (event.notification != platform::Notification::kClicked) return false;
  if (event.id != radioA_.Id() && event.id != radioB_.Id()) return false;
  *value_ = radioA_.IsChecked() ? 1 : 0;
  return true;
}
