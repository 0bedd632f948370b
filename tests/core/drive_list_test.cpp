/*
 * Builds drive lists from a simulated machine and checks which drives they hold, in which order,
 * and which one a search for room returns. A test first gives the machine its drives; the first
 * call of allDrives() reads them, and the list then stays as it is until ResetDrives(). Later
 * changes to the machine are therefore seen only after a reset or, for the figures of a drive
 * already listed, after RefreshAllDrives(). The searches also obey the ignoreSpaceChecks() switch,
 * which the fixture turns off around each test.
 */
#include "core/drive_list.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "core/disk_requirement.h"
#include "core/drive_info.h"
#include "drive_model_fixture.h"
#include "platform/files.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// Spells the list as one string, so that a single comparison checks both the members and their
// order; positions count from 1, and an empty list gives an empty string.
std::string Letters(const DriveList& list) {
  std::string letters;
  for (int position = 1; position <= list.GetCount(); ++position) letters += list.GetAt(position)->GetLetter();
  return letters;
}

class DriveListTest : public DriveModelTest {};

TEST_F(DriveListTest, KeepsBootAndLocalProductDrivesButNoCdOrNetworkDrive) {
  // C: is not added here, since the machine already has it as its boot drive.
  machine.AddDrive('D', "FAT");
  machine.AddDrive('E', "CDFS");
  machine.AddDrive('F', "LAN", false);
  EXPECT_EQ(Letters(*allDrives()), "CD");
  EXPECT_EQ(bootDriveInfo(), allDrives()->GetAt(1));
  EXPECT_EQ(bootDriveInfo()->GetLetter(), 'C');
}

struct ListCase {
  const char* name;
  char boot;
  std::vector<std::tuple<char, const char*, bool>> drives;  // letter, file system, local
  const char* expected;
};

class DriveListCases : public DriveModelTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(DriveListCases, ListsTheBootDriveFirstThenUsableDrivesInLetterOrder) {
  const ListCase& c = GetParam();
  for (const auto& [letter, fileSystem, local] : c.drives) machine.AddDrive(letter, fileSystem, local);
  machine.Set("host", "boot", std::string(1, c.boot));
  EXPECT_EQ(Letters(*allDrives()), c.expected);
  ASSERT_NE(bootDriveInfo(), nullptr);
  EXPECT_EQ(bootDriveInfo()->GetLetter(), c.boot);
}

