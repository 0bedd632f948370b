/*
 * Checks how much disk space is set aside for the swap file to grow. The required size starts from
 * the machine's memory and rises to the largest file size seen; the reservation is that size minus
 * the current file size, and it is booked on the drive that SWAPPATH in CONFIG.SYS names, or else
 * on the boot drive. Tests must describe the machine before calling Make. Later changes of the
 * file count only after NotifyDriveObservers, which makes the object measure again.
 */
#include "core/swap_file_space.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/computer_obj.h"
#include "core/drive_info.h"
#include "core/drive_list.h"
#include "drive_model_fixture.h"

namespace {

class SwapFileSpaceTest : public DriveModelTest {
 protected:
  // The base set-up comes first because the lines after it adjust the machine. The memory is 16384
  // * 1024 = 16777216 bytes, the required size in the tests that do not change it.
  void SetUp() override {
    DriveModelTest::SetUp();
    machine.Set("host", "memory", "16777216");
    machine.AddDrive('D', "FAT", true, 2000000000, 100000000);
  }

  void SwapPath(const std::string& value) { machine.WriteFile("C:\\CONFIG.SYS", "SWAPPATH=" + value + "\n"); }

  // The swap file at that size (a sparse file: only its size matters).
  void SwapFile(const std::string& drivePath, std::uintmax_t size) {
    // resize_file needs an existing file, so an empty one is created first.
    machine.WriteFile(drivePath, "");
    std::filesystem::resize_file(machine.HostPathOf(drivePath), size);
  }

  // The returned object is given a plain pointer to the computer held by the fixture. Each test
  // keeps the result in a local variable, which goes before the fixture's member does; a second
  // call replaces the computer, so the earlier result must be gone by then.
  std::unique_ptr<SwapFileSpace> Make() {
    const char* arguments[] = {"C:\\ZOVINST\\VELMORAD.EXE"};
    computer = std::make_unique<ComputerObj>(1, arguments);
    return std::make_unique<SwapFileSpace>(computer.get());
  }

  DriveInfo* Drive(char letter) { return allDrives()->FindByLetter(letter); }

