#include "platform/host_folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform::detail {

namespace {

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// How long after a change a stamp vouches for the file: the host takes file times from a
// clock that moves in ticks, and a file system that keeps whole seconds keeps them coarser
// still (two seconds on some).
std::int64_t SettlingTime(const struct stat& st) {
  timespec tick{};
  if (::clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0) tick.tv_nsec = 10000000;
  bool wholeSeconds = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
  return Nanoseconds(tick) + (wholeSeconds ? 2000000000 : 1000000);
}

// The names in a host folder, read with the folder open; false when it cannot be opened.
// A path object for every entry cost a fifth of a search, and a buffer made for every
// folder read a tenth of a lookup under the sanitizers.
template <typename Visit>
bool ReadNames(const std::string& folder, Visit visit) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  struct Closing {
    int fd;
    ~Closing() { ::close(fd); }
  } closing{fd};
  alignas(dirent64) char buffer[32768];
  for (;;) {
    const ssize_t filled = ::getdents64(fd, buffer, sizeof buffer);
    if (filled <= 0) break;
    for (ssize_t at = 0; at < filled;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += entry->d_reclen;
      std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      visit(name);
    }
  }
  return true;
}

// The names of a folder as they stood when its stamp was taken. A name comes or goes only
// with a change of its folder's times, so a settled stamp that still matches vouches for them.
struct Listing {
  FileStamp stamp;
  std::vector<std::string> names;
};

// Bounded, so that a walk over a large tree does not keep every folder of it.
constexpr std::size_t kMostNames = 100000;

struct KeptFolders {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<const Listing>> listings;
  std::size_t names = 0;
};

KeptFolders& Kept() {
  // Never destroyed: sessions still ending at the program's exit may look up files.
  static KeptFolders& kept = *new KeptFolders;
  return kept;
}

std::shared_ptr<const Listing> KeptListing(const std::string& host, const FileStamp& now) {
  KeptFolders& kept = Kept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  auto found = kept.listings.find(host);
  if (found == kept.listings.end() || !Unchanged(found->second->stamp, now)) return nullptr;
  return found->second;
}

void Keep(const std::string& host, std::shared_ptr<const Listing> listing) {
  if (listing->names.size() > kMostNames) return;
  KeptFolders& kept = Kept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  auto found = kept.listings.find(host);
  if (found != kept.listings.end()) {
    kept.names -= found->second->names.size();
    kept.listings.erase(found);
  }
  if (kept.names + listing->names.size() > kMostNames) {
    kept.listings.clear();
    kept.names = 0;
  }
  kept.names += listing->names.size();
  kept.listings.emplace(host, std::move(listing));
}

}  // namespace

FileStamp StampOf(const struct stat& st, const timespec& lookedAt) {
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.file = static_cast<std::uint64_t>(st.st_ino);
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.modified = Nanoseconds(st.st_mtim);
  stamp.changed = Nanoseconds(st.st_ctim);
  stamp.settled = stamp.changed + SettlingTime(st) < Nanoseconds(lookedAt);
  return stamp;
}

timespec Now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

bool VisitFolderNames(const std::string& host, const struct stat* folder, const timespec& lookedAt,
                      void (*call)(void* visit, std::string_view name), void* visit) {
  auto each = [&](std::string_view name) { call(visit, name); };
  struct stat own {};
  timespec at = lookedAt;
  if (folder == nullptr) {
    at = Now();
    if (::stat(host.c_str(), &own) != 0) return ReadNames(host, each);
    folder = &own;
  }
  const FileStamp stamp = StampOf(*folder, at);
  // A folder changed within the clock tick could change again unseen: read, and not kept.
  if (!S_ISDIR(folder->st_mode) || !stamp.settled) return ReadNames(host, each);
  std::shared_ptr<const Listing> listing = KeptListing(host, stamp);
  if (!listing) {
    auto fresh = std::make_shared<Listing>();
    fresh->stamp = stamp;
    if (!ReadNames(host, [&](std::string_view name) { fresh->names.emplace_back(name); })) return false;
    Keep(host, fresh);
    listing = std::move(fresh);
  }
  for (const std::string& name : listing->names) each(name);
  return true;
}

void ForgetFolders() {
  KeptFolders& kept = Kept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  kept.listings.clear();
  kept.names = 0;
}

}  // namespace platform::detail
