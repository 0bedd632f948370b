// Whole runs of a prepared installation whose prepared VELMORAD.CFG on W: is damaged: cut in
// the middle of a line, holding a NUL, holding a line of 100,000 characters, unreadable, or a
// folder in its place. A file that can be read is offered and taken as it stands, its CD
// drive made Z; one that cannot is not offered, and the run configures the machine anew.
// Unreadable holds for a privileged user too: the stand-in refuses a file its owner may not
// read.
// Each run ends by itself with exit code 0, and the prepared file stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/whole_run.h"

namespace fs = std::filesystem;

namespace {

const std::string kPrepared = "; General drive variables\n\nKELT_Drive=C:\nCD_Drive=E:\nFirstName=Ann\n";

struct PreparedCase {
  const char* name;
  std::string text;   // what W:\VELMORAD.CFG holds; empty: the damage is in its bits or its kind
  bool folder;
  bool unreadable;
  bool taken;
};

void PrintTo(const PreparedCase& c, std::ostream* out) { *out << c.name; }

class DamagedPreparedRunTest : public PreparedRunTest, public ::testing::WithParamInterface<PreparedCase> {
 protected:
  void SetUp() override {
    PreparedRunTest::SetUp();
    machine.MakeDirectory("D:\\MUR\\INSTALL");
    // The transport the installation was prepared with: one adapter.
    machine.WriteFile("D:\\PROTOCOL.INI", "[PROT_MAN]\r\n   DriverName = PROTMAN$\r\n[ABC_nif]\r\n   DriverName = ABC$\r\n");
  }
};

TEST_P(DamagedPreparedRunTest, TheRunEndsByItselfAndTheFileStaysAsItWas) {
  const PreparedCase& c = GetParam();
  const fs::path prepared = machine.HostPathOf("W:\\VELMORAD.CFG");
  if (c.folder) {
    machine.MakeDirectory("W:\\VELMORAD.CFG\\INSIDE");
  } else {
    machine.WriteFile("W:\\VELMORAD.CFG", c.text);
    if (c.unreadable) fs::permissions(prepared, fs::perms::owner_write);
  }

  const std::string script =
      c.taken ? std::string("answer yes\n") : std::string(kFinishConfigurationWithAdapter) + "answer ok\n";
  EXPECT_EQ(Run(script), 0);
  const std::string configuration = machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG");
  if (c.taken) {
    // Taken as it stands, with the CD on Z.
    std::string expected = c.text;
    std::size_t cd = expected.find("CD_Drive=");
    if (cd != std::string::npos && cd + 9 < expected.size() && expected[cd + 9] != '\n') expected[cd + 9] = 'Z';
    EXPECT_EQ(configuration, expected);
  } else {
    EXPECT_EQ(configuration.rfind("; General drive variables\n", 0), 0u) << configuration;
  }
  // The prepared file's copy goes beside it on the configuration drive, the run's own to the
  // boot drive.
  const char* installCopy = c.taken ? "D:\\MUR\\INSTALL\\VELMORAD.CFG" : "C:\\MUR\\INSTALL\\VELMORAD.CFG";
  EXPECT_EQ(machine.ReadFile(installCopy), configuration);

  if (c.folder) {
    EXPECT_TRUE(fs::is_directory(machine.HostPathOf("W:\\VELMORAD.CFG\\INSIDE")));
  } else {
    fs::permissions(prepared, fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(machine.ReadFile("W:\\VELMORAD.CFG"), c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPreparedRunTest,
    ::testing::Values(PreparedCase{"Whole", kPrepared, false, false, true},
                      PreparedCase{"CutMidLine", kPrepared.substr(0, kPrepared.size() / 2 + 3), false, false, true},
                      PreparedCase{"Nul", kPrepared + "KEY=A" + std::string(1, '\0') + "B\n", false, false, true},
                      PreparedCase{"LongLine", kPrepared + std::string(100000, 'A') + "\n", false, false, true},
                      PreparedCase{"Unreadable", kPrepared, false, true, false},
                      PreparedCase{"Folder", "", true, false, false}),
    [](const ::testing::TestParamInfo<PreparedCase>& info) { return std::string(info.param.name); });

}  // namespace
