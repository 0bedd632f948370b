/*
 * Checks the byte accounting of DriveInfo and the rules by which a DiskRequirement accepts a
 * drive, on a simulated machine. Available bytes are the free bytes less the reservations and less
 * a base reserve, and may go negative when a reservation is forced. A test sets up a drive,
 * reserves on it directly or through ReserveRequirement, and compares the figures, the cached
 * texts and the number of observer calls. ReserveRequirement raises the base reserve first, then
 * takes the requirement's size and records the drive in it; ReleaseRequirement undoes all but the
 * base reserve. CanInstallOn asks the same questions without reserving.
 */
#include "core/disk_requirement.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/drive_info.h"
#include "core/drive_list.h"
#include "drive_model_fixture.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

class DriveSpaceTest : public DriveModelTest {};

TEST_F(DriveSpaceTest, RefreshCutsTheMegabytesTowardZero) {
  // One byte below 1.5 times 1,048,576, so the text drops the fraction and reads 1 MB while the
  // byte count stays exact.
  DriveInfo* c = DriveWith('C', 1572863);
  EXPECT_EQ(c->GetFreeBytes(), 1572863);
  EXPECT_EQ(c->GetFreeText(), "1 MB");
  EXPECT_EQ(c->GetAvailableText(), "1 MB");
  EXPECT_EQ(c->GetReservedText(), "0 MB");
  EXPECT_EQ(c->GetBaseReserveText(), "0 MB");
  EXPECT_EQ(c->GetTotalBytes(), 2000000000);
  EXPECT_EQ(c->GetFileSystemName(), "QAPL");
  EXPECT_TRUE(c->IsUsable());
}

TEST_F(DriveSpaceTest, TextsChangeOnlyOnRefresh) {
  DriveInfo* c = DriveWith('C', 10 * 1048576);
  // The byte figures follow a reservation at once, but the texts are cached by Refresh: they go on
  // showing 0 and 10 MB until it runs, then 3 and 7.
  ASSERT_TRUE(c->Reserve(3 * 1048576, false));
  EXPECT_EQ(c->GetReservedText(), "0 MB");
  EXPECT_EQ(c->GetAvailableText(), "10 MB");
  EXPECT_TRUE(c->Refresh());
  EXPECT_EQ(c->GetReservedText(), "3 MB");
  EXPECT_EQ(c->GetAvailableText(), "7 MB");
  EXPECT_EQ(c->GetFreeText(), "10 MB");
}

TEST_F(DriveSpaceTest, RefreshReadsTheFreeSpaceAgainKeepingTheReservations) {
  DriveInfo* c = DriveWith('C', 10000000);
  ASSERT_TRUE(c->Reserve(4000000, false));
  // Adding the same letter again replaces the simulated drive's figures. Refresh must keep the
  // 4,000,000 reserved, so 12,000,000 free leaves 8,000,000 available.
  machine.AddDrive('C', "QAPL", true, 2000000000, 12000000);
  EXPECT_TRUE(c->Refresh());
  EXPECT_EQ(c->GetFreeBytes(), 12000000);
  EXPECT_EQ(c->GetAvailableBytes(), 8000000);
  EXPECT_EQ(c->GetTotalBytes(), 2000000000);
}

TEST_F(DriveSpaceTest, RefreshTellsWhetherBytesAreAvailable) {
  DriveInfo* c = DriveWith('C', 5000000);
  ASSERT_TRUE(c->Reserve(5000000, false));
  // The result of Refresh says whether more than zero bytes are left, not whether the drive could
  // be read. Ignoring the space checks turns it true with nothing left.
  EXPECT_FALSE(c->Refresh());
  ignoreSpaceChecks() = true;
  EXPECT_TRUE(c->Refresh());
}

TEST_F(DriveSpaceTest, AvailableBytesBeyondTheTotalCountAsNone) {
  // Free space of 5,000,000 on a drive of 1,000,000 in total is not believable, so it counts as
  // none and even one byte is refused.
  DriveInfo* c = DriveWith('C', 5000000, 1000000);
  EXPECT_EQ(c->GetAvailableBytes(), 0);
  EXPECT_FALSE(c->Reserve(1, false));
}

