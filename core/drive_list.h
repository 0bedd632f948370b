#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

class DiskRequirement;
class DriveInfo;

// Up to 26 drives in the order they were added. The list does not own them.
class DriveList {
 public:
  static constexpr int kCapacity = 26;

  DriveList() = default;

  // Does nothing when 26 are present (or for no drive).
  void Add(DriveInfo* drive);
  int GetCount() const { return static_cast<int>(drives.size()); }
  // 1-based; null outside 1..count.
  DriveInfo* GetAt(int position) const;
  // 0-based; null outside 0..count-1.
  DriveInfo* GetItem(int index) const;
  // The first drive whose letter is exactly this character, else null.
  DriveInfo* FindByLetter(char letter) const;

 private:
  std::vector<DriveInfo*> drives;
};

// The drives that can take products, boot drive first, built on first use from the
// machine description: the boot drive whatever its file system, then each further usable
// drive from C: to Z: that is not a CD. The drives live until ResetDrives.
DriveList* allDrives();
// The boot drive's object (first in allDrives); null when the host names no boot drive.
DriveInfo* bootDriveInfo();
// Tests: forget the drives (they are built again on next use).
void ResetDrives();

// Refreshes every drive; true when every one has bytes available.
bool RefreshAllDrives();

// Searches of allDrives, in its order. The lists are the caller's.
std::unique_ptr<DriveList> FindDrivesForRequirement(DiskRequirement* requirement);
DriveInfo* FindDriveForRequirement(DiskRequirement* requirement);
std::unique_ptr<DriveList> FindDrivesWithSpace(std::uint64_t bytes);
DriveInfo* FindDriveWithSpace(std::uint64_t bytes);
// The listed drive of that letter when it has the bytes available (any room at all when
// bytes is 0; whatever its room when ignoreSpaceChecks is set), else null. A lower-case
// letter names the same drive; anything that is not a letter names none.
DriveInfo* GetDriveWithSpace(char letter, std::uint64_t bytes);
DriveInfo* GetBootDriveWithSpace(std::uint64_t bytes);
bool HasFatDrive();

// "X:" for a drive, "NONE" for none: how every drive key of VELMORAD.CFG is written.
std::ostream& WriteDriveLetter(std::ostream& out, const DriveInfo* drive);
