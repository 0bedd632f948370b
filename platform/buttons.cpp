#include "platform/buttons.h"

namespace platform {

Button::Button(int id, Window* parent, Window* owner, Rect bounds, std::string text, ControlKind kind)
    : Window(id, parent, owner, bounds, std::move(text), kind) {}

Button::Button(const ControlTemplate& control, Window* parent, ControlKind kind)
    : Window(control, parent, kind, control.text) {}

bool Button::DefaultProcessing(Event& event) {
  if (event.kind == EventKind::kCharacter && event.key == Key::kNone && event.character == ' ') {
    Click();
    return true;
  }
  return Window::DefaultProcessing(event);
}

PushButton::PushButton(int id, Window* parent, Window* owner, Rect bounds, std::string text)
    : Button(id, parent, owner, bounds, std::move(text), ControlKind::kPushButton) {}

PushButton::PushButton(const ControlTemplate& control, Window* parent)
    : Button(control, parent, ControlKind::kPushButton) {}

void PushButton::Click() {
  if (!IsEnabled()) return;
  Window* target = Owner() != nullptr ? Owner() : Parent();
  if (target != nullptr) target->SendCommand(Id(), this);
}

CheckBox::CheckBox(int id, Window* parent, Window* owner, Rect bounds, std::string text)
    : Button(id, parent, owner, bounds, std::move(text), ControlKind::kCheckBox) {}

CheckBox::CheckBox(const ControlTemplate& control, Window* parent) : Button(control, parent, ControlKind::kCheckBox) {}

void CheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  NotifyObservers();
}

void CheckBox::Click() {
  if (!IsEnabled()) return;
  SetChecked(!checked_);
  Notify(Notification::kClicked);
}

RadioButton::RadioButton(int id, Window* parent, Window* owner, Rect bounds, std::string text)
    : Button(id, parent, owner, bounds, std::move(text), ControlKind::kRadioButton) {}

RadioButton::RadioButton(const ControlTemplate& control, Window* parent) : Button(control, parent, ControlKind::kRadioButton) {}

std::vector<RadioButton*> RadioButton::Group() const {
  std::vector<RadioButton*> group;
  if (Parent() == nullptr) return group;
  const std::vector<Window*>& siblings = Parent()->Children();
  auto self = std::find(siblings.begin(), siblings.end(), this);
  if (self == siblings.end()) return group;
  std::size_t first = static_cast<std::size_t>(self - siblings.begin());
  while (first > 0 && !siblings[first]->IsGroup()) --first;
  for (std::size_t i = first; i < siblings.size(); ++i) {
    if (i > first && siblings[i]->IsGroup()) break;
    if (auto* radio = dynamic_cast<RadioButton*>(siblings[i])) group.push_back(radio);
  }
  return group;
}

void RadioButton::SetChecked(bool checked) {
  if (checked) {
    for (RadioButton* other : Group()) {
      if (other != this && other->checked_) {
        other->checked_ = false;
        other->NotifyObservers();
      }
    }
  }
  if (checked_ == checked) return;
  checked_ = checked;
  NotifyObservers();
}

void RadioButton::Click() {
  if (!IsEnabled()) return;
  SetChecked(true);
  Notify(Notification::kClicked);
}

}  // namespace platform
