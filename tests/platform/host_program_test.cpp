// The stand-in's side of a run: a machine description or resource library that cannot be
// used ends it before the program, with the file and line on standard error and code 78.
#include "platform/host_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/window_system.h"
#include "support/temp_machine.h"

namespace {

struct LibraryCase {
  const char* name;
  const char* library;  // the text of the library file; null: the description names none
  const char* says;     // what standard error holds
  int code;
};

class HostProgramTest : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(HostProgramTest, TheResourceLibraryMustHoldSomethingBeforeTheProgramRuns) {
  const LibraryCase& c = GetParam();
  TempMachine machine;
  if (c.library == nullptr) {
    machine.Unset("host", "resources");
  } else {
    std::ofstream(machine.Folder() / "lib.txt", std::ios::binary) << c.library;
    machine.Set("host", "resources", "lib.txt");
  }
  bool ran = false;
  ::testing::internal::CaptureStderr();
  const int code = platform::RunHostProgram([&] {
    ran = true;
    return 3;
  });
  const std::string said = ::testing::internal::GetCapturedStderr();
  // A run chooses how the user's steps come; the tests after this one choose their own.
  platform::ResetWindows();
  EXPECT_EQ(code, c.code);
  EXPECT_EQ(ran, c.code == 3);
  EXPECT_NE(said.find(c.says), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostProgramTest,
    ::testing::Values(LibraryCase{"NamedNone", nullptr, "host.ini:0: the machine description names no resource library", 78},
                      LibraryCase{"Empty", "", "lib.txt:0: the resource library holds no text, dialog or bitmap", 78},
                      LibraryCase{"OnlyComments", "# nothing yet\n\n", "lib.txt:0: the resource library holds no text", 78},
                      LibraryCase{"OneText", "string 1 Hello\n", "", 3}),
    [](const ::testing::TestParamInfo<LibraryCase>& info) { return std::string(info.param.name); });

}  // namespace
