/*
 * Enables or disables controls by the state of a check box or radio button. DependentRule observes
 * the button and works out the state anew on each notice; the wrapper classes only supply the
 * control and hold a rule for it. The watches let either window disappear before the rule does.
 */
#include "ui/dependent_control.h"

#include "platform/buttons.h"

bool IsButtonChecked(const platform::Window& button) {
  if (auto* box = dynamic_cast<const platform::CheckBox*>(&button)) return box->IsChecked();
  if (auto* radio = dynamic_cast<const platform::RadioButton*>(&button)) return radio->IsChecked();
  return false;
}

DependentRule::DependentRule(platform::Window& control, platform::Window& controllingButton, int wantedState)
    : control_(control),
      button_(controllingButton),
      controlWatch_(control),
      buttonWatch_(controllingButton),
      wantedState_(static_cast<unsigned char>(wantedState)) {
  // The callback holds this object's address, so the rule must not be copied and has to deregister
  // when it ends.
  observer_ = button_.AddObserver([this](platform::Window&) { Apply(); });
  Apply();
}

DependentRule::~DependentRule() {
  if (buttonWatch_.Alive()) button_.RemoveObserver(observer_);
}

void DependentRule::Apply() {
  if (!controlWatch_.Alive() || !buttonWatch_.Alive()) return;
  // A disabled button disables the control whatever its state. With wanted state 0 and an enabled,
  // unchecked button, false == false enables it.
  control_.Enable(button_.IsEnabled() && IsButtonChecked(button_) == (wantedState_ == 1));
}

TDependentControl::TDependentControl(int id, platform::Window& parent, platform::Window& controllingButton,
                                     int wantedState)
    : control_(TemplateControl<platform::Window>(parent, id)), rule_(control_, controllingButton, wantedState) {}

TDependentEntryField::TDependentEntryField(int id, platform::Window& parent, std::string* value,
                                           platform::Window& controllingButton, int wantedState, int limit,
                                           bool keepCase, std::string refused)
    : TBoundEntryField(id, parent, value, limit, keepCase, std::move(refused)),
      rule_(Field(), controllingButton, wantedState) {}

TDependentCheckBox::TDependentCheckBox(int id, platform::Window& parent, int* value,
                                       platform::Window& controllingButton, int wantedState)
    : TBoundCheckBox(id, parent, value), rule_(Box(), controllingButton, wantedState) {}