  std::unique_ptr<ComputerObj> computer;
};

TEST_F(SwapFileSpaceTest, NoSwapFileReservesNothing) {
  SwapPath("D:\\SWAP 2048 4096");
  auto swap = Make();
  EXPECT_EQ(swap->GetRequiredBytes(), 16777216u);
  // Without a file the current size counts as the required size, which makes the difference zero.
  EXPECT_EQ(swap->GetCurrentBytes(), 16777216u);
  EXPECT_EQ(swap->GetReservedBytes(), 0u);
  EXPECT_EQ(swap->GetDrive(), Drive('D'));
  EXPECT_EQ(Drive('D')->GetReservedBytes(), 0u);
}

TEST_F(SwapFileSpaceTest, ReservesTheGrowthUpToTheRequiredSizeAndFollowsTheFile) {
  SwapPath("D:\\SWAP 2048 4096");
  SwapFile("D:\\SWAP\\SWAPPER.DAT", 4000000);
  auto swap = Make();
  EXPECT_EQ(swap->GetFilePath(), "D:\\SWAP\\SWAPPER.DAT");
  EXPECT_EQ(swap->GetRequiredBytes(), 16777216u);
  EXPECT_EQ(swap->GetCurrentBytes(), 4000000u);
  // 16777216 required - 4000000 present = 12777216 still to grow.
  EXPECT_EQ(swap->GetReservedBytes(), 12777216u);
  EXPECT_EQ(Drive('D')->GetReservedBytes(), 12777216u);
  EXPECT_EQ(Drive('C')->GetReservedBytes(), 0u);

  // The file outgrows the memory size, so the required size follows it to 20000000 and nothing is
  // left to reserve.
  SwapFile("D:\\SWAP\\SWAPPER.DAT", 20000000);
  NotifyDriveObservers();
  EXPECT_EQ(swap->GetRequiredBytes(), 20000000u);
  EXPECT_EQ(swap->GetCurrentBytes(), 20000000u);
  EXPECT_EQ(swap->GetReservedBytes(), 0u);
  EXPECT_EQ(Drive('D')->GetReservedBytes(), 0u);

  // The required size stays at the largest size seen.
  SwapFile("D:\\SWAP\\SWAPPER.DAT", 1000000);
  NotifyDriveObservers();
  EXPECT_EQ(swap->GetRequiredBytes(), 20000000u);
  EXPECT_EQ(swap->GetReservedBytes(), 19000000u);
  EXPECT_EQ(Drive('D')->GetReservedBytes(), 19000000u);
}

// The memory is cut to whole kilobytes and then raised to the minimum. 16777716 / 1024 gives 16384
// whole kilobytes, so 16777216; 4999999 gives 4882, or 4999168 bytes, which is below the minimum
// and becomes 5000000.
TEST_F(SwapFileSpaceTest, RequiredSizeIsTheMemoryInWholeKilobytesButAtLeastFiveMillion) {
  struct {
    const char* memory;
    std::uint64_t required;
  } cases[] = {{"2097152", 5000000}, {"4999999", 5000000}, {"16777716", 16777216}, {"67108864", 67108864}};
  for (const auto& c : cases) {
    machine.Set("host", "memory", c.memory);
    // The drive list is dropped so that each round builds it afresh from the changed machine.
    ResetDrives();
    auto swap = Make();
    EXPECT_EQ(swap->GetRequiredBytes(), c.required) << c.memory;
    EXPECT_EQ(swap->GetReservedBytes(), 0u) << c.memory;
  }
}

TEST_F(SwapFileSpaceTest, TheGrowthIsReservedEvenWithoutRoom) {
  // Describes D again with only 1000000 bytes free, less than the growth needs. The available
  // bytes can then go negative, here to -11777216.
  machine.AddDrive('D', "FAT", true, 2000000000, 1000000);
  SwapPath("D:\\SWAP");
  SwapFile("D:\\SWAP\\SWAPPER.DAT", 4000000);
  auto swap = Make();
  EXPECT_EQ(swap->GetReservedBytes(), 12777216u);
  EXPECT_TRUE(Drive('D')->IsOverCommitted());
  EXPECT_EQ(Drive('D')->GetAvailableBytes(), 1000000 - 12777216);
  EXPECT_FALSE(ignoreSpaceChecks());
}

TEST_F(SwapFileSpaceTest, OtherObserversHearOfAChangeOnce) {
  SwapPath("D:\\SWAP");
  SwapFile("D:\\SWAP\\SWAPPER.DAT", 4000000);
  auto swap = Make();
  CountingObserver observer;
  SwapFile("D:\\SWAP\\SWAPPER.DAT", 8000000);
  NotifyDriveObservers();
  // Once for the call itself and once for the swap item's new reservation.
  EXPECT_EQ(observer.calls, 2);
  EXPECT_EQ(swap->GetReservedBytes(), 8777216u);
  // The file has not changed since the last call, so the reservation stays and only the call
  // itself is counted.
  NotifyDriveObservers();
  EXPECT_EQ(observer.calls, 3);
}

TEST_F(SwapFileSpaceTest, WithoutSwapPathTheFileIsInTheRootAndTheDriveIsTheBootDrive) {
  machine.WriteFile("C:\\CONFIG.SYS", "PROTSHELL=C:\\SHELL.EXE\n");
  auto swap = Make();
  EXPECT_EQ(swap->GetFilePath(), "\\SWAPPER.DAT");
  EXPECT_EQ(swap->GetDrive(), bootDriveInfo());
}

// Only the path depends on the computer object; the memory size is still found without it.
TEST_F(SwapFileSpaceTest, WithoutAMachineObjectThereIsNoSwapPath) {
  SwapPath("D:\\SWAP");
  SwapFileSpace swap(nullptr);
  EXPECT_EQ(swap.GetFilePath(), "\\SWAPPER.DAT");
  EXPECT_EQ(swap.GetDrive(), bootDriveInfo());
  EXPECT_EQ(swap.GetRequiredBytes(), 16777216u);
}

TEST_F(SwapFileSpaceTest, RootFolderNamesTheFileInTheRoot) {
  SwapPath("D:\\");
  // 16777216 - 6777216 = 10000000. The path that already ends in a backslash must not gain a
  // second one.
  SwapFile("D:\\SWAPPER.DAT", 6777216);
  auto swap = Make();
  EXPECT_EQ(swap->GetFilePath(), "D:\\SWAPPER.DAT");
  EXPECT_EQ(swap->GetReservedBytes(), 10000000u);
}

// The CD drive is not in the drive list, so the reservation moves to the boot drive. The file on
// E: is still the one measured: 16777216 - 16000000 = 777216.
TEST_F(SwapFileSpaceTest, ASwapPathOnADriveThatIsNotListedReservesOnTheBootDrive) {
  machine.AddDrive('E', "CDFS");
  SwapPath("E:\\SWAP");
  SwapFile("E:\\SWAP\\SWAPPER.DAT", 16000000);
  auto swap = Make();
  EXPECT_EQ(swap->GetDrive(), bootDriveInfo());
  EXPECT_EQ(swap->GetReservedBytes(), 777216u);
  EXPECT_EQ(bootDriveInfo()->GetReservedBytes(), 777216u);
}

TEST_F(SwapFileSpaceTest, ASwapPathWithoutADriveLetterReservesOnTheBootDrive) {
  SwapPath("\\SWAP");
  auto swap = Make();
  EXPECT_EQ(swap->GetFilePath(), "\\SWAP\\SWAPPER.DAT");
  EXPECT_EQ(swap->GetDrive(), bootDriveInfo());
}

}  // namespace
