/*
 * Keeps a product's byte count within range and decides whether a drive may take it, by the drive
 * rule first and the room second.
 */
#include "core/disk_requirement.h"

#include <limits>

#include "core/drive_info.h"

DiskRequirement::DiskRequirement(std::uint64_t size, std::string directories, std::uint64_t extra,
                                 std::uint8_t kind, DriveInfo* fixedDrive)
    : size(size), extra(extra), kind(kind), fixedDrive(fixedDrive), directories(std::move(directories)) {}

void DiskRequirement::AddSize(std::uint64_t bytes) {
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
  size = bytes > kLargest - size ? kLargest : size + bytes;
}

void DiskRequirement::ReduceSize(std::uint64_t bytes) { size = bytes > size ? 0 : size - bytes; }

void DiskRequirement::FixOn(DriveInfo* drive) {
  kind = kFixedDrive;
  fixedDrive = drive;
}

bool DiskRequirement::CanInstallOn(DriveInfo* drive) {
  if (drive == nullptr) return false;
  if (kind == kNoDirectories) {
    if (drive->ContainsAnyDirectory(directories)) return false;
  } else if (kind == kFixedDrive) {
    if (drive != fixedDrive) return false;
  } else {
    return false;
  }
  // The chosen drive has this size deducted already; testing it again would count the product
  // twice.
  if (drive == chosenDrive || ignoreSpaceChecks()) return true;
  if (!drive->Fits(size)) return false;
  // The extra bytes may come out of the drive's base reserve.
  std::uint64_t room = static_cast<std::uint64_t>(drive->GetAvailableBytes()) + drive->GetBaseReserveBytes();
  // Testing extra first keeps room - extra from wrapping. With 3000000 available, a base reserve
  // of 2000000 and 2000000 extra, a size of up to 3000000 fits.
  return extra <= room && size <= room - extra;
}
