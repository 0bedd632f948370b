/*
 * Checks the section that Qapl386Product writes and the rule for ticking its two options. A test
 * sets fields on the product of the configuration, lets SelectQapl386 place it on a drive and
 * compares the text from SectionOf. Placement is what counts in both halves: without it the
 * section stops after its header and both options are refused. Two tables drive the parameterised
 * tests, one case per row.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config_object.h"
#include "core/disk_requirement.h"
#include "core/texts.h"
#include "products/qapl386_product.h"
#include "tests/products/network_product_fixture.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// Each key brings its own leading line break, so the keys can be joined straight to this header
// and the section ends without one.
constexpr const char* kHeader = "\n\n; QAPL386 (QAPL386) Section\n";

struct CacheCase {
  // Also becomes the suffix of the test name, so it may hold letters and digits but no blanks.
  const char* name;
  int autoCacheSize;
  int lazyWrite;
  int autoHeapSize;
  int useAllMem;
  int localSecurity;
  int faultTolerance;
  const char* keys;
};

// The sizes the case does not take from the system are "1024" (cache) and "256" (heap), the
// lazy-write times "7000" and "700".
const CacheCase kCacheCases[] = {
    {"AllAutomatic", 1, 1, 1, 1, 0, 0,
     "\nInstallLocalSecurity=0\nInstall386QAPL=1\nInstallFaultTolerance=0\nQAPL386_Drive=C:"
     "\nQAPL386_KZDetermineCacheSize=1\nQAPL386_Cache=0\nQAPL386_LazyWrite=1\nQAPL386_MaxcacheAge=7000"
     "\nQAPL386_MinBufferIdle=700\nQAPL386_KZDetermineHeapSize=1\nQAPL386_Heap=0\nQAPL386_UseAllMem=Yes"},
    {"ExplicitSizes", 0, 1, 0, 1, 0, 0,
     "\nInstallLocalSecurity=0\nInstall386QAPL=1\nInstallFaultTolerance=0\nQAPL386_Drive=C:"
     "\nQAPL386_KZDetermineCacheSize=0\nQAPL386_Cache=1024\nQAPL386_LazyWrite=1\nQAPL386_MaxcacheAge=7000"
     "\nQAPL386_MinBufferIdle=700\nQAPL386_KZDetermineHeapSize=0\nQAPL386_Heap=256\nQAPL386_UseAllMem=Yes"},
    {"LazyWriteOffWritesNoTimes", 1, 0, 0, 1, 0, 0,
     "\nInstallLocalSecurity=0\nInstall386QAPL=1\nInstallFaultTolerance=0\nQAPL386_Drive=C:"
     "\nQAPL386_KZDetermineCacheSize=1\nQAPL386_Cache=0\nQAPL386_LazyWrite=0"
     "\nQAPL386_KZDetermineHeapSize=0\nQAPL386_Heap=256\nQAPL386_UseAllMem=Yes"},
    {"OptionsAndNotAllMemory", 0, 0, 1, 0, 1, 1,
     "\nInstallLocalSecurity=1\nInstall386QAPL=1\nInstallFaultTolerance=1\nQAPL386_Drive=C:"
     "\nQAPL386_KZDetermineCacheSize=0\nQAPL386_Cache=1024\nQAPL386_LazyWrite=0"
     "\nQAPL386_KZDetermineHeapSize=1\nQAPL386_Heap=0\nQAPL386_UseAllMem=No"},
};

class Qapl386SectionTest : public NetworkProductTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(Qapl386SectionTest, WritesTheCacheHeapAndLazyWriteKeys) {
  const CacheCase& c = GetParam();
  Qapl386Product& fileSystem = *config->qapl386Product;
  fileSystem.autoCacheSize = c.autoCacheSize;
  fileSystem.lazyWrite = c.lazyWrite;
  fileSystem.autoHeapSize = c.autoHeapSize;
  fileSystem.useAllMem = c.useAllMem;
  fileSystem.localSecurity = c.localSecurity;
  fileSystem.faultTolerance = c.faultTolerance;
  // The explicit values are set in all cases, the automatic ones included. With autoCacheSize 1
  // the section must still say QAPL386_Cache=0, which shows that "1024" is ignored.
  fileSystem.cache = "1024";
  fileSystem.heap = "256";
  fileSystem.maxCacheAge = "7000";
  fileSystem.minBufferIdle = "700";
  ASSERT_TRUE(config->SelectQapl386(true));
  // Comparing the whole text also catches a surplus key, such as the two times when lazyWrite is
  // 0.
  EXPECT_EQ(SectionOf(fileSystem), std::string(kHeader) + c.keys);
}

INSTANTIATE_TEST_SUITE_P(Qapl386, Qapl386SectionTest, ::testing::ValuesIn(kCacheCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkProductTest, Qapl386NotPlacedWritesTheHeaderAlone) {
  Qapl386Product& fileSystem = *config->qapl386Product;
  EXPECT_EQ(SectionOf(fileSystem), kHeader);
  // Selected but kept off every drive by a reason: still not placed.
  fileSystem.MarkUnavailable(kReasonExcluded, "excluded", false);
  // The selected flag and the placement are separate: Select sets the flag, while the reason keeps
  // the product off each drive.
  fileSystem.Select(true, false);
  ASSERT_TRUE(fileSystem.GetSelectedFlag());
  ASSERT_FALSE(fileSystem.IsPlaced());
  EXPECT_EQ(SectionOf(fileSystem), kHeader);
}

TEST_F(NetworkProductTest, Qapl386StartsDeselected) {
  EXPECT_FALSE(config->IsQapl386Selected());
  EXPECT_FALSE(config->qapl386Product->GetSelectedFlag());
}

TEST_F(NetworkProductTest, Qapl386CacheValuesStayOnTheirLines) {
  // With the automatic size the key would be 0 and the text below would never be written.
  config->SetQapl386ExplicitCacheSize(1);
  // The line break in this value would start a second heap key. The writer turns it into a blank,
  // so all of it stays behind QAPL386_Cache.
  config->SetQapl386Cache("512\nQAPL386_Heap=9");
  ASSERT_TRUE(config->SelectQapl386(true));
  std::string section = SectionOf(*config->qapl386Product);
  EXPECT_NE(section.find("\nQAPL386_Cache=512 QAPL386_Heap=9\n"), std::string::npos) << section;
}

// --- The two options: only while the file system is placed ---------------------------------

enum class FileSystemState { kDeselected, kPlaced, kSelectedNotPlaced };

struct OptionCase {
  const char* name;
  FileSystemState state;
  bool localSecurity;  // else fault tolerance
  bool accepted;
  const char* message;
};

// The third row tells selection from placement: the file system is selected there, yet the option
// is refused.
const OptionCase kOptionCases[] = {
    {"LocalSecurityWithoutTheFileSystem", FileSystemState::kDeselected, true, false,
     "Local Security can be installed only together with the server file system."},
    {"FaultToleranceWithoutTheFileSystem", FileSystemState::kDeselected, false, false,
     "Fault Tolerance can be installed only together with the server file system."},
    {"LocalSecurityWhileTheFileSystemIsKeptOffItsDrive", FileSystemState::kSelectedNotPlaced, true, false,
     "Local Security can be installed only together with the server file system."},
    {"LocalSecurityWithThePlacedFileSystem", FileSystemState::kPlaced, true, true, ""},
    {"FaultToleranceWithThePlacedFileSystem", FileSystemState::kPlaced, false, true, ""},
};

class Qapl386OptionTest : public NetworkProductTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(Qapl386OptionTest, TickingAnOptionChecksThatTheFileSystemIsPlaced) {
  const OptionCase& c = GetParam();
  Qapl386Product& fileSystem = *config->qapl386Product;
  if (c.state == FileSystemState::kPlaced) {
    ASSERT_TRUE(config->SelectQapl386(true));
  }
  if (c.state == FileSystemState::kSelectedNotPlaced) {
    // The reason has to stand before Select, or Select would place the product on a drive.
    fileSystem.MarkUnavailable(kReasonExcluded, "excluded", false);
    fileSystem.Select(true, false);
  }
  // Taken after the set-up, so the file system's own reservation is in both readings and a
  // difference could come from the option alone.
  const std::uint64_t bytesBefore = fileSystem.GetRequiredBytes();
  const std::uint64_t reservedBefore = Reserved('C');
  Qapl386OptionItem& option =
      c.localSecurity ? *fileSystem.localSecurityOption : *fileSystem.faultToleranceOption;

  EXPECT_EQ(option.SetSelected(true), c.accepted);
  EXPECT_EQ(option.GetMessage(), c.message);
  // A refusal stores its text; nobody sees it until ShowMessage is called.
  EXPECT_FALSE(option.IsMessageShown());
  // The option needs no room of its own and is never counted as reserved.
  EXPECT_FALSE(option.IsReserved());
  EXPECT_EQ(fileSystem.GetRequiredBytes(), bytesBefore);
  EXPECT_EQ(Reserved('C'), reservedBefore);
  EXPECT_EQ(fileSystem.IsPlaced(), c.state == FileSystemState::kPlaced);

  // Also runs after a refused tick, where unticking must not give back bytes that were never
  // taken.
  option.SetSelected(false);
  EXPECT_EQ(fileSystem.GetRequiredBytes(), bytesBefore);
  EXPECT_EQ(Reserved('C'), reservedBefore);
}

INSTANTIATE_TEST_SUITE_P(Qapl386, Qapl386OptionTest, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkProductTest, Qapl386OptionCheckClearsTheLastRefusal) {
  Qapl386OptionItem& option = *config->qapl386Product->localSecurityOption;
  EXPECT_FALSE(option.Check());
  option.ShowMessage();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Local Security can be installed only together with the server file system.");
  EXPECT_TRUE(option.IsMessageShown());
  ASSERT_TRUE(config->SelectQapl386(true));
  // The same check, now with the file system placed, wipes the stored text and the shown flag
  // along with returning true.
  EXPECT_TRUE(option.Check());
  EXPECT_EQ(option.GetMessage(), "");
  EXPECT_FALSE(option.IsMessageShown());
}

}  // namespace
