#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>

#include "platform/death_signals.h"
#include "platform/host_folders.h"
#include "platform/host_state.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Temporary files of a write in progress; searches never show them.
constexpr const char* kTemporaryPrefix = ".~vqtmp-";

struct FileState {
  std::mutex mutex;
  std::optional<char> currentDrive;
  std::map<char, std::string> currentDirectories;  // "\" or "\DIR\SUB"
  bool hardErrors = true;
};

FileState& State() {
  // Never destroyed: sessions still ending at the program's exit may use it.
  static FileState& state = *new FileState;
  return state;
}

// The temporary files of the writes under way, so that a run that ends at once can take
// them away with it.
struct PendingWrites {
  std::mutex mutex;
  std::multiset<std::string> temporaries;
  bool abandoned = false;
};

PendingWrites& Pending() {
  static PendingWrites& pending = *new PendingWrites;
  return pending;
}

std::atomic<void (*)()> wholeWriteHook{nullptr};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

char DefaultCurrentDrive() {
  const MachineDescription* machine = detail::MachineIfReadable();
  if (machine != nullptr) {
    for (const char* key : {"current", "boot"}) {
      auto value = machine->Value("host", key);
      if (value && value->size() == 1 && IsLetter((*value)[0])) return UpperLetter((*value)[0]);
    }
  }
  return 'C';
}

// A drive path taken apart: its drive letter and the components below the root, with
// "." and ".." resolved (never above the root). Empty letter: not a drive path at all.
struct ParsedPath {
  char letter = 0;
  std::vector<std::string> components;
  bool trailingSeparator = false;
};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A name added to the end of a host path.
void AppendName(std::string& host, std::string_view name) {
  if (host.empty() || host.back() != '/') host += '/';
  host += name;
}

// Adds the names of `text` ("/" as "\") to `parsed`, "." and ".." resolved; false when a
// name holds a colon. Taken straight into the result: a copy of the path and a list of raw
// names were a fifth of a lookup's allocations.
bool AppendComponents(std::string_view text, ParsedPath& parsed) {
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = start;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::string_view part = text.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parsed.components.empty()) parsed.components.pop_back();
      continue;
    }
    if (part.find(':') != std::string_view::npos) return false;
    parsed.components.emplace_back(part);
  }
  return true;
}

std::optional<ParsedPath> Parse(const std::string& drivePath) {
  if (drivePath.find('\0') != std::string::npos) return std::nullopt;
  ParsedPath parsed;
  std::string_view rest = drivePath;
  if (drivePath.size() >= 2 && drivePath[1] == ':') {
    if (!IsLetter(drivePath[0])) return std::nullopt;
    parsed.letter = UpperLetter(drivePath[0]);
    rest.remove_prefix(2);
  } else {
    parsed.letter = CurrentDrive();
  }
  parsed.components.reserve(4);
  if ((rest.empty() || !IsSeparator(rest[0])) && !AppendComponents(CurrentDirectory(parsed.letter), parsed)) {
    return std::nullopt;
  }
  if (!AppendComponents(rest, parsed)) return std::nullopt;
  parsed.trailingSeparator = !rest.empty() && IsSeparator(rest.back());
  return parsed;
}

// Why a drive path cannot be taken apart: with "X:" (X a letter) or no drive at all, a name
// is wrong, else the drive.
int ParseError(const std::string& drivePath) {
  bool driveLetter = drivePath.size() < 2 || drivePath[1] != ':' || IsLetter(drivePath[0]);
  return driveLetter ? kInvalidName : kInvalidDrive;
}

bool Within(const fs::path& candidate, const fs::path& root) {
  std::error_code ec;
  fs::path a = fs::weakly_canonical(candidate, ec);
  if (ec) return false;
  fs::path b = fs::weakly_canonical(root, ec);
  if (ec) return false;
  auto ai = a.begin();
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
    if (bi->empty()) continue;  // a trailing separator of the root
    if (ai == a.end() || *ai != *bi) return false;
  }
  return true;
}

