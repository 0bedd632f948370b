/*
 * Checks what the configuration takes from files and directories found on the machine. Lines of a
 * usage file reserve space per drive, a CONFIG.SYS statement gives the backup product's directory,
 * and a print directory makes the print product installed on that drive. Files and barred
 * directories are set up before MakeConfig, and the results are read as reserved bytes, directory
 * text, or drive and selection state. The last test covers a product that accepts a drive in spite
 * of barred directories.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/config_object.h"
#include "core/disk_requirement.h"
#include "products/base_system_product.h"
#include "products/bowk_product.h"
#include "products/extra_product_a.h"
#include "products/gxt_product.h"
#include "tests/products/service_product_fixture.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

using BackupPrintDetectedTest = ServiceProductTest;

// --- The base system's own usage ------------------------------------------------------------

constexpr const char* kUsageFile = "C:\\MUR\\INSTALL\\MURUSAGE.TXT";

struct UsageCase {
  const char* name;
  // An engaged value with empty text would still write a file, so "no file" needs the separate
  // state.
  std::optional<std::string> content;  // none: no file
  std::uint64_t reservedC, reservedD;
};

class BaseSystemUsageTest : public ServiceProductTest, public ::testing::WithParamInterface<UsageCase> {};

// A line counts when it has exactly three words: any name, a drive and a number of bytes. Lines
// are judged one by one, so a bad or oversized one does not stop the next: 400000000 does not fit
// on D:, yet the 30 after it is reserved. In "LinesAddUp" C: gets 100 + 300 = 400.
const UsageCase kUsageCases[] = {
    {"ThreeWordsReserveOnTheNamedDrive", "BASE D:\\ 500\n", 0, 500},
    {"TwoWordsAreSkipped", "BASE D:\\\n", 0, 0},
    {"FourWordsAreSkipped", "BASE D:\\ 500 MORE\n", 0, 0},
    {"BlanksAroundAndASmallLetter", "  \tBASE   d:\\   700  \r\n", 0, 700},
    {"AnUnlistedDriveReservesNothing", "BASE Q:\\ 500\n", 0, 0},
    {"ADigitNamesNoDrive", "BASE 1:\\ 500\n", 0, 0},
    {"TheLeadingDigitsCount", "BASE D:\\ 12abc\n", 0, 12},
    {"ANumberTooLargeIsNoNumber", "BASE D:\\ 99999999999999999999999\n", 0, 0},
    {"AReservationThatDoesNotFitIsLeftOut", "BASE D:\\ 400000000\nMORE D:\\ 30\n", 0, 30},
    {"LinesAddUp", "A C:\\ 100\r\nB D:\\ 200\r\nC C:\\ 300\r\n", 400, 200},
    {"ALastLineWithoutLineEndCounts", "A C:\\ 100\nB D:\\ 200", 100, 200},
    {"NoFile", std::nullopt, 0, 0},
};

TEST_P(BaseSystemUsageTest, EachThreeWordLineReservesItsBytes) {
  const UsageCase& c = GetParam();
  // The file must exist before MakeConfig, because the reservations are expected as soon as the
  // configuration is built.
  if (c.content) machine.WriteFile(kUsageFile, *c.content);
  MakeConfig();
  EXPECT_EQ(Reserved('C'), c.reservedC);
  EXPECT_EQ(Reserved('D'), c.reservedD);
  // The base system itself needs nothing and is not placed by it.
  EXPECT_FALSE(config->baseSystemProduct->IsPlaced());
}

INSTANTIATE_TEST_SUITE_P(Files, BaseSystemUsageTest, ::testing::ValuesIn(kUsageCases),
                         [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST_F(BackupPrintDetectedTest, TheUsageReservationStaysThroughTheDefaultSelection) {
  machine.WriteFile(kUsageFile, "BASE D:\\ 5000\n");
  MakeConfig();
  config->SelectDefaultProducts(true);
  // The second run would expose a usage reservation that is dropped or added again when products
  // are placed anew.
  config->SelectDefaultProducts(true);
  std::uint64_t placed = 0;
  for (ProductBase* product : productRegistry()) {
    // The placement test comes first, so the drive letter is asked of placed products alone.
    if (product->IsPlaced() && Letter(product->GetTargetDrive()) == 'D') placed += product->GetRequirement()->GetSize();
  }
  // What the placed products do not explain must be exactly the 5000 bytes of the usage line.
  EXPECT_EQ(Reserved('D'), placed + 5000);
}

// --- The backup product's directory -----------------------------------------------------------

struct BootProgramCase {
  const char* name;
  const char* statement;
  // Upper case and without a closing backslash, so the root of C: is "C:"; empty when no directory
  // can be told.
  const char* directory;
};

class BackupDirectoryTest : public ServiceProductTest, public ::testing::WithParamInterface<BootProgramCase> {};

// The directory starts at the letter before the nearest colon ahead of the program name and ends
// before the backslash in front of that name. In "E:\X\Y:\BOWK\BOWKBOOT.EXE" the nearest colon
// follows Y, which gives "Y:\BOWK". With "D:BOWKBOOT.EXE" no backslash stands between the two, and
// the result is empty.
const BootProgramCase kBootPrograms[] = {
    {"ADirectoryOfADrive", "RUN=D:\\BOWK\\BOWKBOOT.EXE /S", "D:\\BOWK"},
    {"SmallLettersAreTheSameName", "run=d:\\bowk\\bin\\bowkboot.exe", "D:\\BOWK\\BIN"},
    {"TheRootOfADrive", "CALL=C:\\BOWKBOOT.EXE", "C:"},
    {"ThePathElementThatNamesIt", "SET PATH=C:\\MUR;E:\\BOWK\\BOWKBOOT.EXE;", "E:\\BOWK"},
    {"TheNearestColonBeforeIt", "DEVICE=E:\\X\\Y:\\BOWK\\BOWKBOOT.EXE", "Y:\\BOWK"},
    {"NoDriveNoDirectory", "RUN=\\BOWK\\BOWKBOOT.EXE", ""},
    {"NoLetterBeforeTheColon", "RUN=:\\BOWK\\BOWKBOOT.EXE", ""},
    {"AColonRightBeforeTheNameIsNotSeen", "RUN=D:BOWKBOOT.EXE", ""},
    {"ARemarkIsNoStatement", "REM RUN=D:\\BOWK\\BOWKBOOT.EXE", ""},
    {"NoStatement", "RUN=D:\\BOWK\\OTHER.EXE", ""},
};

TEST_P(BackupDirectoryTest, TheBootProgramsDirectoryComesFromConfigSys) {
  const BootProgramCase& c = GetParam();
  // The neighbouring lines name drives too, so the statement has to be found by its program name
  // and not by its place.
  WriteConfigSys(machine, {"LIBPATH=.;C:\\MUR\\DLL;", c.statement, "PROTSHELL=C:\\MUR\\PMSHELL.EXE"});
  MakeConfig();
  // A value left from before shows that the result is overwritten even when nothing is found.
  std::string directory = "stale";
  config->bowkProduct->GetInstalledDirectory(directory);
  EXPECT_EQ(directory, c.directory);
}

INSTANTIATE_TEST_SUITE_P(Statements, BackupDirectoryTest, ::testing::ValuesIn(kBootPrograms),
                         [](const ::testing::TestParamInfo<BootProgramCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(BootProgramDirectoryTest, NothingIsReadBeforeTheStartOfTheStatement) {
  EXPECT_EQ(BootProgramDirectory("BOWKBOOT.EXE"), "");
  EXPECT_EQ(BootProgramDirectory(":BOWKBOOT.EXE"), "");
  // Here the colon is the first character, so looking for a drive letter before it would leave the
  // string.
  EXPECT_EQ(BootProgramDirectory(":\\BOWKBOOT.EXE"), "");
  EXPECT_EQ(BootProgramDirectory("D:\\BOWKBOOT.EXE"), "D:");
  EXPECT_EQ(BootProgramDirectory("1:\\BOWKBOOT.EXE"), "");
  EXPECT_EQ(BootProgramDirectory(""), "");
}

TEST_F(BackupPrintDetectedTest, WithoutConfigSysTheBackupHasNoDirectory) {
  MakeConfig();
  std::string directory = "stale";
  config->bowkProduct->GetInstalledDirectory(directory);
  EXPECT_EQ(directory, "");
}

// --- The print product found by its directory ---------------------------------------------------

TEST_F(BackupPrintDetectedTest, APrintDirectoryMakesThePrintProductInstalledThere) {
  MakeConfig();
  GxtProduct* print = config->gxtProduct;
  print->MarkInstalledAt("D:\\GXT2");
  EXPECT_TRUE(print->IsInstalled());
  EXPECT_EQ(print->GetInstalledLevel(), "2.00");
  EXPECT_EQ(Letter(print->GetTargetDrive()), 'D');
  EXPECT_EQ(print->GetDriveText(), "D:");
  // The drive is now fixed, which is why SetGxtDrive('C') further down changes nothing.
  EXPECT_EQ(print->GetRequirement()->GetKind(), DiskRequirement::kFixedDrive);
  EXPECT_EQ(print->GetRequirement()->GetFixedDrive(), Drive('D'));
  EXPECT_EQ(print->GetRequiredBytes(), GxtProduct::kRequiredBytes);
  // Its directory tells no more than "2.00", below the CD's "2.00.0": the default selection
  // takes it, on its own drive only.
  print->ApplyDefaultSelection(false);
  EXPECT_TRUE(config->IsGxtSelected());
  EXPECT_EQ(config->GetGxtDrive(), 'D');
  config->SetGxtDrive('C');
  EXPECT_EQ(config->GetGxtDrive(), 'D');
  EXPECT_EQ(Reserved('D'), GxtProduct::kRequiredBytes);
}

// The directory that shows the print product installed is one its usual rule keeps off.
TEST_F(BackupPrintDetectedTest, APrintProductStandsOnTheDriveOfItsOwnDirectory) {
  // The directory has to exist on the machine for the usual rule to bar D:.
  machine.MakeDirectory("D:\\GXT2");
  MakeConfig();
  config->gxtProduct->MarkInstalledAt("D:\\GXT2");
  EXPECT_EQ(Letter(config->gxtProduct->GetTargetDrive()), 'D');
  EXPECT_EQ(config->gxtProduct->GetDriveText(), "D:");
}

TEST_F(BackupPrintDetectedTest, APrintDirectoryOnNoListedDriveLeavesNoDriveForIt) {
  MakeConfig();
  config->gxtProduct->MarkInstalledAt("Q:\\GXT2");
  // An empty path names no drive either. The product stays installed but has no target, so the
  // selection below cannot place it.
  config->gxtProduct->MarkInstalledAt("");
  EXPECT_TRUE(config->gxtProduct->IsInstalled());
  EXPECT_EQ(config->gxtProduct->GetTargetDrive(), nullptr);
  config->SelectGxt(true);
  EXPECT_FALSE(config->IsGxtSelected());
}

// --- The products known by their texts ------------------------------------------------------------

TEST_F(BackupPrintDetectedTest, AnExtraProductRefusesNoDriveForItsDirectories) {
  // Its own directory is among those barred, and SetDrive must accept D: all the same.
  for (const char* directory : {"EXTRAPRODUCTA", "BOWK", "GXT2", "HOQ"}) KeepOffEveryDrive(directory);
  MakeConfig();
  EXPECT_TRUE(config->extraProductA->SetDrive(Drive('D')));
  config->extraProductA->Select(true, false);
  EXPECT_TRUE(config->extraProductA->IsPlaced());
  EXPECT_EQ(Reserved('D'), ExtraProductA::kRequiredBytes);
  EXPECT_EQ(SectionOf(*config->extraProductA), "\n\n; ExtraA (EXTRAPRODUCTA) Section\n");
}

}  // namespace
