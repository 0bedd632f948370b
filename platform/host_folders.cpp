#include "platform/host_folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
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
// clock that moves in ticks, and some file systems keep them in coarser steps still: whole
// seconds (two on some), or hundredths. Times that both fall on such a step are taken to be
// that coarse; fine times fall on one by chance about once in ten million.
std::int64_t SettlingTime(const struct stat& st) {
  timespec tick{};
  if (::clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0) tick.tv_nsec = 10000000;
  const long modified = st.st_mtim.tv_nsec;
  const long changed = st.st_ctim.tv_nsec;
  std::int64_t steps = 1000000;
  if (modified == 0 && changed == 0) {
    steps = 2000000000;
  } else if (modified % 10000000 == 0 && changed % 10000000 == 0) {
    steps = 20000000;
  }
  return Nanoseconds(tick) + steps;
}

std::atomic<void (*)(const std::string&)> folderReadHook{nullptr};

// A host folder opened to be read: its stamp and its names come from the open folder
// itself, so that both are of one folder, whatever happens to its path meanwhile.
class OpenFolder {
 public:
  explicit OpenFolder(const std::string& host) {
    if (auto hook = folderReadHook.load()) hook(host);
    openedAt_ = Now();
    fd_ = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  bool IsOpen() const { return fd_ >= 0; }

  // False when the folder cannot tell what it is.
  bool Stamp(FileStamp& stamp) const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    stamp = StampOf(st, openedAt_);
    return true;
  }

  // Every name ("." and ".." left out); false when the read fails part-way. A path object
  // for every entry cost a fifth of a search, and a buffer made for every folder read a
  // tenth of a lookup under the sanitizers.
  template <typename Visit>
  bool ForEachName(Visit visit) const {
    alignas(dirent64) char buffer[32768];
    for (;;) {
      const ssize_t filled = ::getdents64(fd_, buffer, sizeof buffer);
      if (filled < 0) return false;
      if (filled == 0) return true;
      for (ssize_t at = 0; at < filled;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
        at += entry->d_reclen;
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        visit(name);
      }
    }
  }

 private:
  int fd_ = -1;
  timespec openedAt_{};
};

// The names of a folder as they stood when its stamp was taken. A name comes or goes only
// with a change of its folder's times, so a settled stamp that still matches vouches for them.
struct Listing {
  FileStamp stamp;
  std::vector<std::string> names;
};

// Bounded, so that a walk over a large tree does not keep every folder of it: each folder
// counts as one more than its names.
constexpr std::size_t kMostKept = 100000;

struct KeptFolders {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<const Listing>> listings;
  std::size_t kept = 0;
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
  const std::size_t size = listing->names.size() + 1;
  if (size > kMostKept) return;
  KeptFolders& kept = Kept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  auto found = kept.listings.find(host);
  if (found != kept.listings.end()) {
    kept.kept -= found->second->names.size() + 1;
    kept.listings.erase(found);
  }
  if (kept.kept + size > kMostKept) {
    kept.listings.clear();
    kept.kept = 0;
  }
  kept.kept += size;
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
  // The kept names hold while the folder that stands at the path now is the one they were
  // read from, unchanged since.
  struct stat own {};
  timespec at = lookedAt;
  if (folder == nullptr) {
    at = Now();
    if (::stat(host.c_str(), &own) == 0) folder = &own;
  }
  if (folder != nullptr && S_ISDIR(folder->st_mode)) {
    if (std::shared_ptr<const Listing> listing = KeptListing(host, StampOf(*folder, at))) {
      for (const std::string& name : listing->names) each(name);
      return true;
    }
  }
  OpenFolder open(host);
  if (!open.IsOpen()) return false;
  // A folder changed within the clock tick could change again unseen: read, and not kept.
  auto fresh = std::make_shared<Listing>();
  if (!open.Stamp(fresh->stamp) || !fresh->stamp.settled) return open.ForEachName(each);
  const bool whole = open.ForEachName([&](std::string_view name) { fresh->names.emplace_back(name); });
  for (const std::string& name : fresh->names) each(name);
  if (whole) Keep(host, std::move(fresh));
  return whole;
}

void SetFolderReadHook(void (*hook)(const std::string& host)) { folderReadHook.store(hook); }

void ForgetFolders() {
  KeptFolders& kept = Kept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  kept.listings.clear();
  kept.kept = 0;
}

}  // namespace platform::detail
