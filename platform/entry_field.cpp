#include "platform/entry_field.h"

namespace platform {

EntryField::EntryField(int id, Window* parent, Window* owner, Rect bounds, std::string text)
    : Window(id, parent, owner, bounds, std::move(text), ControlKind::kEntryField) {}

EntryField::EntryField(const ControlTemplate& control, Window* parent)
    : Window(control, parent, ControlKind::kEntryField, control.text) {
  SetLimit(control.limit);
  readOnly_ = control.readOnly;
  masked_ = control.masked;
}

void EntryField::SetText(const std::string& text) {
  Window::SetText(text);
  Notify(Notification::kChanged);
}

std::string EntryField::DisplayText() const {
  if (!masked_) return Text();
  return std::string(Text().size(), '*');
}

bool EntryField::DefaultProcessing(Event& event) {
  if (event.kind != EventKind::kCharacter) return Window::DefaultProcessing(event);
  if (event.key == Key::kBackspace) {
    if (!readOnly_ && !Text().empty()) {
      std::string text = Text();
      text.pop_back();
      SetText(text);
    }
    return true;
  }
  const unsigned char c = static_cast<unsigned char>(event.character);
  if (event.key == Key::kNone && c >= 0x20 && c != 0x7f) {
    if (!readOnly_ && static_cast<int>(Text().size()) < limit_) SetText(Text() + event.character);
    return true;
  }
  return Window::DefaultProcessing(event);
}

}  // namespace platform
