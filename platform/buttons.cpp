#include "platform/buttons.h"

namespace platform {

namespace {

bool IsSpace(const Event& event) { return event.kind == EventKind::kCharacter && event.key == Key::kNone && event.character == ' '; }

}  // namespace

PushButton::PushButton(int id, Window* parent, Window* owner, Rect bounds, std::string text)
    : Window(id, parent, owner, bounds, std::move(text), ControlKind::kPushButton) {}

PushButton::PushButton(const ControlTemplate& control, Window* parent)
    : Window(control.id, parent, parent, control.rect, control.text, ControlKind::kPushButton) {
  ApplyTemplateStyle(control);
}

void PushButton::Click() {
  if (!IsEnabled()) return;
  Window* target = Owner() != nullptr ? Owner() : Parent();
  if (target == nullptr) return;
  Event event;
  event.kind = EventKind::kCommand;
  event.id = Id();
  event.control = this;
  target->Send(event);
}

bool PushButton::DefaultProcessing(Event& event) {
  if (IsSpace(event)) {
    Click();
    return true;
  }
  return Window::DefaultProcessing(event);
}

CheckBox::CheckBox(int id, Window* parent, Window* owner, Rect bounds, std::string text)
    : Window(id, parent, owner, bounds, std::move(text), ControlKind::kCheckBox) {}

CheckBox::CheckBox(const ControlTemplate& control, Window* parent)
    : Window(control.id, parent, parent, control.rect, control.text, ControlKind::kCheckBox) {
  ApplyTemplateStyle(control);
}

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

bool CheckBox::DefaultProcessing(Event& event) {
  if (IsSpace(event)) {
    Click();
    return true;
  }
  return Window::DefaultProcessing(event);
}

RadioButton::RadioButton(int id, Window* parent, Window* owner, Rect bounds, std::string text)
    : Window(id, parent, owner, bounds, std::move(text), ControlKind::kRadioButton) {}

RadioButton::RadioButton(const ControlTemplate& control, Window* parent)
    : Window(control.id, parent, parent, control.rect, control.text, ControlKind::kRadioButton) {
  ApplyTemplateStyle(control);
}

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

bool RadioButton::DefaultProcessing(Event& event) {
  if (IsSpace(event)) {
    Click();
    return true;
  }
  return Window::DefaultProcessing(event);
}

}  // namespace platform