// The entry of the folder `host` names whose name equals `name` ignoring case (the exact
// name first, else the first in ascending order), or `name` itself when there is none.
// `link` tells whether the entry found is a symbolic link (or could not be told from one);
// `st` is what lstat told of it. `folderStatus`, where given, is what lstat told of the
// folder itself. Each name is tried on the end of `host` itself, which is left as it was:
// a path made for each try was a tenth of a lookup's allocations.
std::string MatchEntry(std::string& host, const struct stat* folderStatus, const timespec& lookedAt,
                       const std::string& name, bool& found, bool& link, struct stat& st) {
  const std::size_t folderSize = host.size();
  auto stands = [&](std::string_view entry) {
    AppendName(host, entry);
    const bool there = ::lstat(host.c_str(), &st) == 0;
    host.resize(folderSize);
    return there;
  };
  found = false;
  link = false;
  if (stands(name)) {
    found = true;
    link = S_ISLNK(st.st_mode);
    return name;
  }
  // Names are mostly stored in capitals. Among the names equal to a plain ASCII one ignoring
  // case, the capitals come first in ascending order, so where they stand the folder need
  // not be read (it was most of a lookup that names a folder in small letters).
  if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string capitals = name;
    for (char& c : capitals) c = UpperLetter(c);
    if (capitals != name && EqualsIgnoringCase(capitals, name) && stands(capitals)) {
      found = true;
      link = S_ISLNK(st.st_mode);
      return capitals;
    }
  }
  std::vector<std::string> candidates;
  detail::ForEachFolderName(host, folderStatus, lookedAt, [&](std::string_view entry) {
    if (EqualsIgnoringCase(entry, name)) candidates.emplace_back(entry);
  });
  if (candidates.empty()) return name;
  std::sort(candidates.begin(), candidates.end());
  found = true;
  link = !stands(candidates.front()) || S_ISLNK(st.st_mode);
  return candidates.front();
}

// Host paths as plain strings: a path object splits itself into its names, and three of
// them made a third of a lookup's allocations.
struct Resolved {
  std::string host;  // the drive's root, then the names as they are on disk (or as given)
  // The drive's root, in a machine description that outlives every lookup: one replaced is
  // released only when no lookup runs.
  std::string_view root;
  bool regularFile = false;              // the last component is a file itself, not a link
  // What the lookup's own lstat told of the last component, where no component was a link
  // (so a stat would tell the same): most queries need nothing more, and a second stat of
  // the same name was a third of a CONFIG.SYS lookup.
  std::optional<struct stat> status;
  // The same of the folder that holds the last component, where it was looked at.
  std::optional<struct stat> parentStatus;
  // A name of the path was not there, and none before it was a link: nothing stands there.
  bool missing = false;
};

// kNoError and the host path of the first `count` names of `parsed`, or the host error
// for the drive.
int ResolveNames(const MachineDescription* machine, const ParsedPath& parsed, std::size_t count, Resolved& out) {
  // Before any look, so that a folder's stamp never claims a later time than its look.
  const timespec lookedAt = detail::Now();
  const DriveDescription* drive = machine ? machine->Drive(parsed.letter) : nullptr;
  if (drive == nullptr) return kInvalidDrive;
  if (!drive->hasMedium) return kNotReady;
  // Built as a plain string: a path object per component cost a tenth of a lookup.
  std::string host = drive->root.native();
  std::size_t length = host.size() + 1;
  for (std::size_t i = 0; i < count; ++i) length += parsed.components[i].size() + 1;
  host.reserve(length);
  bool existing = true;
  bool throughLinks = false;
  struct stat last {};
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& component = parsed.components[i];
    if (existing && !throughLinks && i > 0 && i + 1 == count) out.parentStatus = last;
    std::string name = component;
    if (existing) {
      bool found = false;
      bool link = false;
      // What lstat told of the folder, where it was looked at and is no link.
      const struct stat folder = last;
      const bool folderLooked = i > 0 && !throughLinks && S_ISDIR(folder.st_mode);
      name = MatchEntry(host, folderLooked ? &folder : nullptr, lookedAt, component, found, link, last);
      existing = found;
      throughLinks = throughLinks || link;
    }
    AppendName(host, name);
  }
  // Parsing left no "." or ".." and no separator in a name, so a path of names that are no
  // links stays below the root as it stands: only a link can lead elsewhere. Canonicalising
  // every path took 30% of a NIF catalogue's time.
  if (throughLinks && !Within(host, drive->root)) return kAccessDenied;
  if (existing && !throughLinks && count > 0) {
    out.regularFile = S_ISREG(last.st_mode);
    out.status = last;
  }
  out.missing = !existing && !throughLinks;
  out.host = std::move(host);
  out.root = drive->root.native();
  return kNoError;
}

