/*
 * Finds the swap file's path and drive once, then keeps the reservation in step with the file's
 * size. The constructor makes the first reservation through OnDrivesChanged, so path, drive and
 * requiredBytes must be set before that call.
 */
#include "core/swap_file_space.h"

#include <vector>

#include "core/computer_obj.h"
#include "core/drive_info.h"
#include "core/drive_list.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/text.h"

SwapFileSpace::SwapFileSpace(ComputerObj* computer) : computer(computer) {
  std::string value;
  if (computer != nullptr) computer->GetConfigSysValue("SWAPPATH", value);
  value = platform::Strip(value);
  std::string folder = platform::Word(value, 1);
  // "SWAPPATH=C:\" names the root: the file is "C:\SWAPPER.DAT".
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  filePath = folder + "\\SWAPPER.DAT";

  drive = GetDriveWithSpace(value.empty() ? '\0' : value[0], 0);
  if (drive == nullptr) {
    char boot = computer != nullptr ? computer->GetBootDrive() : platform::QueryBootDrive();
    drive = GetDriveWithSpace(boot, 0);
  }
  if (drive == nullptr) drive = GetDriveWithSpace('C', 0);

  // Rounded down to whole kilobytes: 8,000,500 bytes become 7,999,488.
  std::uint64_t memory = platform::PhysicalMemory() / 1024 * 1024;
  requiredBytes = memory > kMinimumBytes ? memory : kMinimumBytes;
  OnDrivesChanged();
}

void SwapFileSpace::OnDrivesChanged() {
  std::uint64_t size = requiredBytes;
  std::vector<platform::FoundEntry> found;
  if (platform::FindFiles(filePath, platform::FindFilter::kFiles, found) == platform::kNoError && !found.empty()) {
    size = found.front().size;
  }
  // Raising the requirement first keeps the subtraction below from going under zero. If no file
  // was found, size equals requiredBytes and the growth is 0.
  if (size > requiredBytes) requiredBytes = size;
  if (size == currentBytes) return;

  // Stored before the drive is touched, so a notification arriving meanwhile would find the size
  // unchanged and return.
  currentBytes = size;
  DeferredDriveNotifications bracket;
  if (drive == nullptr) return;
  drive->Release(reservedBytes);
  std::uint64_t growth = requiredBytes - currentBytes;
  // The swap file takes its room whether the drive has it or not.
  bool held = drive->Reserve(growth, false) || drive->Reserve(growth, true);
  reservedBytes = held ? growth : 0;
}
