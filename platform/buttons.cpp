/*
 * Turns the space bar, arrow keys and direct calls to Click into state changes, commands and
 * notifications. DefaultProcessing takes the key and calls the virtual Click, which does nothing
 * on a disabled button; a push button then sends a command, while the other two kinds change their
 * state through SetChecked before raising kClicked. SetChecked tells observers only, and only of
 * an actual change. Radio buttons hold no list of their group but work it out from the parent's
 * children at each use.
 */
#include "platform/buttons.h"

#include "platform/window_system.h"

namespace platform {

Button::Button(int id, Window* parent, Window* owner, Rect bounds, std::string text, ControlKind kind)
    : Window(id, parent, owner, bounds, std::move(text), kind) {}

Button::Button(const ControlTemplate& control, Window* parent, ControlKind kind)
    : Window(control, parent, kind, control.text) {}

bool Button::DefaultProcessing(Event& event) {
  if (event.kind == EventKind::kCharacter && event.key == Key::kNone && event.character == ' ') {
    // The space counts as handled even when a disabled button ignores the click.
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

void PushButton::SetDefault(bool isDefault) {
  if (default_ == isDefault) return;
  default_ = isDefault;
  NotifyObservers();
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
  // Other controls in between are passed over without ending the group, unless they begin one:
  // with children R1 (group), a plain text, R2 and R3 (group), the group of R2 is R1 and R2.
  for (std::size_t i = first; i < siblings.size(); ++i) {
    if (i > first && siblings[i]->IsGroup()) break;
    if (auto* radio = dynamic_cast<RadioButton*>(siblings[i])) group.push_back(radio);
  }
  return group;
}

void RadioButton::SetChecked(bool checked) {
  if (checked) {
    // The others are cleared first, so that observers of the newly checked button find the rest of
    // the group already cleared.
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
  if (event.kind != EventKind::kCharacter) return Button::DefaultProcessing(event);
  std::vector<RadioButton*> group;
  for (RadioButton* radio : Group()) {
    // This button stays in even when disabled or hidden, so that its own position can be found
    // below.
    if (radio == this || (radio->IsEnabled() && radio->IsShowing())) group.push_back(radio);
  }
  const int count = static_cast<int>(group.size());
  if (count == 0) return Button::DefaultProcessing(event);
  const int at = static_cast<int>(std::find(group.begin(), group.end(), this) - group.begin());
  int to;
  // Adding count keeps the remainder from going negative: of three buttons, up from the first
  // gives (0 + 3 - 1) % 3 = 2, the last.
  switch (event.key) {
    case Key::kUp:
    case Key::kLeft: to = (at + count - 1) % count; break;
    case Key::kDown:
    case Key::kRight: to = (at + 1) % count; break;
    case Key::kHome: to = 0; break;
    case Key::kEnd: to = count - 1; break;
    default: return Button::DefaultProcessing(event);
  }
  RadioButton* next = group[static_cast<std::size_t>(to)];
  // Moving the focus could destroy the button, so its handle is taken beforehand and Click runs
  // only if that handle still leads to the same window.
  std::uintptr_t handle = next->Handle();
  next->SetFocus();
  if (Windows().FromHandle(handle) == next) next->Click();
  return true;
}

}  // namespace platform