// kNoError and the host path, or the host error for the drive.
int Resolve(const std::string& drivePath, Resolved& out) {
  const MachineDescription* machine = detail::MachineIfReadable();
  // A well-formed path on a drive the machine lacks needs no taking apart: a search for the
  // CD tries every letter, and that was a twentieth of making a run's objects.
  if (drivePath.size() >= 2 && drivePath[1] == ':' && IsLetter(drivePath[0]) &&
      drivePath.find_first_of(std::string_view(":\0", 2), 2) == std::string::npos &&
      (machine == nullptr || machine->Drive(UpperLetter(drivePath[0])) == nullptr)) {
    return kInvalidDrive;
  }
  auto parsed = Parse(drivePath);
  if (!parsed) return ParseError(drivePath);
  return ResolveNames(machine, *parsed, parsed->components.size(), out);
}

// stat of the resolved name, from the lookup where it could tell.
bool StatOf(const Resolved& resolved, struct stat& st) {
  if (resolved.missing) return false;
  if (resolved.status) {
    st = *resolved.status;
    return true;
  }
  return ::stat(resolved.host.c_str(), &st) == 0;
}

int ErrnoToHost(int error) {
  switch (error) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY: return kAccessDenied;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case ENAMETOOLONG: return kInvalidName;
    case ENOMEM: return kNotEnoughMemory;
    default: return kWriteFault;
  }
}

