/*
 * Edits one line of UTF-8 by character positions, turning them into byte offsets only where the
 * string is cut. Keys arrive in DefaultProcessing; bytes from 0x80 up gather in pending_ until
 * they form a character, which then goes through Insert as a plain one does. Insert, backspace and
 * delete all change the text through Edit and so raise kChanged.
 */
#include "platform/entry_field.h"

#include <algorithm>

#include "platform/text.h"

namespace platform {

namespace {

int Count(const std::string& text) { return static_cast<int>(CharacterCount(text)); }

// The byte where the character at `position` begins.
std::size_t Offset(const std::string& text, std::size_t position) { return FirstCharacters(text, position).size(); }

}  // namespace

EntryField::EntryField(int id, Window* parent, Window* owner, Rect bounds, std::string text)
    : Window(id, parent, owner, bounds, std::move(text), ControlKind::kEntryField) {
  caret_ = Count(Text());
}

EntryField::EntryField(const ControlTemplate& control, Window* parent)
    : Window(control, parent, ControlKind::kEntryField, control.text) {
  SetLimit(control.limit);
  readOnly_ = control.readOnly;
  masked_ = control.masked;
  caret_ = Count(Text());
}

void EntryField::SetText(const std::string& text) {
  caret_ = Count(text);
  pending_.clear();
  Window::SetText(text);
  Notify(Notification::kChanged);
}

void EntryField::SetCaret(int position) { caret_ = std::clamp(position, 0, Count(Text())); }

// SetText leaves the caret at the end and raises kChanged there, so handlers run before the caret
// reaches its place. SetCaret clamps against the text as they left it.
void EntryField::Edit(const std::string& text, std::size_t caret) {
  SetText(text);
  SetCaret(static_cast<int>(caret));
}

std::string EntryField::DisplayText() const {
  if (!masked_) return Text();
  return std::string(CharacterCount(Text()), '*');
}

void EntryField::Insert(const std::string& character) {
  const std::string& text = Text();
  // Code may have set a text already over the limit, hence >= and not ==.
  if (readOnly_ || Count(text) >= limit_) return;
  const auto at = static_cast<std::size_t>(caret_);
  const std::size_t byte = Offset(text, at);
  Edit(text.substr(0, byte) + character + text.substr(byte), at + 1);
}

void EntryField::TakeByte(char byte) {
  // A key brings one byte: a letter of several waits for the rest, and goes in only whole.
  pending_ += byte;
  // When the bytes so far can no longer become a character, the newest may still start one: C3
  // followed by E2 keeps only E2.
  if (!IsUtf8(pending_) && !BeginsCharacter(pending_)) {
    pending_ = BeginsCharacter(std::string(1, byte)) ? std::string(1, byte) : std::string();
  }
  if (!pending_.empty() && IsUtf8(pending_)) {
    // Taken out before Insert, whose SetText clears pending_ as well.
    const std::string character = std::move(pending_);
    pending_.clear();
    Insert(character);
  }
}

bool EntryField::DefaultProcessing(Event& event) {
  if (event.kind != EventKind::kCharacter) {
    if (event.kind == EventKind::kFocus) pending_.clear();
    return Window::DefaultProcessing(event);
  }
  const unsigned char c = static_cast<unsigned char>(event.character);
  if (event.key == Key::kNone && c >= 0x80) {
    TakeByte(event.character);
    return true;
  }
  pending_.clear();  // another key cuts the letter begun
  SetCaret(caret_);  // the text may have been set around the caret
  const std::string& text = Text();
  const std::size_t at = static_cast<std::size_t>(caret_);
  const std::size_t count = CharacterCount(text);
  switch (event.key) {
    case Key::kBackspace:
      // With the caret at 2 in "aéb", the cut runs from byte 1 to byte 3 and takes both bytes of
      // the é.
      if (!readOnly_ && at > 0) Edit(text.substr(0, Offset(text, at - 1)) + text.substr(Offset(text, at)), at - 1);
      return true;
    case Key::kDelete:
      if (!readOnly_ && at < count) Edit(text.substr(0, Offset(text, at)) + text.substr(Offset(text, at + 1)), at);
      return true;
    case Key::kLeft: SetCaret(caret_ - 1); return true;
    case Key::kRight: SetCaret(caret_ + 1); return true;
    case Key::kHome: SetCaret(0); return true;
    case Key::kEnd: SetCaret(static_cast<int>(count)); return true;
    case Key::kNone:
      if (c < 0x20 || c == 0x7f) break;
      Insert(std::string(1, event.character));
      return true;
    default:
      break;
  }
  return Window::DefaultProcessing(event);
}

}  // namespace platform