// In the first case E: is CDFS, which would otherwise keep it out, but as the boot drive it heads
// the list; the machine's own C: and the added D: follow, which gives "ECD".
INSTANTIATE_TEST_SUITE_P(
    Machines, DriveListCases,
    ::testing::Values(
        ListCase{"BootDriveOfAnyFileSystem", 'E', {{'D', "WEX", true}, {'E', "CDFS", true}}, "ECD"},
        ListCase{"BootDriveNotC", 'D', {{'D', "FAT", true}, {'G', "QAPL", true}}, "DCG"},
        ListCase{"FloppiesNeverListed", 'C', {{'A', "FAT", true}, {'B', "FAT", true}, {'Z', "FAT", true}}, "CZ"},
        ListCase{"FileSystemNamesIgnoreCase", 'C', {{'D', "fat", true}, {'E', "Wex", true}}, "CDE"},
        ListCase{"RemoteQaplIsNotLocal", 'C', {{'D', "QAPL", false}}, "C"},
        ListCase{"OtherFileSystemsLeftOut", 'C', {{'D', "NTFS", true}, {'E', "QAPL", true}}, "CE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveListTest, DriveWithoutMediumIsUnknownAndLeftOut) {
  machine.AddDrive('D', "FAT");
  machine.SetNoMedium('D');
  EXPECT_EQ(Letters(*allDrives()), "C");
  // Made straight from the letter, because the list holds no D: that could be asked.
  DriveInfo drive('D');
  EXPECT_EQ(drive.GetFileSystemName(), "UNKNOWN");
  EXPECT_FALSE(drive.IsUsable());
}

TEST_F(DriveListTest, ErrorPopUpsComeBackAsTheyWereAfterTheBuild) {
  machine.AddDrive('D', "FAT");
  platform::EnableHardErrors(true);
  allDrives();
  EXPECT_TRUE(platform::HardErrorsEnabled());
  // Without this reset the next allDrives() would hand back the list already built, and the second
  // half would show nothing about a build.
  ResetDrives();
  platform::EnableHardErrors(false);
  allDrives();
  EXPECT_FALSE(platform::HardErrorsEnabled());
  // The fixture's ResetModel() does not touch this setting, so the test turns it on again itself.
  platform::EnableHardErrors(true);
}

TEST_F(DriveListTest, SpaceChecksComeBackAsTheyWereAfterAStepThatIgnoredThem) {
  for (bool before : {false, true}) {
    ignoreSpaceChecks() = before;
    try {
      // The exception destroys this object on its way out of the try block, so the old value is
      // back before the handler runs.
      SpaceChecksIgnored anyRoom;
      EXPECT_TRUE(ignoreSpaceChecks());
      throw std::runtime_error("the step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ignoreSpaceChecks(), before);
  }
}

TEST_F(DriveListTest, IsBuiltOnceUntilReset) {
  DriveList* first = allDrives();
  machine.AddDrive('D', "FAT");
  EXPECT_EQ(allDrives(), first);
  EXPECT_EQ(Letters(*allDrives()), "C");
  ResetDrives();
  EXPECT_EQ(Letters(*allDrives()), "CD");
}

// GetAt() counts from 1 and GetItem() from 0, so GetAt(2) and GetItem(1) both give D:. One step
// outside either range gives null.
TEST_F(DriveListTest, PositionsAndIndexesOutsideTheListGiveNoDrive) {
  machine.AddDrive('D', "FAT");
  DriveList* list = allDrives();
  EXPECT_EQ(list->GetAt(0), nullptr);
  EXPECT_EQ(list->GetAt(1)->GetLetter(), 'C');
  EXPECT_EQ(list->GetAt(2)->GetLetter(), 'D');
  EXPECT_EQ(list->GetAt(3), nullptr);
  EXPECT_EQ(list->GetItem(-1), nullptr);
  EXPECT_EQ(list->GetItem(0)->GetLetter(), 'C');
  EXPECT_EQ(list->GetItem(1)->GetLetter(), 'D');
  EXPECT_EQ(list->GetItem(2), nullptr);
}

// Unlike GetDriveWithSpace(), which takes 'd' for D:, this lookup does not fold case.
TEST_F(DriveListTest, FindByLetterMatchesTheExactCharacter) {
  DriveList* list = allDrives();
  EXPECT_EQ(list->FindByLetter('C'), bootDriveInfo());
  EXPECT_EQ(list->FindByLetter('c'), nullptr);
  EXPECT_EQ(list->FindByLetter('D'), nullptr);
}

TEST_F(DriveListTest, HoldsNoMoreThanTwentySixDrives) {
  DriveList list;
  DriveInfo* boot = bootDriveInfo();
  // The same drive is added 30 times: duplicates are kept, and additions after the 26th are
  // dropped.
  for (int i = 0; i < 30; ++i) list.Add(boot);
  list.Add(nullptr);
  EXPECT_EQ(list.GetCount(), DriveList::kCapacity);
  EXPECT_EQ(list.GetAt(26), boot);
  EXPECT_EQ(list.GetAt(27), nullptr);
}

TEST_F(DriveListTest, GetDriveWithSpaceTakesListedDrivesWithRoom) {
  machine.AddDrive('D', "FAT", true, 100000000, 5000000);
  machine.AddDrive('E', "CDFS");
  DriveInfo* d = allDrives()->FindByLetter('D');
  ASSERT_NE(d, nullptr);
  // A need equal to the free bytes still fits; one byte more does not.
  EXPECT_EQ(GetDriveWithSpace('D', 5000000), d);
  EXPECT_EQ(GetDriveWithSpace('D', 5000001), nullptr);
  // A letter read from a file names its drive in either case; anything else names none.
  EXPECT_EQ(GetDriveWithSpace('d', 0), d);
  EXPECT_EQ(GetDriveWithSpace('\\', 0), nullptr);
  EXPECT_EQ(GetDriveWithSpace('\0', 0), nullptr);
  EXPECT_EQ(GetDriveWithSpace('E', 0), nullptr);
  EXPECT_EQ(GetDriveWithSpace('Q', 0), nullptr);
  // The switch lifts the comparison of sizes but not the need to be listed: D: now takes 999999999
  // bytes, while the CDFS drive E: is still refused.
  ignoreSpaceChecks() = true;
  EXPECT_EQ(GetDriveWithSpace('D', 999999999), d);
  EXPECT_EQ(GetDriveWithSpace('E', 0), nullptr);
}

TEST_F(DriveListTest, AnOverCommittedDriveHasNoRoomEvenForNothing) {
  DriveInfo* c = DriveWith('C', 1000000);
  // With true as its second argument the reservation succeeds although it is three times what is
  // free. The drive is then overdrawn, so even a need of 0 bytes finds no room on it.
  ASSERT_TRUE(c->Reserve(3000000, true));
  EXPECT_EQ(GetDriveWithSpace('C', 0), nullptr);
  EXPECT_EQ(GetBootDriveWithSpace(0), nullptr);
  EXPECT_EQ(FindDriveWithSpace(0), nullptr);
  ignoreSpaceChecks() = true;
  EXPECT_EQ(GetDriveWithSpace('C', 0), c);
  EXPECT_EQ(GetBootDriveWithSpace(0), c);
}

TEST_F(DriveListTest, BootDriveWithSpace) {
  DriveInfo* c = DriveWith('C', 8000000);
  EXPECT_EQ(GetBootDriveWithSpace(8000000), c);
  EXPECT_EQ(GetBootDriveWithSpace(8000001), nullptr);
  ignoreSpaceChecks() = true;
  EXPECT_EQ(GetBootDriveWithSpace(8000001), c);
}

TEST_F(DriveListTest, SearchesForSpaceWalkTheListInOrder) {
  machine.AddDrive('C', "QAPL", true, 100000000, 1000000);
  machine.AddDrive('D', "FAT", true, 100000000, 30000000);
  machine.AddDrive('E', "QAPL", true, 100000000, 50000000);
  EXPECT_EQ(Letters(*FindDrivesWithSpace(20000000)), "DE");
  EXPECT_EQ(Letters(*FindDrivesWithSpace(40000000)), "E");
  // A search for several drives that finds none gives an empty list, whereas the search for one
  // drive gives null.
  EXPECT_EQ(Letters(*FindDrivesWithSpace(60000000)), "");
  EXPECT_EQ(FindDriveWithSpace(20000000)->GetLetter(), 'D');
  EXPECT_EQ(FindDriveWithSpace(60000000), nullptr);
  ignoreSpaceChecks() = true;
  EXPECT_EQ(Letters(*FindDrivesWithSpace(60000000)), "CDE");
  EXPECT_EQ(FindDriveWithSpace(60000000)->GetLetter(), 'C');
}

TEST_F(DriveListTest, SearchesForARequirementFollowItsRule) {
  machine.AddDrive('C', "QAPL", true, 100000000, 1000000);
  machine.AddDrive('D', "FAT", true, 100000000, 30000000);
  machine.AddDrive('E', "QAPL", true, 100000000, 50000000);
  machine.MakeDirectory("E:\\MUGLIB");
  DiskRequirement requirement(10000000, "\\MUGLIB");
  // C: is too small, and E: has the most room but already holds the \MUGLIB directory, so D: alone
  // is left.
  EXPECT_EQ(Letters(*FindDrivesForRequirement(&requirement)), "D");
  EXPECT_EQ(FindDriveForRequirement(&requirement)->GetLetter(), 'D');
  DiskRequirement tooLarge(40000000, "");
  EXPECT_EQ(Letters(*FindDrivesForRequirement(&tooLarge)), "E");
  DiskRequirement huge(90000000, "");
  EXPECT_EQ(FindDriveForRequirement(&huge), nullptr);
  EXPECT_EQ(FindDrivesForRequirement(nullptr)->GetCount(), 0);
  EXPECT_EQ(FindDriveForRequirement(nullptr), nullptr);
}

TEST_F(DriveListTest, HasFatDriveLooksAtTheListedDrivesOnly) {
  machine.AddDrive('D', "QAPL");
  EXPECT_FALSE(HasFatDrive());
  ResetDrives();
  // A FAT drive that is not local stays off the list and so does not count; the local F: added
  // below does.
  machine.AddDrive('E', "FAT", false);
  EXPECT_FALSE(HasFatDrive());
  ResetDrives();
  machine.AddDrive('F', "FAT");
  EXPECT_TRUE(HasFatDrive());
}

TEST_F(DriveListTest, WriteDriveLetterWritesTheLetterAndColonOrNone) {
  std::ostringstream out;
  // The call returns its stream, so the inner one writes "C:", the blank follows, and the outer
  // one writes "NONE" for the null drive.
  WriteDriveLetter(WriteDriveLetter(out << "QD_Drive=", bootDriveInfo()) << " ", nullptr);
  EXPECT_EQ(out.str(), "QD_Drive=C: NONE");
}

TEST_F(DriveListTest, RefreshAllDrivesRefreshesEveryDriveAndTellsWhetherAllHaveRoom) {
  machine.AddDrive('C', "QAPL", true, 100000000, 3000000);
  machine.AddDrive('D', "FAT", true, 100000000, 30000000);
  DriveInfo* c = allDrives()->GetAt(1);
  DriveInfo* d = allDrives()->GetAt(2);
  EXPECT_TRUE(RefreshAllDrives());
  // This takes all 3000000 free bytes of C:, and a drive with nothing left already makes
  // RefreshAllDrives() return false.
  ASSERT_TRUE(c->Reserve(3000000, false));
  // Replaces the figures of D: beneath the list already built; the pointer d stays valid and shows
  // the new figure after the refresh, without a reset.
  machine.AddDrive('D', "FAT", true, 100000000, 20000000);
  EXPECT_FALSE(RefreshAllDrives());
  // D: comes after the drive without room and is refreshed all the same.
  EXPECT_EQ(d->GetFreeBytes(), 20000000);
  EXPECT_EQ(c->GetAvailableText(), "0 MB");
}

}  // namespace
