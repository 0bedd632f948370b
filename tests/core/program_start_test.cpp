/*
 * Starts the built program as a separate process through a shell and judges it only by its exit
 * code and what it writes to standard error. Each test prepares a temporary machine, and
 * RunProgramOn passes the path of the description file in VELMORAD_HOST and reads the captured
 * error text back. A description that cannot be used must end in exit code 78 with a message that
 * begins with file and line; a window that nobody can answer must end in exit code 70.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/install_machine.h"
#include "support/system_environment.h"
#include "support/temp_machine.h"

// The built program before and without any window: a machine description it cannot use,
// and a run that nobody can answer.
namespace {

namespace fs = std::filesystem;

struct ProgramOutcome {
  int exitCode = -1;
  std::string errors;  // standard error
};

// The program run with `description` as its machine, no script, and neither standard input
// nor output a terminal.
ProgramOutcome RunProgramOn(const fs::path& description, const fs::path& folder) {
  SystemEnvironment environment;  // the program inherits none of the variables it reads
  fs::path errors = folder / "errors.txt";
  // The single quotes keep paths with spaces whole in the shell, so the paths themselves must hold
  // no single quote.
  std::string command = "VELMORAD_HOST='" + description.string() + "' '" +
                        ProgramBinary().string() + "' < /dev/null > '" + (folder / "out.txt").string() + "' 2> '" +
                        errors.string() + "'";
  int status = std::system(command.c_str());
  ProgramOutcome outcome;
  // WEXITSTATUS has a meaning only after a normal exit. The -1 used otherwise can equal neither 78
  // nor 70, so such a run fails the test.
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  outcome.errors = text.str();
  return outcome;
}

struct FaultCase {
  const char* name;
  const char* text;  // the description; null: there is no file
  // Counted from 1; 0 when the file is missing and no line can be named.
  int line;
  const char* says;
  friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

class MachineFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MachineFaultTest, EndsBeforeAnyWindowNamingTheLine) {
  TempMachine machine;
  fs::path file = machine.Folder() / "faulty.ini";
  // A null text skips the write, so the path handed to the program names no file.
  if (GetParam().text != nullptr) std::ofstream(file, std::ios::binary) << GetParam().text;
  ProgramOutcome outcome = RunProgramOn(file, machine.Folder());
  EXPECT_EQ(outcome.exitCode, 78);
  std::string expected = file.string() + ":" + std::to_string(GetParam().line) + ": ";
  // rfind with position 0 can match only at the very start, so nothing may be printed before the
  // "file:line: " prefix.
  EXPECT_EQ(outcome.errors.rfind(expected, 0), 0u) << outcome.errors;
  EXPECT_NE(outcome.errors.find(GetParam().says), std::string::npos) << outcome.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MachineFaultTest,
    ::testing::Values(FaultCase{"MissingFile", nullptr, 0, "does not exist"},
                      FaultCase{"BrokenLine", "[host]\nboot = C\nthis is no line\n", 3, "expected \"key = value\""},
                      FaultCase{"UnknownSection", "[host]\n[printers]\n", 2, "unknown section [printers]"},
                      FaultCase{"UnknownKey", "[host]\nboot = C\nscreensize = 80 24\n", 3, "unknown key \"screensize\""},
                      FaultCase{"ValueOfTheWrongForm", "[host]\nmemory = 64M\n", 2, "bad number \"64M\""},
                      FaultCase{"DriveWithoutRootFolder", "[host]\n\n[drives]\nC = local, QAPL, gone\n", 4,
                                "root folder \"gone\""}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(ProgramWithoutDriver, AWaitingWindowSaysHowToAnswerItAndEndsWithSeventy) {
  TempMachine machine;
  machine.AddDrive('D', "FAT");
  machine.AddDrive('E', "CDFS");
  machine.Set("host", "program", "D:\\ZOVINST\\VELMORAD.EXE");
  machine.Set("programs", "waldrom.exe", "");
  ProgramOutcome outcome = RunProgramOn(machine.DescriptionFile(), machine.Folder());
  EXPECT_EQ(outcome.exitCode, 70);
  EXPECT_NE(outcome.errors.find("waits for the user, but nobody can answer it: set VELMORAD_SCRIPT to a file of "
                                "steps, or run the program in a terminal"),
            std::string::npos)
      << outcome.errors;
}

}  // namespace
