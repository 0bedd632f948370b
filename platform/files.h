#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/host_errors.h"

// The host's files and drives. Every path here is a drive path ("X:\DIR\FILE.EXT", or
// "\DIR\FILE" / "FILE" on the current drive and its current directory), mapped onto the
// drive's root folder of the machine description. Names match ignoring case; a new file
// keeps the case it is given; no path leaves its drive's root.
namespace platform {

// The host file a drive path names; nullopt when the drive does not exist, has no medium,
// or the path would leave the root. Existing components are matched ignoring case.
std::optional<std::filesystem::path> HostPath(const std::string& drivePath);
// "X:\DIR\FILE" with the drive and current directory filled in ("C:\A\B"); empty when the
// drive letter is not A..Z.
std::string FullDrivePath(const std::string& drivePath);

// Current drive and per-drive current directory, held in the stand-in (the process's own
// working directory never changes). The current drive starts as [host] "current".
char CurrentDrive();
int SetCurrentDrive(char letter);
std::string CurrentDirectory(char letter);          // "\" or "\DIR\SUB"
int SetCurrentDirectory(const std::string& drivePath);

struct FileInfo {
  bool isDirectory = false;
  bool readOnly = false;
  std::uint64_t size = 0;
};
// kNoError, kFileNotFound, kPathNotFound or kInvalidDrive / kNotReady.
int QueryPathInfo(const std::string& drivePath, FileInfo& info);

// What tells, without reading it, that a file is still the one read before: which file it
// is, its size and its times of last change. A change within the clock tick of the stamp's
// own time could leave all of these as they were, so a stamp taken that soon after the
// file's last change vouches for nothing.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;   // nanoseconds since the epoch
  std::int64_t changed = 0;    // of the content or the file's attributes
  bool settled = false;        // the last change lies clearly before the stamp was taken
};
// kNoError with the stamp of the file the drive path names, else as QueryPathInfo.
int QueryFileStamp(const std::string& drivePath, FileStamp& stamp);
// True when `now` shows the file unchanged since `before` was taken, a settled stamp.
bool Unchanged(const FileStamp& before, const FileStamp& now);
int SetReadOnly(const std::string& drivePath, bool readOnly);

// Whole file as bytes; nullopt when it cannot be read (a file whose owner may not read it
// cannot be read by anyone, as a read-only file cannot be written by anyone).
std::optional<std::string> ReadFile(const std::string& drivePath);
// The same, with the stamp of the file that was read (taken from the open file).
std::optional<std::string> ReadFile(const std::string& drivePath, FileStamp& stamp);
// Whole text up to (not including) the first end-of-file character 26.
std::optional<std::string> ReadTextUpToEof(const std::string& drivePath);
// Lines (CR before LF dropped, a last line without LF kept).
std::optional<std::vector<std::string>> ReadLines(const std::string& drivePath);

// Written whole or not at all: a temporary file beside it, then renamed over it.
// A read-only file is not written over (kAccessDenied); a new file gets the usual bits.
int WriteFile(const std::string& drivePath, const std::string& content);
// The same, the file readable and writable by its owner only (secrets).
int WriteOwnerOnlyFile(const std::string& drivePath, const std::string& content);
int AppendFile(const std::string& drivePath, const std::string& content);
// Replaces the target (not a read-only one: kAccessDenied); the copy gets the source's
// permission bits.
int CopyFile(const std::string& source, const std::string& target);
// kAccessDenied when the target exists.
int MoveFile(const std::string& source, const std::string& target);
int DeleteFile(const std::string& drivePath);
// One directory level: kAccessDenied when it is there already (as the host answers), and
// kPathNotFound when its parent is missing.
int CreateDirectory(const std::string& drivePath);
int DeleteDirectory(const std::string& drivePath);
// For a program that ends at once: the temporary files of the writes under way are
// removed (their targets stay as they were) and no write begins any more.
void AbandonWritesInProgress();

// An output file written over time (the trace log), opened for replace or append. It is
// not written whole like the files above: a run that ends suddenly leaves what it wrote.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  int Open(const std::string& drivePath, bool append = false);
  bool IsOpen() const;
  void Write(const std::string& text);
  void Flush();
  void Close();
 private:
  struct Impl;
  Impl* impl_ = nullptr;
};

// Find-first / find-next: names matching the last component's pattern ("*", "?", case
// ignored; "*.*" and "NAME.*" also match names without an extension, as on the host), in
// ascending order ignoring case. "." and ".." are never returned, nor links that lead out
// of the drive.
enum class FindFilter { kFiles, kDirectories, kBoth };
struct FoundEntry {
  std::string name;      // as stored
  bool isDirectory = false;
  bool readOnly = false;
  std::uint64_t size = 0;
  // Where the search found it: its drive path, and its host file when it is a plain file
  // (no link, no folder).
  std::string drivePath;
  std::string host;
};
// kNoError with at least one entry; kNoMoreFiles when the folder exists but nothing
// matches; kPathNotFound when the folder is missing; kInvalidDrive for a missing drive.
int FindFiles(const std::string& drivePattern, FindFilter filter, std::vector<FoundEntry>& found);
// A file the search found, read as ReadFile reads it, without resolving its folder again
// (resolving the folder just listed took 15% of a NIF catalogue's time); a link is read by
// its drive path, so where it leads is checked at the time of the read.
std::optional<std::string> ReadFoundFile(const FoundEntry& entry);

// Drive queries.
char QueryBootDrive();
std::uint32_t QueryDriveMap();                      // bit 0 = A:
struct FileSystemInfo {
  std::string name;                                 // "QAPL", "FAT", "CDFS", "LAN"
  bool local = true;
};
int QueryFileSystem(char letter, FileSystemInfo& info);   // kInvalidDrive, kNotReady
struct AllocationInfo {
  std::uint64_t totalBytes = 0;
  std::uint64_t freeBytes = 0;
};
int QueryAllocation(char letter, AllocationInfo& info);   // given figures, else the host's

// The host's hard-error pop-ups; the stand-in only records the state.
void EnableHardErrors(bool enable);
bool HardErrorsEnabled();

}  // namespace platform
