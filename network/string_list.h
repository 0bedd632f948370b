#pragma once

#include <list>
#include <string>
#include <string_view>

// Texts in the order they were added, looked up ignoring case. The cursor is the text of
// the last lookup or step; a text never moves while it is in the list.
class StringList {
 public:
  StringList() = default;
  // A copy or a move starts without a cursor.
  StringList(const StringList& other);
  StringList& operator=(const StringList& other);
  StringList(StringList&& other) noexcept;
  StringList& operator=(StringList&& other) noexcept;

  // Appends unless the list holds the text already (ignoring case); false then.
  bool AddUnique(std::string text);
  // True when a text equals `text` ignoring case; the cursor is left on it.
  bool Contains(std::string_view text);
  // When Contains finds it, removes the text that equals it exactly; false when nothing
  // was removed.
  bool Remove(std::string_view text);

  // Steps over the texts in order; null past the end, and Next gives null while no cursor
  // is set.
  const std::string* First();
  const std::string* Next();

  // The n-th text (0-based); null when there is none.
  const std::string* GetAt(int n) const;
  int Count() const { return static_cast<int>(texts_.size()); }
  bool Empty() const { return texts_.empty(); }
  void Clear();

  std::list<std::string>::const_iterator begin() const { return texts_.begin(); }
  std::list<std::string>::const_iterator end() const { return texts_.end(); }

 private:
  std::list<std::string> texts_;
  std::list<std::string>::iterator cursor_ = texts_.end();
  bool cursorValid_ = false;
};
