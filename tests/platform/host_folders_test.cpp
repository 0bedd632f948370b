#include "platform/host_folders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/temp_machine.h"

namespace {

namespace fs = std::filesystem;

timespec Before(const timespec& now, std::int64_t nanoseconds) {
  std::int64_t at = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec - nanoseconds;
  return timespec{static_cast<time_t>(at / 1000000000), static_cast<long>(at % 1000000000)};
}

struct SettlingCase {
  const char* what;
  std::int64_t step;  // the file system's step of time: 1 for fine times
  std::int64_t ago;   // since the last change, in nanoseconds
  bool settled;
};

void PrintTo(const SettlingCase& c, std::ostream* os) { *os << c.what; }

class StampSettling : public ::testing::TestWithParam<SettlingCase> {};

// A change in the same step as the last one leaves the times as they were, so a stamp only
// vouches once the file's times lie more than a step (and a clock tick) behind.
TEST_P(StampSettling, VouchesOnlyOnceTheLastChangeLiesAStepBehind) {
  const SettlingCase& c = GetParam();
  const timespec now = platform::detail::Now();
  timespec changed = Before(now, c.ago);
  changed.tv_nsec -= changed.tv_nsec % c.step;
  // Times must not fall on a coarser step than the case's by chance.
  if (c.step == 1 && changed.tv_nsec % 10000000 == 0) changed.tv_nsec += 1;
  if (c.step == 10000000 && changed.tv_nsec == 0) changed.tv_nsec = 10000000;
  struct stat st {};
  st.st_mtim = changed;
  st.st_ctim = changed;
  EXPECT_EQ(platform::detail::StampOf(st, now).settled, c.settled) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    FineHundredthsAndWholeSeconds, StampSettling,
    ::testing::Values(SettlingCase{"fine, just changed", 1, 0, false},
                      SettlingCase{"fine, changed 50 ms ago", 1, 50000000, true},
                      SettlingCase{"hundredths, changed 10 ms ago", 10000000, 10000000, false},
                      SettlingCase{"hundredths, changed 100 ms ago", 10000000, 100000000, true},
                      SettlingCase{"whole seconds, changed 1 s ago", 1000000000, 1000000000, false},
                      SettlingCase{"whole seconds, changed 4 s ago", 1000000000, 4000000000, true}));

fs::path swapRoot;
bool swapped = false;

// Puts the folder A2 where A stood, once, just before the folder A\B is read.
void SwapBeforeTheRead(const std::string& host) {
  if (swapped || host != (swapRoot / "A" / "B").string()) return;
  swapped = true;
  fs::rename(swapRoot / "A", swapRoot / "Aold");
  fs::rename(swapRoot / "A2", swapRoot / "A");
}

std::vector<std::string> Names(const char* pattern) {
  std::vector<platform::FoundEntry> found;
  platform::FindFiles(pattern, platform::FindFilter::kBoth, found);
  std::vector<std::string> names;
  for (const auto& entry : found) names.push_back(entry.name);
  return names;
}

// The kept names are those of the folder read, whatever stood at its path when the lookup
// looked: a folder switched in between must not lend its names to the one put back.
TEST(KeptFolderNamesOfAFolderSwitched, AreThoseOfTheFolderThatWasRead) {
  TempMachine machine;
  swapRoot = machine.Root('C');
  fs::create_directories(swapRoot / "A" / "B");
  fs::create_directories(swapRoot / "A2" / "B");
  std::ofstream(swapRoot / "A" / "B" / "X1") << "x";
  std::ofstream(swapRoot / "A2" / "B" / "Y1") << "y";
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  swapped = false;
  platform::detail::SetFolderReadHook(SwapBeforeTheRead);
  EXPECT_EQ(Names("C:\\A\\B\\*"), (std::vector<std::string>{"Y1"}));
  platform::detail::SetFolderReadHook(nullptr);
  ASSERT_TRUE(swapped);
  fs::rename(swapRoot / "A", swapRoot / "A2");
  fs::rename(swapRoot / "Aold", swapRoot / "A");
  EXPECT_EQ(Names("C:\\A\\B\\*"), (std::vector<std::string>{"X1"}));
  EXPECT_EQ(platform::ReadFile("C:\\A\\B\\x1"), "x");
  EXPECT_FALSE(platform::ReadFile("C:\\A\\B\\y1").has_value());
}

}  // namespace
