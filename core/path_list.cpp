/*
 * Turns a CONFIG.SYS value into one upper-case string whose elements each end with ";", and walks,
 * extends and searches that string in place. First and Next move the cursor and leave the current
 * piece in element; the file search steps through the same two fields and keeps the matches of one
 * directory in found. A First or Next call between FindFirstFile and FindNextFile therefore
 * changes the directory that the next file name is joined to.
 */
#include "core/path_list.h"

#include "core/computer_obj.h"
#include "platform/host_errors.h"
#include "platform/text.h"

PathList::PathList(ComputerObj* computer, const std::string& statement) {
  if (computer == nullptr) return;
  std::string value;
  if (computer->GetConfigSysValue(statement, value) == 0) return;
  list = platform::ToUpper(value);
  // Next and Contains both look for the closing ";", so the last element needs one too: the walk
  // of "C:\A;C:\B" would end after "C:\A".
  if (!list.empty() && list.back() != ';') list.push_back(';');
}

void PathList::First(std::string& out) {
  cursor = 1;
  element.clear();
  Next(out);
}

void PathList::Next(std::string& out) {
  // The search begins one character after the cursor, so an element is never empty:
  // after an empty entry the next element begins with its ";".
  std::size_t separator = cursor < list.size() ? list.find(';', cursor) : std::string::npos;
  // The cursor counts from 1, the separator from 0. In "C:\A;C:\B;" the first ";" is at 4, so four
  // characters are taken from 0 and the cursor becomes 6, the start of "C:\B".
  if (separator != std::string::npos) {
    element = list.substr(cursor - 1, separator + 1 - cursor);
    cursor = separator + 2;
  } else {
    element.clear();
    cursor = list.size() + 1;
  }
  out = element;
}

bool PathList::Contains(const std::string& entry) const {
  return list.find(platform::ToUpper(entry) + ";") != std::string::npos;
}

void PathList::Add(const std::string& entry) {
  if (entry.empty() || Contains(entry)) return;
  list += platform::ToUpper(entry) + ";";
}

void PathList::AddAll(PathList& other) {
  std::string entry;
  // This moves the other list's cursor, so a walk or file search under way there loses its place.
  for (other.First(entry); !entry.empty(); other.Next(entry)) Add(entry);
}

void PathList::CloseSearch() {
  found.clear();
  foundIndex = 0;
  searchOpen = false;
}

void PathList::SearchFromCurrentElement(std::string& out) {
  while (!element.empty()) {
    std::vector<platform::FoundEntry> entries;
    // The matches of a directory are fetched in one go and FindNextFile then serves them from
    // found. A failed lookup and an empty result both lead on to the next element.
    if (platform::FindFiles(element + "\\" + pattern, platform::FindFilter::kFiles, entries) == platform::kNoError &&
        !entries.empty()) {
      found = std::move(entries);
      foundIndex = 0;
      searchOpen = true;
      out = element + "\\" + found[0].name;
      return;
    }
    CloseSearch();
    std::string next;
    Next(next);
  }
  CloseSearch();
  out.clear();
}

void PathList::FindFirstFile(std::string& out, const std::string& name) {
  pattern = name;
  CloseSearch();
  std::string first;
  First(first);
  SearchFromCurrentElement(out);
}

void PathList::FindNextFile(std::string& out) {
  if (searchOpen && foundIndex + 1 < found.size()) {
    ++foundIndex;
    out = element + "\\" + found[foundIndex].name;
    return;
  }
  CloseSearch();
  std::string next;
  Next(next);
  SearchFromCurrentElement(out);
}

void PathList::FindElementContaining(std::string& out, const std::string& name) const {
  out.clear();
  if (name.empty()) return;
  const std::string upperName = platform::ToUpper(name);
  std::size_t match = list.find(upperName + ";");
  // An element that ends with the name wins wherever it stands: for "\OS2", the list
  // "C:\OS2\DLL;C:\OS2;" matches at 13, in the second element, and gives "C:\OS2".
  if (match == std::string::npos) match = list.find(upperName + "\\");
  if (match == std::string::npos) return;
  std::size_t begin = 0;
  // At match 0 the subtraction below would wrap round and rfind would search from the end of the
  // list.
  if (match > 0) {
    std::size_t separator = list.rfind(';', match - 1);
    if (separator != std::string::npos) begin = separator + 1;
  }
  out = list.substr(begin, match + upperName.size() - begin);
}

std::string PathList::First() {
  std::string out;
  First(out);
  return out;
}

std::string PathList::Next() {
  std::string out;
  Next(out);
  return out;
}

std::string PathList::FindFirstFile(const std::string& name) {
  std::string out;
  FindFirstFile(out, name);
  return out;
}

std::string PathList::FindNextFile() {
  std::string out;
  FindNextFile(out);
  return out;
}

std::string PathList::FindElementContaining(const std::string& name) const {
  std::string out;
  FindElementContaining(out, name);
  return out;
}
