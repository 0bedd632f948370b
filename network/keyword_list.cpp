/*
 * Keeps key and value pairs in the order they were added, with a cursor for stepping and a lookup
 * by key that ignores case. Lookups go through Locate, which uses the index if there is one and
 * scans otherwise; calls that move the cursor pass the position on to Select. The index holds
 * views into the keys stored in entries_, so a change that moves entries must be followed by
 * RebuildIndex before the next lookup.
 */
#include "network/keyword_list.h"

namespace {

// The 16th entry brings the index into being; 15 are still scanned.
constexpr std::size_t kIndexedFrom = 16;

}  // namespace

bool CopyKeyword(const KeywordEntry* entry, std::string& key, std::string& value) {
  if (entry == nullptr) return false;
  key = entry->key();
  value = entry->value();
  return true;
}

// The other list's index cannot be shared, as its views point at that list's own keys.
KeywordList::KeywordList(const KeywordList& other) : entries_(other.entries_) { RebuildIndex(); }

KeywordList& KeywordList::operator=(const KeywordList& other) {
  if (this != &other) {
    entries_ = other.entries_;
    cursor_ = -1;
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
    cursor_ = -1;
    other.Clear();
  }
  return *this;
}

void KeywordList::RebuildIndex() {
  index_.reset();
  if (entries_.size() < kIndexedFrom) return;
  index_ = std::make_unique<Index>();
  for (std::size_t at = 0; at < entries_.size(); ++at) {
    index_->try_emplace(std::string_view(entries_[at].key()), static_cast<int>(at));
  }
}

int KeywordList::Locate(std::string_view key) const {
  if (index_) {
    auto found = index_->find(key);
    return found == index_->end() ? -1 : found->second;
  }
  CaseInsensitiveEqual equal;
  for (std::size_t at = 0; at < entries_.size(); ++at) {
    if (equal(entries_[at].key(), key)) return static_cast<int>(at);
  }
  return -1;
}

KeywordEntry* KeywordList::Select(int at) {
  // Any position out of range clears the cursor: with 3 entries, Next from position 2 asks for 3,
  // gets null, and stays null until a cursor is set again.
  cursor_ = at >= 0 && at < Count() ? at : -1;
  return cursor_ < 0 ? nullptr : &entries_[static_cast<std::size_t>(cursor_)];
}

KeywordEntry* KeywordList::Find(std::string_view key) { return Select(Locate(key)); }

const KeywordEntry* KeywordList::Find(std::string_view key) const {
  int at = Locate(key);
  return at < 0 ? nullptr : &entries_[static_cast<std::size_t>(at)];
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
  if (Locate(key) >= 0) return false;
  // An unchanged buffer address means no entry moved, so the old views hold and only the new key
  // is added. After a reallocation they could dangle, since a short string keeps its text inside
  // the object.
  const KeywordEntry* before = entries_.data();
  entries_.emplace_back(std::move(key), std::move(value));
  int at = Count() - 1;
  if (index_ && entries_.data() == before) {
    index_->try_emplace(std::string_view(entries_.back().key()), at);
  } else if (entries_.size() >= kIndexedFrom) {
    RebuildIndex();
  }
  Select(at);
  return true;
}

bool KeywordList::Remove(std::string_view key) {
  int at = Locate(key);
  if (at < 0) {
    cursor_ = -1;
    return false;
  }
  // Keys are unique ignoring case, so the entry found is the only one that can be
  // written exactly as asked.
  if (entries_[static_cast<std::size_t>(at)].key() != key) {
    Select(at);
    return false;
  }
  if (cursor_ == at) {
    cursor_ = -1;
  } else if (cursor_ > at) {
    // The cursor follows its entry down: at 3 when entry 1 goes, it becomes 2.
    --cursor_;
  }
  // The key may be the entry's own text: it is not looked at once the entry is gone.
  entries_.erase(entries_.begin() + at);
  RebuildIndex();
  return true;
}

KeywordEntry* KeywordList::First() { return Select(entries_.empty() ? -1 : 0); }

KeywordEntry* KeywordList::Next() { return cursor_ < 0 ? nullptr : Select(cursor_ + 1); }

void KeywordList::Clear() {
  entries_.clear();
  index_.reset();
  cursor_ = -1;
}
