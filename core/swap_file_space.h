#pragma once

#include <cstdint>
#include <string>

#include "core/drive_observer.h"

class ComputerObj;
class DriveInfo;

// Room for the system's swap file to grow: the size it may reach (the larger of the
// physical memory and 5,000,000 bytes, or the file's size when it is larger) less its
// size now stays reserved on its drive, even on a drive without that room. It follows the
// file on every drive notification.
class SwapFileSpace : public DriveObserver {
 public:
  static constexpr std::uint64_t kMinimumBytes = 5000000;

  // The file is "SWAPPER.DAT" in the folder of CONFIG.SYS's SWAPPATH statement; its drive
  // is that folder's, else the boot drive, else C:. computer may be null (no CONFIG.SYS).
  explicit SwapFileSpace(ComputerObj* computer);

  void OnDrivesChanged() override;

  std::uint64_t GetRequiredBytes() const { return requiredBytes; }
  std::uint64_t GetCurrentBytes() const { return currentBytes; }
  std::uint64_t GetReservedBytes() const { return reservedBytes; }
  DriveInfo* GetDrive() const { return drive; }
  const std::string& GetFilePath() const { return filePath; }

 private:
  std::uint64_t requiredBytes = 0;
  std::uint64_t currentBytes = 0;
  std::uint64_t reservedBytes = 0;
  DriveInfo* drive = nullptr;
  std::string filePath;
  ComputerObj* computer;
};
