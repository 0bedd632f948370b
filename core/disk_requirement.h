#pragma once

#include <cstdint>
#include <string>

class DriveInfo;

// The room one product needs and where it may go: any usable drive that holds none of the
// product's directories, or only the drive it is installed on. The chosen drive is the one
// on which the size is reserved now (set and cleared by DriveInfo).
class DiskRequirement {
 public:
  enum Kind : std::uint8_t {
    kFixedDrive = 1,      // only fixedDrive
    kNoDirectories = 4,   // any drive that holds none of the directories
  };

  // directories: names separated by ";". Products pass (bytes, list, 0, kNoDirectories, null).
  DiskRequirement(std::uint64_t size, std::string directories, std::uint64_t extra = 0,
                  std::uint8_t kind = kNoDirectories, DriveInfo* fixedDrive = nullptr);
  DiskRequirement(const DiskRequirement&) = delete;
  DiskRequirement& operator=(const DiskRequirement&) = delete;

  std::uint64_t GetSize() const { return size; }
  // Byte counts never wrap: a sum beyond the largest figure stays at it.
  void AddSize(std::uint64_t bytes);
  // Never below 0.
  void ReduceSize(std::uint64_t bytes);

  // The drive rule, then the room: a drive that already holds the reservation always fits.
  bool CanInstallOn(DriveInfo* drive);

  // From now on only this drive can take the product (it is installed there).
  void FixOn(DriveInfo* drive);

  std::uint64_t GetExtra() const { return extra; }
  std::uint8_t GetKind() const { return kind; }
  DriveInfo* GetFixedDrive() const { return fixedDrive; }
  DriveInfo* GetChosenDrive() const { return chosenDrive; }
  // The list as it is now: the first directory test appends a final ";" when it is missing.
  const std::string& GetDirectories() const { return directories; }

 private:
  friend class DriveInfo;
  std::uint64_t size;
  std::uint64_t extra;
  std::uint8_t kind;
  DriveInfo* fixedDrive;
  DriveInfo* chosenDrive = nullptr;
  std::string directories;
};
