#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/files.h"

class ComputerObj;

// A ";"-separated directory list from a CONFIG.SYS statement (PATH, DPATH ...): walked
// element by element, grown without duplicates, and searched for files. A walk and a file
// search share one cursor.
class PathList {
 public:
  // The statement's value, upper-cased; empty when there is none (or no machine object).
  PathList(ComputerObj* computer, const std::string& statement);

  void First(std::string& out);
  // The next element; empty at the end of the list.
  void Next(std::string& out);
  bool Contains(const std::string& entry) const;
  void Add(const std::string& entry);
  void AddAll(PathList& other);

  // The first file matching the name or pattern along the list, as element + "\" + name;
  // empty when no element holds one.
  void FindFirstFile(std::string& out, const std::string& name);
  // The next match of the same search, in this element and then the following ones.
  void FindNextFile(std::string& out);
  // The element that ends with the name, or the beginning of the element up to the name
  // when it is followed by "\"; empty when the list holds neither.
  void FindElementContaining(std::string& out, const std::string& name) const;

  // Convenient forms of the above.
  std::string First();
  std::string Next();
  std::string FindFirstFile(const std::string& name);
  std::string FindNextFile();
  std::string FindElementContaining(const std::string& name) const;

  const std::string& GetList() const { return list; }
  // The entry of the file the search gave last; null when it gave none.
  const platform::FoundEntry* CurrentMatch() const { return searchOpen ? &found[foundIndex] : nullptr; }

 private:
  // Looks for the pattern in the current element and then the following ones.
  void SearchFromCurrentElement(std::string& out);
  void CloseSearch();

  std::string list;
  std::size_t cursor = 1;
  std::string element;
  std::string pattern;
  std::vector<platform::FoundEntry> found;
  std::size_t foundIndex = 0;
  bool searchOpen = false;
};
