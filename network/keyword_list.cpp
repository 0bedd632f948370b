#include "network/keyword_list.h"

namespace {

constexpr std::size_t kIndexedFrom = 16;

}  // namespace

bool CopyKeyword(const KeywordEntry* entry, std::string& key, std::string& value) {
  if (entry == nullptr) return false;
  key = entry->key();
  value = entry->value();
  return true;
}

KeywordList::KeywordList(const KeywordList& other) : entries_(other.entries_) { RebuildIndex(); }

KeywordList& KeywordList::operator=(const KeywordList& other) {
  if (this != &other) {
    entries_ = other.entries_;
    cursorValid_ = false;
    cursor_ = entries_.end();
    RebuildIndex();
  }
  return *this;
}

// The entries keep their places in a move, so the index moves with them.
KeywordList::KeywordList(KeywordList&& other) noexcept
    : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
  other.Clear();
}

KeywordList& KeywordList::operator=(KeywordList&& other) noexcept {
  if (this != &other) {
    entries_ = std::move(other.entries_);
    index_ = std::move(other.index_);
    cursorValid_ = false;
    cursor_ = entries_.end();
    other.Clear();
  }
  return *this;
}

void KeywordList::RebuildIndex() {
  index_.reset();
  if (entries_.size() < kIndexedFrom) return;
  index_ = std::make_unique<Index>();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) index_->try_emplace(std::string_view(it->key()), it);
}

KeywordList::Iterator KeywordList::Locate(std::string_view key) {
  if (index_) {
    auto found = index_->find(key);
    return found == index_->end() ? entries_.end() : found->second;
  }
  CaseInsensitiveEqual equal;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (equal(it->key(), key)) return it;
  }
  return entries_.end();
}

std::list<KeywordEntry>::const_iterator KeywordList::Locate(std::string_view key) const {
  return const_cast<KeywordList*>(this)->Locate(key);
}

KeywordEntry* KeywordList::Find(std::string_view key) {
  Iterator found = Locate(key);
  if (found == entries_.end()) {
    cursorValid_ = false;
    cursor_ = entries_.end();
    return nullptr;
  }
  cursor_ = found;
  cursorValid_ = true;
  return &*found;
}

const KeywordEntry* KeywordList::Find(std::string_view key) const {
  auto found = Locate(key);
  return found == entries_.end() ? nullptr : &*found;
}

bool KeywordList::ReadValue(std::string_view key, std::string& value) const {
  const KeywordEntry* entry = Find(key);
  if (entry == nullptr) return false;
  value = entry->value();
  return true;
}

bool KeywordList::ReplaceValue(std::string_view key, std::string value) {
  KeywordEntry* entry = Find(key);
  if (entry == nullptr) return false;
  entry->SetValue(std::move(value));
  return true;
}

bool KeywordList::Append(std::string key, std::string value) {
  if (Locate(key) != entries_.end()) return false;
  entries_.emplace_back(std::move(key), std::move(value));
  cursor_ = std::prev(entries_.end());
  cursorValid_ = true;
  if (index_) {
    index_->try_emplace(std::string_view(cursor_->key()), cursor_);
  } else if (entries_.size() >= kIndexedFrom) {
    RebuildIndex();
  }
  return true;
}

bool KeywordList::Remove(std::string_view key) {
  Iterator found = Locate(key);
  if (found == entries_.end()) {
    cursorValid_ = false;
    cursor_ = entries_.end();
    return false;
  }
  // Keys are unique ignoring case, so the entry found is the only one that can be
  // written exactly as asked.
  if (found->key() != key) {
    cursor_ = found;
    cursorValid_ = true;
    return false;
  }
  Erase(found);
  return true;
}

void KeywordList::Erase(Iterator it) {
  if (cursorValid_ && cursor_ == it) {
    cursorValid_ = false;
    cursor_ = entries_.end();
  }
  if (index_) index_->erase(std::string_view(it->key()));
  entries_.erase(it);
  if (entries_.size() < kIndexedFrom) index_.reset();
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
  index_.reset();
  cursorValid_ = false;
  cursor_ = entries_.end();
}
