/*
 * Keeps texts in a linked list and remembers one position in it for First, Next and Contains. The
 * flag, not the iterator, says whether that position may be used, so whatever drops the cursor
 * must clear it. Adding leaves the cursor alone, as list iterators survive insertion.
 */
#include "network/string_list.h"

#include "platform/text.h"

StringList::StringList(const StringList& other) : texts_(other.texts_) {}

StringList& StringList::operator=(const StringList& other) {
  if (this != &other) {
    texts_ = other.texts_;
    cursorValid_ = false;
    cursor_ = texts_.end();
  }
  return *this;
}

// Clearing the source also drops its cursor, which may point at a text that now belongs to this
// list.
StringList::StringList(StringList&& other) noexcept : texts_(std::move(other.texts_)) { other.Clear(); }

StringList& StringList::operator=(StringList&& other) noexcept {
  if (this != &other) {
    texts_ = std::move(other.texts_);
    cursorValid_ = false;
    cursor_ = texts_.end();
    other.Clear();
  }
  return *this;
}

bool StringList::AddUnique(std::string text) {
  for (const std::string& held : texts_) {
    if (platform::EqualsIgnoringCase(held, text)) return false;
  }
  texts_.push_back(std::move(text));
  return true;
}

bool StringList::Contains(std::string_view text) {
  for (auto it = texts_.begin(); it != texts_.end(); ++it) {
    if (platform::EqualsIgnoringCase(*it, text)) {
      cursor_ = it;
      cursorValid_ = true;
      return true;
    }
  }
  cursorValid_ = false;
  cursor_ = texts_.end();
  return false;
}

bool StringList::Remove(std::string_view text) {
  // Contains moves the cursor too: with "abc" held, removing "ABC" returns false but leaves the
  // cursor on "abc".
  if (!Contains(text)) return false;
  for (auto it = texts_.begin(); it != texts_.end(); ++it) {
    if (*it == text) {
      // Erasing would leave the cursor dangling, so it is dropped first and a following Next gives
      // null.
      if (cursorValid_ && cursor_ == it) {
        cursorValid_ = false;
        cursor_ = texts_.end();
      }
      texts_.erase(it);
      return true;
    }
  }
  return false;
}

const std::string* StringList::First() {
  if (texts_.empty()) {
    cursorValid_ = false;
    cursor_ = texts_.end();
    return nullptr;
  }
  cursor_ = texts_.begin();
  cursorValid_ = true;
  return &*cursor_;
}

const std::string* StringList::Next() {
  if (!cursorValid_) return nullptr;
  ++cursor_;
  if (cursor_ == texts_.end()) {
    cursorValid_ = false;
    return nullptr;
  }
  return &*cursor_;
}

const std::string* StringList::GetAt(int n) const {
  if (n < 0 || n >= Count()) return nullptr;
  auto it = texts_.begin();
  std::advance(it, n);
  return &*it;
}

void StringList::Clear() {
  texts_.clear();
  cursorValid_ = false;
  cursor_ = texts_.end();
}