TEST_F(DriveSpaceTest, ReserveFailsWithoutRoomAndChangesNothing) {
  DriveInfo* c = DriveWith('C', 6000000);
  // One byte over the free space is refused whole, with no partial reservation. Taking exactly all
  // of it is allowed, and zero left is not yet over-committed.
  EXPECT_FALSE(c->Reserve(6000001, false));
  EXPECT_EQ(c->GetReservedBytes(), 0u);
  EXPECT_EQ(c->GetAvailableBytes(), 6000000);
  EXPECT_TRUE(c->Reserve(6000000, false));
  EXPECT_EQ(c->GetAvailableBytes(), 0);
  EXPECT_FALSE(c->IsOverCommitted());
}

TEST_F(DriveSpaceTest, ForcedReservationOverCommitsTheDriveAndSaysSo) {
  DriveInfo* c = DriveWith('C', 6000000);
  EXPECT_TRUE(c->Reserve(6500000, true));
  EXPECT_EQ(c->GetReservedBytes(), 6500000u);
  EXPECT_EQ(c->GetAvailableBytes(), -500000);
  EXPECT_TRUE(c->IsOverCommitted());
  EXPECT_FALSE(c->Refresh());
  // Half a megabyte short reads as a shortage, not as an empty drive.
  EXPECT_EQ(c->GetAvailableText(), "-1 MB");
  // Another 3,145,728 bytes make the shortage 3,645,728, about 3.48 MB, shown as -4. Negative
  // amounts go down to the next whole megabyte, where positive ones are cut.
  ASSERT_TRUE(c->Reserve(3 * 1048576, true));
  c->Refresh();
  EXPECT_EQ(c->GetAvailableText(), "-4 MB");
}

TEST_F(DriveSpaceTest, IgnoredSpaceChecksLetEveryReservationThrough) {
  DriveInfo* c = DriveWith('C', 1000);
  ignoreSpaceChecks() = true;
  EXPECT_TRUE(c->Reserve(5000, false));
  EXPECT_TRUE(c->RaiseBaseReserve(2000000, false));
  // The switch skips only the refusal. The amounts are still booked, so the available bytes drop
  // to -2,004,000.
  EXPECT_EQ(c->GetAvailableBytes(), 1000 - 5000 - 2000000);
}

TEST_F(DriveSpaceTest, ReleaseNeverTakesAReservationBelowZero) {
  DriveInfo* c = DriveWith('C', 10000000);
  ASSERT_TRUE(c->Reserve(3000000, false));
  c->Release(1000000);
  EXPECT_EQ(c->GetReservedBytes(), 2000000u);
  EXPECT_EQ(c->GetAvailableBytes(), 8000000);
  // Only the 2,000,000 still reserved are given back. Crediting all 5,000,000 would show
  // 13,000,000 available on a drive with 10,000,000 free.
  c->Release(5000000);
  EXPECT_EQ(c->GetReservedBytes(), 0u);
  EXPECT_EQ(c->GetAvailableBytes(), 10000000);
  c->Release(1);
  EXPECT_EQ(c->GetReservedBytes(), 0u);
  EXPECT_EQ(c->GetAvailableBytes(), 10000000);
}

TEST_F(DriveSpaceTest, ReservationsThatWouldOverflowAreRefusedEvenWhenForced) {
  DriveInfo* c = DriveWith('C', 10000000);
  constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max();
  // Forcing passes over the lack of room but not over the range check, since a wrapped sum would
  // make a huge reservation look small.
  EXPECT_FALSE(c->Reserve(kHuge, true));
  EXPECT_FALSE(c->RaiseBaseReserve(kHuge, true));
  EXPECT_EQ(c->GetReservedBytes(), 0u);
  EXPECT_EQ(c->GetBaseReserveBytes(), 0u);
  // The largest signed 64-bit value is the most that can be reserved, because the available bytes
  // are signed. One byte more is refused, and the available figure stays negative instead of
  // wrapping.
  ASSERT_TRUE(c->Reserve(static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()), true));
  EXPECT_FALSE(c->Reserve(1, true));
  EXPECT_LT(c->GetAvailableBytes(), 0);
}

