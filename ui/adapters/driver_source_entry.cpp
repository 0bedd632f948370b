/*
 * Collects the NIF files under a source directory into the list. The walk goes down the tree depth
 * first and scans each directory before its children, so the entries stand in that order.
 */
#include "ui/adapters/driver_source_entry.h"

#include <memory>
#include <vector>

#include "core/hard_errors_off.h"
#include "platform/files.h"
#include "platform/host_errors.h"

std::string WithFinalBackslash(const std::string& directory) {
  if (!directory.empty() && directory.back() == '\\') return directory;
  return directory + "\\";
}

void DriverSourceEntryList::ScanDirectory(const std::string& directory) {
  std::string folder = WithFinalBackslash(directory);
  std::vector<platform::FoundEntry> found;
  {
    // Held only for the search; parsing runs after it is gone.
    HardErrorsOff quiet;
    if (platform::FindFiles(folder + "*.NIF", platform::FindFilter::kFiles, found) != platform::kNoError) return;
  }
  for (const platform::FoundEntry& file : found) {
    auto entry = std::make_unique<DriverSourceEntry>();
    entry->filePath = folder + file.name;
    ParseNifFile(entry->filePath, *entry);
    Append(std::move(entry));
  }
}

int DriverSourceEntryList::WalkDirectories(const std::string& directory, int depth) {
  std::string folder = WithFinalBackslash(directory);
  // A walk begun at depth 0 on "A:\" scans "A:\X" but not "A:\" itself.
  if (depth > 0) ScanDirectory(folder);
  std::vector<platform::FoundEntry> found;
  int status = 0;
  {
    HardErrorsOff quiet;
    status = platform::FindFiles(folder + "*.*", platform::FindFilter::kDirectories, found);
  }
  for (const platform::FoundEntry& child : found) {
    // Skipping "." and ".." keeps the recursion from re-entering the same directories without end.
    if (!child.name.empty() && child.name[0] != '.') WalkDirectories(folder + child.name, depth + 1);
  }
  // Judges this level's search only; codes from the recursive calls are not passed up.
  if (status == platform::kNoError || status == platform::kNoMoreFiles) return 0;
  return status;
}
