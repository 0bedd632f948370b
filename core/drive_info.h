#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

class DiskRequirement;

// When set, every space test passes (the disk-space checks are switched off, or a step must
// place something whatever its room).
bool& ignoreSpaceChecks();

// Raises ignoreSpaceChecks for a step that must place something whatever its room, and
// puts it back as it was on every way out.
class SpaceChecksIgnored {
 public:
  SpaceChecksIgnored() : before_(ignoreSpaceChecks()) { ignoreSpaceChecks() = true; }
  ~SpaceChecksIgnored() { ignoreSpaceChecks() = before_; }
  SpaceChecksIgnored(const SpaceChecksIgnored&) = delete;
  SpaceChecksIgnored& operator=(const SpaceChecksIgnored&) = delete;

 private:
  bool before_;
};

// One local drive that can take products: its free space at the last refresh, the bytes
// promised to chosen products and options, and a base reserve kept free beside them.
// Available = free - reserved - base reserve; it falls below 0 only through a forced
// reservation, and such a drive is over-committed.
class DriveInfo {
 public:
  // Raised on a drive when the first product requirement is reserved there.
  static constexpr std::uint64_t kBaseReserveForProducts = 2000000;

  // Queries the file system and the total once, then refreshes the free space.
  explicit DriveInfo(char letter);
  virtual ~DriveInfo();
  DriveInfo(const DriveInfo&) = delete;
  DriveInfo& operator=(const DriveInfo&) = delete;

  // Re-reads the free space and rebuilds the four texts; true when bytes are available
  // (or the space checks are off).
  bool Refresh();
  std::int64_t QueryFreeBytes();
  std::int64_t QueryTotalBytes();
  // Sets the file-system name ("UNKNOWN" when the query fails) and whether it is usable:
  // local and "QAPL", "WEX" or "FAT".
  void QueryFileSystem();

  // The available bytes, but 0 when they exceed the drive's total; below 0 when the drive
  // is over-committed.
  std::int64_t GetAvailableBytes() const;
  bool IsOverCommitted() const { return availableBytes() < 0; }
  // True when the bytes are available (an over-committed drive has room for nothing).
  bool Fits(std::uint64_t bytes) const;

  // Fails, changing nothing, when the bytes are not available and neither force nor
  // ignoreSpaceChecks is set. Tells the observers.
  bool Reserve(std::uint64_t bytes, bool force);
  // Gives back at most what is reserved, so a reservation never falls below 0. Tells the
  // observers.
  void Release(std::uint64_t bytes);
  // Raises the base reserve to bytes (it never falls); the observers are not told.
  bool RaiseBaseReserve(std::uint64_t bytes, bool force);
  // Base reserve, then the requirement's size; the observers are told once. The base
  // reserve stays raised when the size does not fit.
  bool ReserveRequirement(DiskRequirement& requirement, bool force);
  void ReleaseRequirement(DiskRequirement& requirement);
  // True when a directory of the ";"-separated list exists on this drive; appends a final
  // ";" to the caller's list when it is missing.
  bool ContainsAnyDirectory(std::string& directories) const;

  char GetLetter() const { return letter.empty() ? '\0' : letter[0]; }
  const std::string& GetLetterText() const { return letter; }
  std::int64_t GetFreeBytes() const { return freeBytes; }
  std::int64_t GetTotalBytes() const { return totalBytes; }
  std::uint64_t GetReservedBytes() const { return reservedBytes; }
  std::uint64_t GetBaseReserveBytes() const { return baseReserveBytes; }
  // "<n> MB", as of the last refresh.
  const std::string& GetFreeText() const { return freeText; }
  const std::string& GetAvailableText() const { return availableText; }
  const std::string& GetReservedText() const { return reservedText; }
  const std::string& GetBaseReserveText() const { return baseReserveText; }
  const platform::AllocationInfo& GetAllocationInfo() const { return allocationInfo; }
  const std::string& GetFileSystemName() const { return fileSystemName; }
  bool IsUsable() const { return usable; }

 private:
  // Fills allocationInfo; all zero when the drive cannot tell.
  void QueryAllocation();
  std::int64_t availableBytes() const;

  std::string letter;
  std::int64_t freeBytes = 0;
  std::string freeText;
  std::string availableText;
  std::uint64_t reservedBytes = 0;
  std::string reservedText;
  std::uint64_t baseReserveBytes = 0;
  std::string baseReserveText;
  platform::AllocationInfo allocationInfo;
  std::string fileSystemName;
  bool usable = false;
  std::int64_t totalBytes = 0;
};
