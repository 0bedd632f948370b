#pragma once

#include <string>

#include "network/cursor_list.h"
#include "network/nif_file.h"

// A NIF file found under the directory a driver is installed from: the NIF as read, its
// `filePath` the full path it was found at.
struct DriverSourceEntry : NifFile {};

// The NIF files found under one source directory, in the order they were found.
class DriverSourceEntryList : public CursorList<DriverSourceEntry> {
 public:
  // Appends an entry for every NIF file directly in `directory`.
  void ScanDirectory(const std::string& directory);
  // Walks the tree below `directory`: every subdirectory whose name does not begin with
  // "." is scanned (the directory itself from depth 1 on) and walked in turn. 0 when the
  // walk ended because nothing was left, else the host's code.
  int WalkDirectories(const std::string& directory, int depth);
};

// The directory with a final "\".
std::string WithFinalBackslash(const std::string& directory);
