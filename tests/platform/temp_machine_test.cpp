// The test machine lays files on its drives as the stand-in names them: existing names
// matched ignoring case, also in a batch whose earlier files made the folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/files.h"
#include "support/temp_machine.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(TempMachine, WriteFilesMatchesExistingNamesIgnoringCaseAndKnowsTheFoldersItMade) {
  TempMachine machine;
  machine.WriteFile("C:\\Dir\\Old.txt", "old");
  machine.WriteFiles({{"C:\\DIR\\OLD.TXT", "new"},
                      {"C:\\dir\\New\\A.TXT", "a"},
                      {"C:\\DIR\\NEW\\b.txt", "b"},
                      {"C:\\Dir\\new\\a.txt", "a again"}});
  EXPECT_EQ(Names(machine.Root('C')), (std::set<std::string>{"Dir"}));
  EXPECT_EQ(Names(machine.Root('C') / "Dir"), (std::set<std::string>{"New", "Old.txt"}));
  EXPECT_EQ(Names(machine.Root('C') / "Dir" / "New"), (std::set<std::string>{"A.TXT", "b.txt"}));
  EXPECT_EQ(platform::ReadFile("C:\\DIR\\OLD.TXT"), "new");
  EXPECT_EQ(platform::ReadFile("C:\\DIR\\NEW\\A.TXT"), "a again");
  EXPECT_EQ(machine.ReadFile("c:\\dir\\new\\B.TXT"), "b");
}

TEST(TempMachine, ANameMatchingSeveralIgnoringCaseIsTheFirstInAscendingOrder) {
  TempMachine machine;
  machine.WriteFile("C:\\F\\name.txt", "small");
  std::ofstream(machine.Root('C') / "F" / "NAME.txt") << "capital";  // the machine itself makes no second one
  machine.WriteFiles({{"C:\\F\\Name.TXT", "first"}});
  EXPECT_EQ(machine.ReadFile("C:\\F\\NAME.txt"), "first");
  EXPECT_EQ(machine.ReadFile("C:\\F\\name.txt"), "small");
  EXPECT_EQ(platform::ReadFile("C:\\F\\Name.TXT"), "first");
}

}  // namespace