bool IsDirectory(const std::string& host) {
  struct stat st {};
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegular(const std::string& host) {
  struct stat st {};
  return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The read-only attribute is the owner's write bit.
bool IsReadOnlyMode(mode_t mode) { return (mode & S_IWUSR) == 0; }

// Whether the folder of the last component is one, from the lookup where it could tell.
bool ParentIsDirectory(const Resolved& resolved) {
  if (resolved.parentStatus) return S_ISDIR(resolved.parentStatus->st_mode);
  return IsDirectory(fs::path(resolved.host).parent_path());
}

// For a missing file: kFileNotFound when its folder exists, else kPathNotFound.
int MissingError(const Resolved& resolved) { return ParentIsDirectory(resolved) ? kFileNotFound : kPathNotFound; }

// The file-creation mask, read once before any thread runs: reading it means setting it, and
// a file that another thread made in between would get no mask at all.
const mode_t kCreationMask = [] {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}();

mode_t DefaultFileMode() { return static_cast<mode_t>(0666 & ~kCreationMask); }

// Writes `content` to a temporary file beside `target` and renames it over it, so the old
// file stays whole when anything fails. `mode` gives the new file's permission bits.
int ReplaceWhole(const fs::path& target, const std::string& content, mode_t mode) {
  if (!IsDirectory(target.parent_path())) return kPathNotFound;
  if (IsDirectory(target)) return kAccessDenied;
  PendingWrites& pending = Pending();
  std::string name;
  int fd = -1;
  // A death by a signal takes the temporary file away too, where its path finds a place in
  // the handler's table; else the write goes on, its file not covered.
  RemovedOnDeath removedOnDeath;
  {
    std::lock_guard<std::mutex> lock(pending.mutex);
    // The program is ending: no write begins that it would leave behind.
    if (pending.abandoned) return kAccessDenied;
    fd = detail::CreateUniqueFile(target.parent_path(), kTemporaryPrefix, name, &removedOnDeath);
    if (fd < 0) return ErrnoToHost(errno);
    pending.temporaries.insert(name);
  }
  int result = kNoError;
  if (!detail::WriteAll(fd, content)) result = ErrnoToHost(errno);
  if (result == kNoError && ::fchmod(fd, mode) != 0) result = ErrnoToHost(errno);
  if (result == kNoError && ::fsync(fd) != 0) result = ErrnoToHost(errno);
  if (::close(fd) != 0 && result == kNoError) result = ErrnoToHost(errno);
  if (void (*hook)() = wholeWriteHook.load(); hook != nullptr && result == kNoError) hook();
  if (result == kNoError && ::rename(name.c_str(), target.c_str()) != 0) result = ErrnoToHost(errno);
  if (result != kNoError) ::unlink(name.c_str());
  removedOnDeath.Release();
  std::lock_guard<std::mutex> lock(pending.mutex);
  pending.temporaries.erase(pending.temporaries.find(name));
  return result;
}

// The whole of an open file of `size` bytes as it is now (it may have grown or shrunk).
std::optional<std::string> ReadOpenFile(int fd, std::size_t size) {
  std::string content(size, '\0');
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t got = ::read(fd, content.data() + done, content.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  if (done < content.size()) {
    content.resize(done);
    return content;
  }
  // A file that grew since it was asked its size reads on through a small buffer: growing
  // the text itself to look for the end doubled its room and held two copies at once
  // (the PROTOCOL.INI reader's peak went from 2.6 to 3.6 times the file).
  char more[4096];
  for (;;) {
    ssize_t got = ::read(fd, more, sizeof more);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    content.append(more, static_cast<std::size_t>(got));
  }
  return content;
}

// Open, then ask the open file what it is: two looks at the path before the open took 20%
// of a NIF catalogue's time. A link, or a path whose last name was not looked at, is
// looked at first: a FIFO or a device must not be opened at all. A file its owner may not
// read is unreadable for every user, a privileged one too, as the read-only bit is for
// writes: the host's own rule, so a test machine behaves the same whoever runs it.
// `opened`, where given, gets what the open file told of itself.
std::optional<std::string> ReadHostFile(const std::string& host, bool regularFile = false,
                                        struct stat* opened = nullptr) {
  if (!regularFile && !IsRegular(host)) return std::nullopt;
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (regularFile ? O_NOFOLLOW : 0);
  int fd = ::open(host.c_str(), flags);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> content;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IRUSR) != 0) {
    content = ReadOpenFile(fd, static_cast<std::size_t>(st.st_size));
    if (opened != nullptr) *opened = st;
  }
  ::close(fd);
  return content;
}

// The target of a write: resolved, its folder there, and not a read-only file.
// `existing`, where given, gets what stat tells of the file that stands there, if one does.
int WritableTarget(const std::string& drivePath, Resolved& target, std::optional<struct stat>* existing = nullptr) {
  int rc = Resolve(drivePath, target);
  if (rc != kNoError) return rc;
  if (target.host == target.root) return kAccessDenied;
  if (!ParentIsDirectory(target)) return kPathNotFound;
  struct stat st {};
  if (StatOf(target, st)) {
    if (S_ISDIR(st.st_mode) || IsReadOnlyMode(st.st_mode)) return kAccessDenied;
    if (existing != nullptr) *existing = st;
  }
  return kNoError;
}

mode_t ModeOr(const std::optional<struct stat>& existing, mode_t fallback) {
  return existing ? static_cast<mode_t>(existing->st_mode & 07777) : fallback;
}

}  // namespace

namespace detail {

int CreateUniqueFile(const fs::path& folder, const std::string& prefix, std::string& path, RemovedOnDeath* held) {
  // The name is chosen before the file is made, so that it can be held first: a counter run
  // through a mixing function from a start the host picks at random, so names neither
  // repeat within a run nor can be guessed.
  static const std::uint64_t start = (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
  static std::atomic<std::uint64_t> counter{0};
  constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::uint64_t mixed = start + counter.fetch_add(1) * 0x9E3779B97F4A7C15u;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
    mixed ^= mixed >> 31;
    std::string unique;
    for (int i = 0; i < 6; ++i, mixed /= sizeof kAlphabet - 1) unique += kAlphabet[mixed % (sizeof kAlphabet - 1)];
    std::string candidate = (folder / (prefix + unique)).string();
    // A name in use is not held even for the moment until the making fails: a death then
    // would remove another's file.
    struct stat existing {};
    if (::lstat(candidate.c_str(), &existing) == 0) continue;
    if (held != nullptr) held->Hold(candidate);
    int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
      path = candidate;
      return fd;
    }
    if (held != nullptr) held->Release();
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

void SetWholeWriteHook(void (*hook)()) { wholeWriteHook.store(hook); }

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::optional<std::string> ReadOwnFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code kind;
  // A folder opens as a stream of nothing.
  if (!in || fs::is_directory(file, kind)) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::optional<std::string> ReadMachineFile(const fs::path& file) { return ReadHostFile(file.string()); }

}  // namespace detail

void AbandonWritesInProgress() {
  PendingWrites& pending = Pending();
  std::lock_guard<std::mutex> lock(pending.mutex);
  pending.abandoned = true;
  for (const std::string& name : pending.temporaries) ::unlink(name.c_str());
  pending.temporaries.clear();
}

std::optional<fs::path> HostPath(const std::string& drivePath) {
  Resolved resolved;
  if (Resolve(drivePath, resolved) != kNoError) return std::nullopt;
  return resolved.host;
}

std::string FullDrivePath(const std::string& drivePath) {
  auto parsed = Parse(drivePath);
  if (!parsed) return {};
  std::string full(1, parsed->letter);
  full += ":";
  if (parsed->components.empty()) return full + "\\";
  for (const std::string& component : parsed->components) full += "\\" + component;
  return full;
}

char CurrentDrive() {
  FileState& state = State();
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.currentDrive) return *state.currentDrive;
  }
  char letter = DefaultCurrentDrive();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (!state.currentDrive) state.currentDrive = letter;
  return *state.currentDrive;
}

