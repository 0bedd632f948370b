/*
 * The field starts with the string's text, and each change notice reaching the parent copies the
 * text back. An optional key filter on the field itself turns small letters into capitals and
 * beeps at refused characters.
 */
#include "ui/bound_entry_field.h"

#include "platform/window_system.h"

namespace {
constexpr int kRefusedBeepFrequency = 880;
constexpr int kRefusedBeepMilliseconds = 25;
}  // namespace

TKeyFilter::TKeyFilter(int flag, std::string refused)
    : upperCasing_(flag == 0 ? 1 : 0), refused_(std::move(refused)) {}

bool TKeyFilter::Character(platform::Event& event) {
  if (event.key != platform::Key::kNone || event.character == 0) return false;
  const char typed = event.character;
  if (upperCasing_ != 0 && typed >= 'a' && typed <= 'z' && event.window != nullptr) {
    // The capital goes to the field as a key of its own, through this filter again.
    platform::Event capital = event;
    // An 'a' comes back as 'A', no longer matches the range above and is checked against the
    // refused characters in that form only.
    capital.character = static_cast<char>(typed - 'a' + 'A');
    capital.result = 0;
    event.window->Send(capital);
    event.result = 1;
    return true;
  }
  if (!refused_.empty() && refused_.find(typed) != std::string::npos) {
    platform::Beep(kRefusedBeepFrequency, kRefusedBeepMilliseconds);
    event.result = 1;
    return true;
  }
  return false;
}

TBoundEntryField::TBoundEntryField(int id, platform::Window& parent, std::string* value, int limit, bool keepCase,
                                   std::string refused)
    : field_(TemplateControl<platform::EntryField>(parent, id)), watch_(field_), value_(value) {
  HandleEventsFor(parent);
  field_.SetText(*value_);
  if (limit != 0) field_.SetLimit(limit);
  if (!keepCase || !refused.empty()) {
    filter_ = std::make_unique<TKeyFilter>(keepCase ? 1 : 0, std::move(refused));
    filter_->HandleEventsFor(field_);
  }
}

TBoundEntryField::~TBoundEntryField() {
  // The field may be gone before this object, and must not be read then; the string keeps the text
  // of the last change. The string itself must still exist here.
  if (watch_.Alive()) *value_ = field_.Text();
}

bool TBoundEntryField::Control(platform::Event& event) {
  if (event.id != field_.Id() || event.notification != platform::Notification::kChanged) return false;
  *value_ = field_.Text();
  return true;
}
