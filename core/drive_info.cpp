/*
 * Tracks how much of a drive is still free to promise to products. The system's figures are capped
 * to signed range, and reservations and the base reserve are counted beside them without touching
 * the disk. Requests go through Fits unless forced, and observers hear of changes to the reserved
 * bytes. The display texts are rebuilt only by Refresh, so they can lag behind the counts.
 */
#include "core/drive_info.h"

#include <limits>

#include "core/disk_requirement.h"
#include "core/drive_observer.h"
#include "core/hard_errors_off.h"
#include "platform/text.h"

namespace {

constexpr std::uint64_t kLargestFigure = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

std::int64_t AsFigure(std::uint64_t bytes) {
  return static_cast<std::int64_t>(bytes < kLargestFigure ? bytes : kLargestFigure);
}

// Whole megabytes, cut toward zero; a shortage shows as at least "-1 MB", so a drive that
// is over-committed never reads as having room.
std::string MegabyteText(std::int64_t bytes) {
  constexpr std::uint64_t kMegabyte = 1024 * 1024;
  if (bytes >= 0) return std::to_string(static_cast<std::uint64_t>(bytes) / kMegabyte) + " MB";
  // Adding 1 before negating keeps the most negative figure from overflowing. A shortage is
  // rounded up: -1 gives (1 + 1048575) / 1048576 = 1, shown as "-1 MB", while -1048577 gives "-2
  // MB".
  std::uint64_t shortage = static_cast<std::uint64_t>(-(bytes + 1)) + 1;
  return "-" + std::to_string((shortage + kMegabyte - 1) / kMegabyte) + " MB";
}

}  // namespace

bool& ignoreSpaceChecks() {
  static bool ignore = false;
  return ignore;
}

DriveInfo::DriveInfo(char letter) : letter(1, letter) {
  QueryFileSystem();
  // The total must be known before Refresh: GetAvailableBytes returns 0 for anything above
  // totalBytes, which is still 0 at this point.
  totalBytes = QueryTotalBytes();
  Refresh();
}

DriveInfo::~DriveInfo() = default;

bool DriveInfo::Refresh() {
  freeBytes = QueryFreeBytes();
  freeText = MegabyteText(freeBytes);
  availableText = MegabyteText(GetAvailableBytes());
  reservedText = std::to_string(reservedBytes >> 20) + " MB";
  baseReserveText = std::to_string(baseReserveBytes >> 20) + " MB";
  return GetAvailableBytes() > 0 || ignoreSpaceChecks();
}

void DriveInfo::QueryAllocation() {
  HardErrorsOff off;
  allocationInfo = {};
  // A drive that cannot tell its figures has none.
  if (platform::QueryAllocation(GetLetter(), allocationInfo) != platform::kNoError) allocationInfo = {};
}

std::int64_t DriveInfo::QueryFreeBytes() {
  QueryAllocation();
  return AsFigure(allocationInfo.freeBytes);
}

std::int64_t DriveInfo::QueryTotalBytes() {
  QueryAllocation();
  return AsFigure(allocationInfo.totalBytes);
}

void DriveInfo::QueryFileSystem() {
  HardErrorsOff off;
  platform::FileSystemInfo info;
  if (platform::QueryFileSystem(GetLetter(), info) != platform::kNoError) {
    fileSystemName = "UNKNOWN";
    usable = false;
    return;
  }
  fileSystemName = info.name;
  std::string name = platform::ToUpper(fileSystemName);
  usable = info.local && (name == "QAPL" || name == "WEX" || name == "FAT");
}

std::int64_t DriveInfo::availableBytes() const {
  // Reserve and RaiseBaseReserve keep reserved + base within a signed figure.
  return freeBytes - static_cast<std::int64_t>(reservedBytes) - static_cast<std::int64_t>(baseReserveBytes);
}

std::int64_t DriveInfo::GetAvailableBytes() const {
  std::int64_t available = availableBytes();
  return available > totalBytes ? 0 : available;
}

bool DriveInfo::Fits(std::uint64_t bytes) const {
  std::int64_t available = GetAvailableBytes();
  return available >= 0 && bytes <= static_cast<std::uint64_t>(available);
}

bool DriveInfo::Reserve(std::uint64_t bytes, bool force) {
  if (!Fits(bytes) && !force && !ignoreSpaceChecks()) return false;
  // Force and ignoreSpaceChecks do not lift this limit. It keeps reserved plus base reserve within
  // a signed figure, on which the subtraction in availableBytes relies.
  if (bytes > kLargestFigure - reservedBytes - baseReserveBytes) return false;
  reservedBytes += bytes;
  NotifyDriveObservers();
  return true;
}

void DriveInfo::Release(std::uint64_t bytes) {
  reservedBytes -= bytes < reservedBytes ? bytes : reservedBytes;
  NotifyDriveObservers();
}

bool DriveInfo::RaiseBaseReserve(std::uint64_t bytes, bool force) {
  // Only the increase is tested and added. Once the base stands at 2000000, asking for 2000000
  // again adds 0, though an over-committed drive still refuses it unless forced.
  std::uint64_t excess = bytes > baseReserveBytes ? bytes - baseReserveBytes : 0;
  if (!Fits(excess) && !force && !ignoreSpaceChecks()) return false;
  if (excess > kLargestFigure - reservedBytes - baseReserveBytes) return false;
  baseReserveBytes += excess;
  return true;
}

bool DriveInfo::ReserveRequirement(DiskRequirement& requirement, bool force) {
  DeferredDriveNotifications bracket;
  // The order matters: raising the base first means the product's size must fit beside it.
  // chosenDrive is set only when both succeed.
  if (!RaiseBaseReserve(kBaseReserveForProducts, force) || !Reserve(requirement.size, force)) return false;
  requirement.chosenDrive = this;
  return true;
}

void DriveInfo::ReleaseRequirement(DiskRequirement& requirement) {
  // Gives back the size as it is now, so it should not have changed since it was reserved. A
  // requirement that has since been chosen for another drive keeps that drive.
  Release(requirement.size);
  if (requirement.chosenDrive == this) requirement.chosenDrive = nullptr;
}

bool DriveInfo::ContainsAnyDirectory(std::string& directories) const {
  directories = platform::Strip(directories);
  // An empty list or a single character names no directory and gets no final ";".
  if (directories.size() <= 1) return false;
  if (directories.back() != ';') directories += ';';
  std::size_t start = 0;
  // The final ";" lets the loop treat the last name like the others: "\A;\B" becomes "\A;\B;" and
  // yields "\A" and "\B". Leading backslashes are cut so that the search path has just one after
  // the colon.
  for (std::size_t end = directories.find(';'); end != std::string::npos;
       start = end + 1, end = directories.find(';', start)) {
    std::string element = directories.substr(start, end - start);
    // The lists name their directories from the root ("\IBMLAN"); an empty element names none.
    std::size_t name = element.find_first_not_of('\\');
    if (name == std::string::npos) continue;
    std::vector<platform::FoundEntry> found;
    HardErrorsOff off;
    if (platform::FindFiles(letter + ":\\" + element.substr(name), platform::FindFilter::kDirectories, found) ==
            platform::kNoError &&
        !found.empty()) {
      return true;
    }
  }
  return false;
}