int SetCurrentDrive(char letter) {
  if (!IsLetter(letter)) return kInvalidDrive;
  letter = UpperLetter(letter);
  const MachineDescription* machine = detail::MachineIfReadable();
  if (machine == nullptr || machine->Drive(letter) == nullptr) return kInvalidDrive;
  FileState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.currentDrive = letter;
  return kNoError;
}

std::string CurrentDirectory(char letter) {
  letter = UpperLetter(letter);
  FileState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  auto it = state.currentDirectories.find(letter);
  return it == state.currentDirectories.end() ? std::string("\\") : it->second;
}

int SetCurrentDirectory(const std::string& drivePath) {
  auto parsed = Parse(drivePath);
  if (!parsed) return ParseError(drivePath);
  Resolved resolved;
  int rc = ResolveNames(detail::MachineIfReadable(), *parsed, parsed->components.size(), resolved);
  if (rc != kNoError) return rc;
  if (!IsDirectory(resolved.host)) return kPathNotFound;
  // The names as they are on disk, from the host path below the root.
  std::string directory = ReplaceChar(std::string_view(resolved.host).substr(resolved.root.size()), '/', '\\');
  if (directory.empty() || directory[0] != '\\') directory.insert(0, 1, '\\');
  FileState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.currentDirectories[parsed->letter] = directory;
  return kNoError;
}

int QueryPathInfo(const std::string& drivePath, FileInfo& info) {
  Resolved resolved;
  int rc = Resolve(drivePath, resolved);
  if (rc == kAccessDenied) return kPathNotFound;
  if (rc != kNoError) return rc;
  // One stat for all three answers: every file check of a run comes through here.
  struct stat st {};
  if (!StatOf(resolved, st)) return MissingError(resolved);
  info = FileInfo{};
  info.isDirectory = S_ISDIR(st.st_mode);
  info.readOnly = IsReadOnlyMode(st.st_mode);
  info.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
  return kNoError;
}

int QueryFileStamp(const std::string& drivePath, FileStamp& stamp) {
  // The time before the file is looked at, so that a stamp never claims a later one.
  const timespec now = detail::Now();
  Resolved resolved;
  int rc = Resolve(drivePath, resolved);
  if (rc == kAccessDenied) return kPathNotFound;
  if (rc != kNoError) return rc;
  struct stat st {};
  if (!StatOf(resolved, st)) return MissingError(resolved);
  stamp = detail::StampOf(st, now);
  return kNoError;
}

std::optional<std::string> ReadFile(const std::string& drivePath, FileStamp& stamp) {
  const timespec now = detail::Now();
  Resolved resolved;
  if (Resolve(drivePath, resolved) != kNoError) return std::nullopt;
  struct stat opened {};
  std::optional<std::string> content = ReadHostFile(resolved.host, resolved.regularFile, &opened);
  if (content) stamp = detail::StampOf(opened, now);
  return content;
}

bool Unchanged(const FileStamp& before, const FileStamp& now) {
  return before.settled && before.device == now.device && before.file == now.file && before.size == now.size &&
         before.modified == now.modified && before.changed == now.changed;
}

