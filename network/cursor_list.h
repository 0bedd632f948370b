#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Entries in the order they were appended, owned by the list, with a cursor on the entry
// of the last step, lookup or append. An entry keeps its address until it is removed.
template <typename Entry>
class CursorList {
 public:
  CursorList() = default;
  CursorList(const CursorList&) = delete;
  CursorList& operator=(const CursorList&) = delete;

  // Appends at the end, cursor on it; the entry, or null (nothing appended) for none.
  Entry* Append(std::unique_ptr<Entry> entry) {
    if (!entry) return nullptr;
    entries_.push_back(std::move(entry));
    return Select(Count() - 1);
  }
  // Removes entry i when it exists; the cursor is cleared in every case.
  bool RemoveAt(int index) {
    cursor_ = -1;
    if (index < 0 || index >= Count()) return false;
    entries_.erase(entries_.begin() + index);
    return true;
  }

  // Entry i, cursor on it; null (cursor cleared) when i is negative or not below the count.
  Entry* GetAt(int index) { return Select(index); }
  // Step over the entries; null when the list is empty or at its end.
  Entry* First() { return Select(entries_.empty() ? -1 : 0); }
  Entry* Next() { return Select(cursor_ < 0 ? -1 : cursor_ + 1); }
  Entry* Current() { return Select(cursor_); }
  // The last entry, cursor left alone.
  Entry* Last() { return entries_.empty() ? nullptr : entries_.back().get(); }

  int Count() const { return static_cast<int>(entries_.size()); }
  int CursorIndex() const { return cursor_; }

 protected:
  // The first entry that passes the test, cursor on it; null (cursor cleared) when none.
  template <typename Test>
  Entry* FindFirst(Test test) {
    for (int i = 0; i < Count(); ++i) {
      if (test(*entries_[static_cast<std::size_t>(i)])) return Select(i);
    }
    return Select(-1);
  }

 private:
  Entry* Select(int index) {
    cursor_ = index >= 0 && index < Count() ? index : -1;
    return cursor_ < 0 ? nullptr : entries_[static_cast<std::size_t>(cursor_)].get();
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  int cursor_ = -1;
};
