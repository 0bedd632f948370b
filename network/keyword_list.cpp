#include "network/keyword_list.h"

#include "platform/text.h"

KeywordList::KeywordList(const KeywordList& other) : entries_(other.entries_) {}

KeywordList& KeywordList::operator=(const KeywordList& other) {
  if (this != &other) {
    entries_ = other.entries_;
    cursorValid_ = false;
    cursor_ = entries_.end();
  }
  return *this;
}

KeywordList::KeywordList(KeywordList&& other) noexcept : entries_(std::move(other.entries_)) {
  other.Clear();
}

KeywordList& KeywordList::operator=(KeywordList&& other) noexcept {
  if (this != &other) {
    entries_ = std::move(other.entries_);
    cursorValid_ = false;
    cursor_ = entries_.end();
    other.Clear();
  }
  return *this;
}

KeywordEntry* KeywordList::Find(std::string_view key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (platform::EqualsIgnoringCase(it->key(), key)) {
      cursor_ = it;
      cursorValid_ = true;
      return &*it;
    }
  }
  cursorValid_ = false;
  cursor_ = entries_.end();
  return nullptr;
}

const KeywordEntry* KeywordList::Find(std::string_view key) const {
  for (const KeywordEntry& entry : entries_) {
    if (platform::EqualsIgnoringCase(entry.key(), key)) return &entry;
  }
  return nullptr;
}

bool KeywordList::Append(std::string key, std::string value) {
  if (static_cast<const KeywordList&>(*this).Find(key) != nullptr) return false;
  entries_.emplace_back(std::move(key), std::move(value));
  cursor_ = std::prev(entries_.end());
  cursorValid_ = true;
  return true;
}

bool KeywordList::Remove(std::string_view key) {
  if (Find(key) == nullptr) return false;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->key() == key) {
      if (cursorValid_ && cursor_ == it) {
        cursorValid_ = false;
        cursor_ = entries_.end();
      }
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

KeywordEntry* KeywordList::First() {
  if (entries_.empty()) {
    cursorValid_ = false;
    cursor_ = entries_.end();
    return nullptr;
  }
  cursor_ = entries_.begin();
  cursorValid_ = true;
  return &*cursor_;
}

KeywordEntry* KeywordList::Next() {
  if (!cursorValid_) return nullptr;
  ++cursor_;
  if (cursor_ == entries_.end()) {
    cursorValid_ = false;
    return nullptr;
  }
  return &*cursor_;
}

void KeywordList::Clear() {
  entries_.clear();
  cursorValid_ = false;
  cursor_ = entries_.end();
}