int SetReadOnly(const std::string& drivePath, bool readOnly) {
  Resolved resolved;
  int rc = Resolve(drivePath, resolved);
  if (rc != kNoError) return rc;
  struct stat st {};
  if (!StatOf(resolved, st)) return MissingError(resolved);
  mode_t mode = st.st_mode & 07777;
  mode = readOnly ? static_cast<mode_t>(mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : static_cast<mode_t>(mode | S_IWUSR);
  if (::chmod(resolved.host.c_str(), mode) != 0) return ErrnoToHost(errno);
  return kNoError;
}

std::optional<std::string> ReadFile(const std::string& drivePath) {
  Resolved resolved;
  if (Resolve(drivePath, resolved) != kNoError) return std::nullopt;
  return ReadHostFile(resolved.host, resolved.regularFile);
}

std::optional<std::string> ReadTextUpToEof(const std::string& drivePath) {
  auto content = ReadFile(drivePath);
  if (!content) return std::nullopt;
  std::size_t eof = content->find('\x1a');
  if (eof != std::string::npos) content->resize(eof);
  return content;
}

std::optional<std::vector<std::string>> ReadLines(const std::string& drivePath) {
  auto content = ReadFile(drivePath);
  if (!content) return std::nullopt;
  return SplitLines(*content);
}

int WriteFile(const std::string& drivePath, const std::string& content) {
  Resolved target;
  std::optional<struct stat> existing;
  int rc = WritableTarget(drivePath, target, &existing);
  if (rc != kNoError) return rc;
  return ReplaceWhole(target.host, content, ModeOr(existing, DefaultFileMode()));
}

int WriteOwnerOnlyFile(const std::string& drivePath, const std::string& content) {
  Resolved target;
  int rc = WritableTarget(drivePath, target);
  if (rc != kNoError) return rc;
  return ReplaceWhole(target.host, content, S_IRUSR | S_IWUSR);
}

int AppendFile(const std::string& drivePath, const std::string& content) {
  Resolved target;
  std::optional<struct stat> existing;
  int rc = WritableTarget(drivePath, target, &existing);
  if (rc != kNoError) return rc;
  std::string whole;
  if (existing) {
    auto old = ReadHostFile(target.host);
    if (!old) return kReadFault;
    whole = *old;
  }
  whole += content;
  return ReplaceWhole(target.host, whole, ModeOr(existing, DefaultFileMode()));
}

int CopyFile(const std::string& source, const std::string& target) {
  Resolved from;
  int rc = Resolve(source, from);
  if (rc != kNoError) return rc;
  struct stat original {};
  if (!StatOf(from, original)) return MissingError(from);
  if (!S_ISREG(original.st_mode)) return kAccessDenied;
  auto content = ReadHostFile(from.host, from.regularFile);
  if (!content) return kReadFault;
  Resolved to;
  std::optional<struct stat> existing;
  rc = WritableTarget(target, to, &existing);
  if (rc != kNoError) return rc;
  if (existing && existing->st_dev == original.st_dev && existing->st_ino == original.st_ino) return kSharingViolation;
  return ReplaceWhole(to.host, *content, static_cast<mode_t>(original.st_mode & 07777));
}

int MoveFile(const std::string& source, const std::string& target) {
  Resolved from;
  int rc = Resolve(source, from);
  if (rc != kNoError) return rc;
  if (from.host == from.root) return kAccessDenied;
  struct stat original {};
  if (!StatOf(from, original)) return MissingError(from);
  Resolved to;
  rc = Resolve(target, to);
  if (rc != kNoError) return rc;
  if (!ParentIsDirectory(to)) return kPathNotFound;
  struct stat existing {};
  if (StatOf(to, existing) && (existing.st_dev != original.st_dev || existing.st_ino != original.st_ino)) {
    return kAccessDenied;
  }
  if (::rename(from.host.c_str(), to.host.c_str()) == 0) return kNoError;
  if (errno != EXDEV || !S_ISREG(original.st_mode)) return ErrnoToHost(errno);
  // Another drive on another host file system: copy whole, then remove the source.
  auto content = ReadHostFile(from.host);
  if (!content) return kReadFault;
  rc = ReplaceWhole(to.host, *content, static_cast<mode_t>(original.st_mode & 07777));
  if (rc != kNoError) return rc;
  if (::unlink(from.host.c_str()) != 0) return ErrnoToHost(errno);
  return kNoError;
}

int DeleteFile(const std::string& drivePath) {
  Resolved resolved;
  int rc = Resolve(drivePath, resolved);
  if (rc != kNoError) return rc;
  // The name itself, a link too, is what goes.
  struct stat own {};
  if (resolved.missing || ::lstat(resolved.host.c_str(), &own) != 0) return MissingError(resolved);
  struct stat st {};
  if (StatOf(resolved, st) && (S_ISDIR(st.st_mode) || IsReadOnlyMode(st.st_mode))) return kAccessDenied;
  if (::unlink(resolved.host.c_str()) != 0) return ErrnoToHost(errno);
  return kNoError;
}

int CreateDirectory(const std::string& drivePath) {
  Resolved resolved;
  int rc = Resolve(drivePath, resolved);
  if (rc != kNoError) return rc;
  struct stat st {};
  if (resolved.host == resolved.root || StatOf(resolved, st)) return kAccessDenied;
  if (!ParentIsDirectory(resolved)) return kPathNotFound;
  if (::mkdir(resolved.host.c_str(), 0777) != 0) return ErrnoToHost(errno);
  return kNoError;
}

int DeleteDirectory(const std::string& drivePath) {
  Resolved resolved;
  int rc = Resolve(drivePath, resolved);
  if (rc != kNoError) return rc;
  if (resolved.host == resolved.root) return kAccessDenied;
  struct stat st {};
  if (!StatOf(resolved, st)) return kPathNotFound;
  if (!S_ISDIR(st.st_mode)) return kAccessDenied;
  if (::rmdir(resolved.host.c_str()) != 0) return ErrnoToHost(errno);
  return kNoError;
}

struct OutputFile::Impl {
  std::FILE* file = nullptr;
};

OutputFile::~OutputFile() { Close(); }

int OutputFile::Open(const std::string& drivePath, bool append) {
  Close();
  Resolved target;
  int rc = WritableTarget(drivePath, target);
  if (rc != kNoError) return rc;
  std::FILE* file = std::fopen(target.host.c_str(), append ? "ab" : "wb");
  if (file == nullptr) return ErrnoToHost(errno);
  impl_ = new Impl{file};
  return kNoError;
}

bool OutputFile::IsOpen() const { return impl_ != nullptr; }

void OutputFile::Write(const std::string& text) {
  if (impl_ != nullptr) std::fwrite(text.data(), 1, text.size(), impl_->file);
}

void OutputFile::Flush() {
  if (impl_ != nullptr) std::fflush(impl_->file);
}

void OutputFile::Close() {
  if (impl_ == nullptr) return;
  std::fclose(impl_->file);
  delete impl_;
  impl_ = nullptr;
}

int FindFiles(const std::string& drivePattern, FindFilter filter, std::vector<FoundEntry>& found) {
  found.clear();
  auto parsed = Parse(drivePattern);
  if (!parsed) return ParseError(drivePattern);
  if (parsed->components.empty() || parsed->trailingSeparator) return kNoMoreFiles;
  const std::string& pattern = parsed->components.back();
  const timespec lookedAt = detail::Now();
  Resolved resolved;
  int rc = ResolveNames(detail::MachineIfReadable(), *parsed, parsed->components.size() - 1, resolved);
  if (rc == kAccessDenied) return kPathNotFound;
  if (rc != kNoError) return rc;
  struct stat folderStatus {};
  if (!StatOf(resolved, folderStatus) || !S_ISDIR(folderStatus.st_mode)) return kPathNotFound;
  // "*.*" and "NAME.*" also match names without an extension, as on the host.
  std::string bare;
  if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0) {
    bare = pattern.substr(0, pattern.size() - 2);
  }
  const std::string& host = resolved.host;
  // One buffer for the host path of every entry that matches, and the folder's drive path
  // made only when one does: most searches look for a name that is not there.
  std::string path = host;
  if (path.empty() || path.back() != '/') path += '/';
  const std::size_t hostFolder = path.size();
  std::string folder;
  std::vector<std::pair<std::string, FoundEntry>> sorted;  // by the name upper-cased
  detail::ForEachFolderName(host, &folderStatus, lookedAt, [&](std::string_view name) {
    if (name.substr(0, std::string_view(kTemporaryPrefix).size()) == kTemporaryPrefix) return;
    bool matches = MatchPattern(name, pattern) ||
                   (!bare.empty() && name.find('.') == std::string_view::npos && MatchPattern(name, bare));
    if (!matches) return;
    // One look at an entry that is no link; a link is followed, and only within the drive.
    struct stat st {};
    path.resize(hostFolder);
    path += name;
    if (::lstat(path.c_str(), &st) != 0) return;
    bool link = S_ISLNK(st.st_mode);
    if (link && (!Within(path, resolved.root) || ::stat(path.c_str(), &st) != 0)) return;
    bool directory = S_ISDIR(st.st_mode);
    if ((filter == FindFilter::kFiles && directory) || (filter == FindFilter::kDirectories && !directory)) return;
    if (folder.empty()) {
      folder.assign(1, parsed->letter);
      folder += ":";
      for (std::size_t i = 0; i + 1 < parsed->components.size(); ++i) (folder += '\\') += parsed->components[i];
      folder += '\\';
    }
    FoundEntry entry;
    entry.name = name;
    entry.isDirectory = directory;
    entry.readOnly = IsReadOnlyMode(st.st_mode);
    if (!directory) entry.size = static_cast<std::uint64_t>(st.st_size);
    entry.drivePath = folder;
    entry.drivePath += name;
    if (!link && S_ISREG(st.st_mode)) entry.host = path;
    sorted.emplace_back(ToUpper(name), std::move(entry));
  });
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.name < b.second.name;
  });
  for (auto& [key, entry] : sorted) found.push_back(std::move(entry));
  return found.empty() ? kNoMoreFiles : kNoError;
}