TEST_F(DriveSpaceTest, BaseReserveRisesByTheExcessOnlyAndNeverFalls) {
  DriveInfo* c = DriveWith('C', 10000000);
  // Counts notifications: raising the base reserve directly sends none, whether it succeeds, fails
  // or is forced.
  CountingObserver observer;
  EXPECT_TRUE(c->RaiseBaseReserve(2000000, false));
  EXPECT_EQ(c->GetBaseReserveBytes(), 2000000u);
  EXPECT_EQ(c->GetAvailableBytes(), 8000000);
  EXPECT_TRUE(c->RaiseBaseReserve(1000000, false));
  EXPECT_EQ(c->GetBaseReserveBytes(), 2000000u);
  // 9,000,000 needs 7,000,000 more of the 8,000,000 available.
  EXPECT_TRUE(c->RaiseBaseReserve(9000000, false));
  EXPECT_EQ(c->GetAvailableBytes(), 1000000);
  // The reserve stands at 9,000,000, so this needs 1,000,001 more and only 1,000,000 is available.
  // Forced, the same call leaves -1.
  EXPECT_FALSE(c->RaiseBaseReserve(10000001, false));
  EXPECT_EQ(c->GetBaseReserveBytes(), 9000000u);
  EXPECT_TRUE(c->RaiseBaseReserve(10000001, true));
  EXPECT_EQ(c->GetAvailableBytes(), -1);
  EXPECT_EQ(observer.calls, 0);
}

TEST_F(DriveSpaceTest, RequirementTooLargeAfterTheBaseReserveFailsAndKeepsTheReserve) {
  // The base reserve takes 2,000,000 first, leaving 4,000,000 for a requirement of 5,000,000. The
  // failure does not roll that reserve back.
  DriveInfo* c = DriveWith('C', 6000000);
  CountingObserver observer;
  DiskRequirement requirement(5000000, "");
  EXPECT_FALSE(c->ReserveRequirement(requirement, false));
  EXPECT_EQ(c->GetBaseReserveBytes(), 2000000u);
  EXPECT_EQ(c->GetReservedBytes(), 0u);
  EXPECT_EQ(c->GetAvailableBytes(), 4000000);
  EXPECT_EQ(requirement.GetChosenDrive(), nullptr);
  EXPECT_EQ(observer.calls, 0);
  // Notifications put off during the call must be let through again on the failing path too, or
  // later changes would go untold.
  EXPECT_EQ(notificationDeferCount(), 0);
}

TEST_F(DriveSpaceTest, RequirementThatFitsIsReservedAndToldOnce) {
  // Exactly the 5,000,000 of the requirement plus the 2,000,000 of the base reserve. Both are
  // booked, yet observers hear of it once.
  DriveInfo* c = DriveWith('C', 7000000);
  CountingObserver observer;
  DiskRequirement requirement(5000000, "");
  EXPECT_TRUE(c->ReserveRequirement(requirement, false));
  EXPECT_EQ(c->GetAvailableBytes(), 0);
  EXPECT_EQ(c->GetReservedBytes(), 5000000u);
  EXPECT_EQ(requirement.GetChosenDrive(), c);
  EXPECT_EQ(observer.calls, 1);
}

TEST_F(DriveSpaceTest, BaseReserveFailureStopsTheRequirement) {
  DriveInfo* c = DriveWith('C', 1000000);
  // Even a requirement of no bytes needs the base reserve, which 1,000,000 free bytes cannot hold
  // unless it is forced.
  DiskRequirement requirement(0, "");
  EXPECT_FALSE(c->ReserveRequirement(requirement, false));
  EXPECT_EQ(c->GetBaseReserveBytes(), 0u);
  EXPECT_TRUE(c->ReserveRequirement(requirement, true));
  EXPECT_EQ(c->GetBaseReserveBytes(), 2000000u);
  EXPECT_EQ(requirement.GetChosenDrive(), c);
}

TEST_F(DriveSpaceTest, ReleasingARequirementClearsItsDriveOnlyOnThatDrive) {
  machine.AddDrive('D', "FAT", true, 100000000, 50000000);
  DriveInfo* c = DriveWith('C', 50000000);
  DriveInfo* d = allDrives()->FindByLetter('D');
  DiskRequirement requirement(5000000, "");
  ASSERT_TRUE(c->ReserveRequirement(requirement, false));
  // D does not hold this requirement, so the call must change neither D's reservation nor the
  // drive recorded in the requirement.
  d->ReleaseRequirement(requirement);
  EXPECT_EQ(requirement.GetChosenDrive(), c);
  EXPECT_EQ(d->GetReservedBytes(), 0u);
  // Created only now, so that it counts the release and not the reservation before it.
  CountingObserver observer;
  c->ReleaseRequirement(requirement);
  EXPECT_EQ(requirement.GetChosenDrive(), nullptr);
  EXPECT_EQ(c->GetReservedBytes(), 0u);
  EXPECT_EQ(c->GetBaseReserveBytes(), 2000000u);
  EXPECT_EQ(c->GetAvailableBytes(), 48000000);
  EXPECT_EQ(observer.calls, 1);
}

