#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "network/case_insensitive.h"

// One "key = value" pair of a PROTOCOL.INI section or of a node of the binding model.
class KeywordEntry {
 public:
  // The texts go straight into the entry: a large PROTOCOL.INI makes many of them.
  template <typename Key, typename Value>
    requires std::constructible_from<std::string, Key&&> && std::constructible_from<std::string, Value&&>
  KeywordEntry(Key&& key, Value&& value) : key_(std::forward<Key>(key)), value_(std::forward<Value>(value)) {}

  const std::string& key() const { return key_; }
  const std::string& value() const { return value_; }
  void SetValue(std::string value) { value_ = std::move(value); }

 private:
  std::string key_;
  std::string value_;
};

// The entry's key and value into the two texts, for the walks that hand out copies; false
// (texts unchanged) for no entry.
bool CopyKeyword(const KeywordEntry* entry, std::string& key, std::string& value);

// Keywords in the order they were added; keys are looked up ignoring case and no key is
// held twice. The cursor is the entry of the last lookup or step. The entries lie side by
// side, so that the walks over a large model stay in the cache: a pointer to one holds
// until the list next gains or loses an entry.
class KeywordList {
 public:
  KeywordList() = default;
  // A copy or a move starts without a cursor.
  KeywordList(const KeywordList& other);
  KeywordList& operator=(const KeywordList& other);
  KeywordList(KeywordList&& other) noexcept;
  KeywordList& operator=(KeywordList&& other) noexcept;

  // The entry whose key equals `key` ignoring case, cursor left on it; null (cursor
  // cleared) when none.
  KeywordEntry* Find(std::string_view key);
  // The same lookup without moving the cursor.
  const KeywordEntry* Find(std::string_view key) const;

  // The value of the key; false when it is absent. The cursor stays.
  bool ReadValue(std::string_view key, std::string& value) const;
  // Replaces the value of a present key, cursor left on it; false when it is absent.
  bool ReplaceValue(std::string_view key, std::string value);

  // Appends at the end, cursor on the new entry; false and nothing added when the key is
  // there already (ignoring case).
  bool Append(std::string key, std::string value);

  // When Find finds the key, removes the entry whose key equals it exactly; false when
  // nothing was removed. The cursor is cleared when it stood on the removed entry.
  bool Remove(std::string_view key);

  // Takes each entry once, in order, and removes those the test (which may change the
  // entry's value) returns true for. The cursor is cleared when it stood on a removed entry.
  template <typename Test>
  void RemoveIf(Test test) {
    std::size_t kept = 0;
    int cursor = -1;
    for (std::size_t at = 0; at < entries_.size(); ++at) {
      if (test(entries_[at])) continue;
      if (cursor_ == static_cast<int>(at)) cursor = static_cast<int>(kept);
      if (kept != at) entries_[kept] = std::move(entries_[at]);
      ++kept;
    }
    if (kept == entries_.size()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    cursor_ = cursor;
    RebuildIndex();
  }

  // Steps over the entries in order; null past the end, and Next gives null while no
  // cursor is set.
  KeywordEntry* First();
  KeywordEntry* Next();

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  void Clear();

  // Walks that must not disturb the cursor.
  std::vector<KeywordEntry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<KeywordEntry>::const_iterator end() const { return entries_.end(); }

 private:
  // The position of the key's entry; -1 when none.
  int Locate(std::string_view key) const;
  KeywordEntry* Select(int at);
  void RebuildIndex();

  std::vector<KeywordEntry> entries_;
  int cursor_ = -1;
  // A long list (a large section copied to a node) is also indexed by key, so that filling
  // it stays linear; short ones, nearly all of them, are searched in order and carry no
  // index, which keeps a node small. The index names the keys where the entries hold them,
  // so it is made again whenever the entries move.
  using Index = std::unordered_map<std::string_view, int, CaseInsensitiveHash, CaseInsensitiveEqual>;
  std::unique_ptr<Index> index_;
};