std::optional<std::string> ReadFoundFile(const FoundEntry& entry) {
  if (entry.host.empty()) return ReadFile(entry.drivePath);
  return ReadHostFile(entry.host, true);
}

char QueryBootDrive() { return detail::MachineIfReadable() ? BootDrive() : 'C'; }

std::uint32_t QueryDriveMap() {
  const MachineDescription* machine = detail::MachineIfReadable();
  std::uint32_t map = 0;
  if (machine == nullptr) return map;
  for (const auto& [letter, drive] : machine->drives()) map |= 1u << (letter - 'A');
  return map;
}

namespace {

int DriveFor(char letter, const DriveDescription*& drive) {
  if (!IsLetter(letter)) return kInvalidDrive;
  const MachineDescription* machine = detail::MachineIfReadable();
  drive = machine ? machine->Drive(UpperLetter(letter)) : nullptr;
  if (drive == nullptr) return kInvalidDrive;
  if (!drive->hasMedium) return kNotReady;
  return kNoError;
}

}  // namespace

int QueryFileSystem(char letter, FileSystemInfo& info) {
  const DriveDescription* drive = nullptr;
  int rc = DriveFor(letter, drive);
  if (rc != kNoError) return rc;
  info.name = drive->fileSystem;
  info.local = drive->local;
  return kNoError;
}

int QueryAllocation(char letter, AllocationInfo& info) {
  const DriveDescription* drive = nullptr;
  int rc = DriveFor(letter, drive);
  if (rc != kNoError) return rc;
  if (drive->totalBytes && drive->freeBytes) {
    info.totalBytes = *drive->totalBytes;
    info.freeBytes = *drive->freeBytes;
    return kNoError;
  }
  struct statvfs figures {};
  if (::statvfs(drive->root.c_str(), &figures) != 0) return kNotReady;
  info.totalBytes = static_cast<std::uint64_t>(figures.f_blocks) * figures.f_frsize;
  info.freeBytes = static_cast<std::uint64_t>(figures.f_bavail) * figures.f_frsize;
  return kNoError;
}

void EnableHardErrors(bool enable) {
  FileState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.hardErrors = enable;
}

bool HardErrorsEnabled() {
  FileState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.hardErrors;
}

namespace {

void ResetFileState() {
  FileState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.currentDrive.reset();
  state.currentDirectories.clear();
  state.hardErrors = true;
  detail::ForgetFolders();
}

[[maybe_unused]] const bool kResetRegistered = detail::RegisterReset(detail::ResetScope::kDescription, ResetFileState);

}  // namespace

}  // namespace platform
