#pragma once

// The host's folders as the file layer reads them. A lookup of a name that is not there, and
// every search, read the whole folder: most of a product's detection on a drive that lacks
// it. The names of a folder are kept while its stamp vouches that none came or went.

#include <sys/stat.h>

#include <ctime>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/files.h"

namespace platform::detail {

// The stamp of what `st` tells, taken at or after `lookedAt`.
FileStamp StampOf(const struct stat& st, const timespec& lookedAt);

// The time to take before a look at a file whose stamp is made from that look.
timespec Now();

// Calls `visit(std::string_view name)` for every name in the host folder ("." and ".." left
// out); false when it cannot be read. `folder`, where given, is what stat told of what
// stands at that path (no link), looked at no earlier than `lookedAt`.
template <typename Visit>
bool ForEachFolderName(const std::string& host, const struct stat* folder, const timespec& lookedAt, Visit&& visit);

// Forgets every kept folder.
void ForgetFolders();

// For tests: called with the host folder just before it is opened to be read.
void SetFolderReadHook(void (*hook)(const std::string& host));

// One call with the visit as a plain pointer, so that the reading stays out of the header.
bool VisitFolderNames(const std::string& host, const struct stat* folder, const timespec& lookedAt,
                      void (*call)(void* visit, std::string_view name), void* visit);

template <typename Visit>
bool ForEachFolderName(const std::string& host, const struct stat* folder, const timespec& lookedAt, Visit&& visit) {
  using Callable = std::remove_reference_t<Visit>;
  return VisitFolderNames(
      host, folder, lookedAt, [](void* v, std::string_view name) { (*static_cast<Callable*>(v))(name); },
      const_cast<void*>(static_cast<const void*>(&visit)));
}

}  // namespace platform::detail