TEST_F(DriveSpaceTest, SizeNeverWrapsAndNeverFallsBelowZero) {
  DiskRequirement requirement(1000, "");
  requirement.ReduceSize(400);
  EXPECT_EQ(requirement.GetSize(), 600u);
  // One more than the 600 left: the size stops at zero, and an addition past the 64-bit range
  // stops at the maximum. Wrapping would turn a huge requirement into one that fits.
  requirement.ReduceSize(601);
  EXPECT_EQ(requirement.GetSize(), 0u);
  requirement.AddSize(250);
  EXPECT_EQ(requirement.GetSize(), 250u);
  requirement.AddSize(std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(requirement.GetSize(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_FALSE(requirement.CanInstallOn(bootDriveInfo()));
}

TEST_F(DriveSpaceTest, ConstructedRequirementHasNoChosenDrive) {
  DiskRequirement requirement(5, "\\A;\\B");
  EXPECT_EQ(requirement.GetSize(), 5u);
  EXPECT_EQ(requirement.GetExtra(), 0u);
  EXPECT_EQ(requirement.GetKind(), DiskRequirement::kNoDirectories);
  EXPECT_EQ(requirement.GetFixedDrive(), nullptr);
  EXPECT_EQ(requirement.GetChosenDrive(), nullptr);
  EXPECT_EQ(requirement.GetDirectories(), "\\A;\\B");
}

// Which drives a kind-4 requirement naming \A and \B accepts, by what the drive holds.
struct DirectoryCase {
  const char* name;
  const char* list;
  // Paths below C:, each with its leading backslash, because the test puts "C:" straight before
  // them.
  std::vector<const char*> present;
  bool accepted;
};

class DirectoryRule : public DriveModelTest, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(DirectoryRule, RefusesADriveHoldingAnyListedDirectory) {
  const DirectoryCase& c = GetParam();
  // Ample room for the 1,000,000 bytes, so that only the directories decide the outcome.
  DriveInfo* c_drive = DriveWith('C', 50000000);
  for (const char* directory : c.present) machine.MakeDirectory(std::string("C:") + directory);
  DiskRequirement requirement(1000000, c.list);
  EXPECT_EQ(requirement.CanInstallOn(c_drive), c.accepted);
}

// An element without a leading backslash is looked up in the root, so AB matches \AB. A list of a
// single character names nothing, which is why A is accepted although \A exists. A nested element
// counts only when its whole path exists.
INSTANTIATE_TEST_SUITE_P(
    Lists, DirectoryRule,
    ::testing::Values(DirectoryCase{"OnlyBPresent", "\\A;\\B", {"\\B"}, false},
                      DirectoryCase{"OnlyAPresent", "\\A;\\B", {"\\A"}, false},
                      DirectoryCase{"NeitherPresent", "\\A;\\B", {"\\C"}, true},
                      DirectoryCase{"CaseIgnored", "\\muglib;", {"\\MUGLIB"}, false},
                      DirectoryCase{"WithoutLeadingBackslash", "AB", {"\\AB"}, false},
                      DirectoryCase{"NestedDirectory", "\\A\\SUB", {"\\A\\SUB"}, false},
                      DirectoryCase{"OnlyTheParentPresent", "\\A\\SUB", {"\\A"}, true},
                      DirectoryCase{"EmptyList", "", {"\\A"}, true},
                      DirectoryCase{"BlankList", "   ", {"\\A"}, true},
                      DirectoryCase{"OneCharacterList", "A", {"\\A"}, true},
                      DirectoryCase{"EmptyElementsNameNothing", ";;\\;", {"\\A"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveSpaceTest, AFileOfTheListedNameIsNoDirectory) {
  DriveInfo* c = DriveWith('C', 50000000);
  // The name matches the first element, but only a directory refuses the drive.
  machine.WriteFile("C:\\A", "not a directory");
  DiskRequirement requirement(1000000, "\\A;\\B");
  EXPECT_TRUE(requirement.CanInstallOn(c));
}

TEST_F(DriveSpaceTest, DirectoryTestEndsTheCallersListWithASeparator) {
  DriveInfo* c = DriveWith('C', 50000000);
  std::string list = " \\A;\\B ";
  // The list is passed by reference and rewritten: outer blanks go and a closing semicolon is
  // added. A second call must find it already in that form and add nothing.
  EXPECT_FALSE(c->ContainsAnyDirectory(list));
  EXPECT_EQ(list, "\\A;\\B;");
  EXPECT_FALSE(c->ContainsAnyDirectory(list));
  EXPECT_EQ(list, "\\A;\\B;");
  machine.MakeDirectory("C:\\B");
  EXPECT_TRUE(c->ContainsAnyDirectory(list));
  DiskRequirement requirement(1, "\\X");
  // Called for its effect on the requirement's own list, which is handed to the directory test and
  // gets the semicolon too.
  requirement.CanInstallOn(c);
  EXPECT_EQ(requirement.GetDirectories(), "\\X;");
}

TEST_F(DriveSpaceTest, FixedRequirementGoesOnlyOnItsDrive) {
  machine.AddDrive('D', "FAT", true, 100000000, 50000000);
  DriveInfo* c = DriveWith('C', 50000000);
  DriveInfo* d = allDrives()->FindByLetter('D');
  machine.MakeDirectory("C:\\A");
  DiskRequirement requirement(1000000, "\\A");
  // Changes the kind as well as the drive. The kind it had before would be refused here because of
  // C:\A.
  requirement.FixOn(c);
  EXPECT_EQ(requirement.GetKind(), DiskRequirement::kFixedDrive);
  EXPECT_EQ(requirement.GetFixedDrive(), c);
  // Installed there, its own directory does not keep it away.
  EXPECT_TRUE(requirement.CanInstallOn(c));
  EXPECT_FALSE(requirement.CanInstallOn(d));
  // A fixed requirement without a drive matches none, even with a size of zero.
  DiskRequirement nowhere(0, "", 0, DiskRequirement::kFixedDrive, nullptr);
  EXPECT_FALSE(nowhere.CanInstallOn(c));
}

TEST_F(DriveSpaceTest, OtherKindsGoOnNoDrive) {
  DriveInfo* c = DriveWith('C', 50000000);
  // With no bytes needed, the checks off and C given as the fixed drive, nothing but the kind can
  // cause the refusal.
  ignoreSpaceChecks() = true;
  for (std::uint8_t kind : {0, 2, 3, 5, 255}) {
    DiskRequirement requirement(0, "", 0, kind, c);
    EXPECT_FALSE(requirement.CanInstallOn(c)) << int(kind);
  }
  DiskRequirement any(0, "");
  EXPECT_FALSE(any.CanInstallOn(nullptr));
}

TEST_F(DriveSpaceTest, TheDriveHoldingTheReservationAlwaysFits) {
  DriveInfo* c = DriveWith('C', 7000000);
  DiskRequirement requirement(5000000, "");
  ASSERT_TRUE(c->ReserveRequirement(requirement, false));
  EXPECT_EQ(c->GetAvailableBytes(), 0);
  // Its bytes are already booked on this drive, so it fits with none left; asking for room again
  // would count it twice. Another requirement of the same size gets no such allowance.
  EXPECT_TRUE(requirement.CanInstallOn(c));
  DiskRequirement other(5000000, "");
  EXPECT_FALSE(other.CanInstallOn(c));
  ignoreSpaceChecks() = true;
  EXPECT_TRUE(other.CanInstallOn(c));
}

TEST_F(DriveSpaceTest, RoomIsTheAvailableBytesAndExtraMayUseTheBaseReserve) {
  DriveInfo* c = DriveWith('C', 10000000);
  ASSERT_TRUE(c->RaiseBaseReserve(2000000, false));  // 8,000,000 available
  EXPECT_TRUE(DiskRequirement(8000000, "").CanInstallOn(c));
  EXPECT_FALSE(DiskRequirement(8000001, "").CanInstallOn(c));
  // Two limits apply: the size alone must fit the 8,000,000 available, and size plus extra must
  // fit the 10,000,000 that include the base reserve. Here 7,000,000 and 3,000,000 just reach the
  // second; one byte more is refused.
  EXPECT_TRUE(DiskRequirement(7000000, "", 3000000).CanInstallOn(c));
  EXPECT_FALSE(DiskRequirement(7000000, "", 3000001).CanInstallOn(c));
  EXPECT_FALSE(DiskRequirement(0, "", std::numeric_limits<std::uint64_t>::max()).CanInstallOn(c));
  ASSERT_TRUE(c->Reserve(9000000, true));  // over-committed
  // With -1,000,000 available, even a size of zero is refused. The comparison has to respect the
  // sign, as a negative figure read as unsigned would look like plenty of room.
  EXPECT_FALSE(DiskRequirement(0, "").CanInstallOn(c));
}

}  // namespace
