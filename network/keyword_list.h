#pragma once

#include <concepts>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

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
// held twice. The cursor is the entry of the last lookup or step. Entries never move, so
// a pointer to one stays valid until that entry is removed.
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
    for (Iterator it = entries_.begin(); it != entries_.end();) {
      Iterator next = std::next(it);
      if (test(*it)) Erase(it);
      it = next;
    }
  }

  // Steps over the entries in order; null past the end, and Next gives null while no
  // cursor is set.
  KeywordEntry* First();
  KeywordEntry* Next();

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  void Clear();

  // Walks that must not disturb the cursor.
  std::list<KeywordEntry>::const_iterator begin() const { return entries_.begin(); }
  std::list<KeywordEntry>::const_iterator end() const { return entries_.end(); }

 private:
  using Iterator = std::list<KeywordEntry>::iterator;
  Iterator Locate(std::string_view key);
  std::list<KeywordEntry>::const_iterator Locate(std::string_view key) const;
  void RebuildIndex();
  void Erase(Iterator it);

  std::list<KeywordEntry> entries_;
  Iterator cursor_ = entries_.end();
  bool cursorValid_ = false;
  // A long list (a large PROTOCOL.INI section) is also indexed by key, so that reading it
  // stays linear; short ones, nearly all of them, are searched in order and carry no index,
  // which keeps a section small.
  using Index = std::unordered_map<std::string_view, Iterator, CaseInsensitiveHash, CaseInsensitiveEqual>;
  std::unique_ptr<Index> index_;
};
