#include "platform/entry_field.h"

#include <algorithm>

namespace platform {

EntryField::EntryField(int id, Window* parent, Window* owner, Rect bounds, std::string text)
    : Window(id, parent, owner, bounds, std::move(text), ControlKind::kEntryField) {
  caret_ = static_cast<int>(Text().size());
}

EntryField::EntryField(const ControlTemplate& control, Window* parent)
    : Window(control, parent, ControlKind::kEntryField, control.text) {
  SetLimit(control.limit);
  readOnly_ = control.readOnly;
  masked_ = control.masked;
  caret_ = static_cast<int>(Text().size());
}

void EntryField::SetText(const std::string& text) {
  caret_ = static_cast<int>(text.size());
  Window::SetText(text);
  Notify(Notification::kChanged);
}

void EntryField::SetCaret(int position) {
  caret_ = std::clamp(position, 0, static_cast<int>(Text().size()));
}

void EntryField::Edit(const std::string& text, std::size_t caret) {
  SetText(text);
  SetCaret(static_cast<int>(caret));
}

std::string EntryField::DisplayText() const {
  if (!masked_) return Text();
  return std::string(Text().size(), '*');
}

bool EntryField::DefaultProcessing(Event& event) {
  if (event.kind != EventKind::kCharacter) return Window::DefaultProcessing(event);
  SetCaret(caret_);  // the text may have been set around the caret
  const std::size_t at = static_cast<std::size_t>(caret_);
  const std::string& text = Text();
  switch (event.key) {
    case Key::kBackspace:
      if (!readOnly_ && at > 0) Edit(text.substr(0, at - 1) + text.substr(at), at - 1);
      return true;
    case Key::kDelete:
      if (!readOnly_ && at < text.size()) Edit(text.substr(0, at) + text.substr(at + 1), at);
      return true;
    case Key::kLeft: SetCaret(caret_ - 1); return true;
    case Key::kRight: SetCaret(caret_ + 1); return true;
    case Key::kHome: SetCaret(0); return true;
    case Key::kEnd: SetCaret(static_cast<int>(text.size())); return true;
    case Key::kNone: {
      const unsigned char c = static_cast<unsigned char>(event.character);
      if (c < 0x20 || c == 0x7f) break;
      if (!readOnly_ && static_cast<int>(text.size()) < limit_) {
        Edit(text.substr(0, at) + event.character + text.substr(at), at + 1);
      }
      return true;
    }
    default:
      break;
  }
  return Window::DefaultProcessing(event);
}

}  // namespace platform
