// Whole runs of the program through its install steps: the sample machine run by the
// built program, and small machines whose stand-in tools succeed or fail.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/startup_script.h"
#include "core/texts.h"
#include "support/sample_run.h"
#include "support/whole_run.h"

namespace fs = std::filesystem;

namespace {

using sample_run::InOrder;
using sample_run::LinesOf;
using sample_run::ReadHostFile;

// This is the line a tool writes to tools.log: its name, then its arguments, each after one blank.
// The sample machine and the small machines share it, so both must keep D as the configuration
// drive.
const char* const kMakerCall = "TOLPA LOCAL D:\\ZOVINST\\TABLES\\VELMORAD.CFG";
// Only /TU: carries the boot drive C; the other paths lie on D. The text must go on starting with
// "MEBOLINK.EXE ", because the trace checks cut off exactly that many characters to get the bare
// arguments.
const char* const kInstallerCall =
    "MEBOLINK.EXE /REQ:LOCAL /TU:C: /CMD:D:\\ZOVINST\\RSP\\LOCAL /L1:D:\\ZOVINST\\LOGS\\FARDOMEU\\LOCAL.L2 "
    "/PL:D:\\ZOVINST /D /PA:D:\\HNE\\FARDOMEU /0";

// --- the sample machine -------------------------------------------------------------------

TEST_F(SampleRunTest, TheSampleRunGoesTheWholeRoadAndCallsEveryTool) {
  // An assertion rather than an expectation, since the checks below read files that only a
  // finished run leaves. On failure it prints the program's output and the dialog transcript.
  ASSERT_EQ(RunProgram(), 0) << ReadHostFile(folder / "out.txt") << Drive("transcript.txt");

  // Comparing the whole list fixes the number of calls as well as their order: the scanner twice,
  // then the response maker, then the installer.
  EXPECT_EQ(LinesOf(Drive("tools.log")),
            (std::vector<std::string>{"TORKSCAN.EXE", "TORKSCAN.EXE -l ETHLAN.NIF", kMakerCall, kInstallerCall}));
  std::string configuration = Drive("d/ZOVINST/TABLES/VELMORAD.CFG");
  // Searching backwards from position 0 can match only at position 0, so this asks whether the
  // file starts with the heading.
  EXPECT_EQ(configuration.rfind("; General drive variables\n", 0), 0u) << configuration;
  // The leading line end ties the key to the start of a line; a longer key that merely ends in
  // KELT_Drive would not match.
  EXPECT_NE(configuration.find("\nKELT_Drive=C:\n"), std::string::npos) << configuration;
  EXPECT_EQ(Drive("c/MUR/INSTALL/VELMORAD.CFG"), configuration);
  // What the stand-in tools made from it.
  EXPECT_NE(Drive("d/ZOVINST/RSP/LOCAL/FARDOMEU.RSP").find("\nKELT_Drive=C:\n"), std::string::npos);
  EXPECT_EQ(Drive("d/ZOVINST/LOGS/FARDOMEU/LOCAL.L2"), "Installed with the responses of D:\\ZOVINST\\RSP\\LOCAL\n");

  EXPECT_EQ(Drive("c/CHKFORCD.CMD"), CdCheckScriptText('E', 'D', 'C'));
  // The expected text comes from the shipped example and not from the machine that was run,
  // because the run has rewritten its own STARTUP.CMD. The backup must equal it exactly, and the
  // new script is two added lines followed by the same text.
  std::string original = ReadHostFile(SourceDir() / "examples" / "c" / "STARTUP.CMD");
  EXPECT_EQ(Drive("c/STARTUP.KZ"), original);
  EXPECT_EQ(Drive("c/STARTUP.CMD"), "@echo off\ncall C:\\CHKFORCD.CMD\n" + original);

  // The trace shows the installer by its full path while tools.log shows its bare name. Adding the
  // length of "MEBOLINK.EXE " to the pointer skips the name and its blank, so that one constant
  // serves both forms.
  EXPECT_TRUE(InOrder(Drive("c/dump.out"),
                      {"Advance Path", "In BuildLogsStructure", "Leaving BuildLogsStructure", "In GenerateResponseFiles",
                       "Command: cmd.exe Args: /C D:\\ZOVINST\\TOLPA LOCAL D:\\ZOVINST\\TABLES\\VELMORAD.CFG Title: ",
                       "Leaving GenerateResponseFiles", "In GenerateDistributionFiles",
                       std::string("Command: cmd.exe Args: /C D:\\HNE\\FARDOMEU\\MEBOLINK.EXE ") +
                           (kInstallerCall + std::string("MEBOLINK.EXE ").size()) + " Title: ",
                       "Leaving GenerateDistributionFiles", "Command: shutdown.exe Args:  Title: ",
                       "--------------------", "Leaving VELMORAD.EXE"}));
  EXPECT_TRUE(InOrder(Drive("transcript.txt"), {"dialog 8100 Products to Install", "dialog 8200 Configuration",
                                                "answer ok"}));
}

// Each name is something a run creates. Finding one under examples means that a run wrote into the
// source folder instead of into its own copy.
TEST_F(SampleRunTest, TheShippedSampleHoldsNoTraceOfARun) {
  for (const char* left : {"tools.log", "transcript.txt", "c/dump.out", "c/CHKFORCD.CMD", "c/STARTUP.KZ",
                           "d/ZOVINST/TABLES/VELMORAD.CFG", "d/ZOVINST/SNIFFER.OUT", "d/ZOVINST/RSP", "d/HNE"}) {
    EXPECT_FALSE(fs::exists(SourceDir() / "examples" / left)) << left;
  }
}

// --- small machines ---------------------------------------------------------------------

// A machine on which a run can finish: the base system installed at a level the
// installation accepts, the install directory on the boot drive, and stand-in tools that
// note their calls in tools.log and end with the codes a test gives them.
class InstallRunTest : public WholeRunTest {
 protected:
  // By default every tool succeeds, so a test about a failure only has to call Tool again for the
  // one tool that should fail.
  void SetUp() override {
    WholeRunTest::SetUp();
    machine.WriteFile("C:\\CONFIG.SYS", "SET PATH=C:\\MUR;C:\\MUR\\INSTALL;\n");
    // Blanks fill all 416 bytes, then single bytes are set by offset. The highest offset used is
    // 409, so the length must not drop below 410.
    std::string level(416, ' ');
    level[0] = 'C';
    level[300] = 0x45;  // 4.50.0
    level[301] = 0x30;
    level[409] = 0x30;
    machine.WriteFile("C:\\MUR\\INSTALL\\KEPPANIS.BAS", level);
    machine.WriteFile("C:\\STARTUP.CMD", "echo own start\n");
    // The path has to be set before the first call of Tool, which writes it into the text of each
    // script.
    log = machine.Folder() / "tools.log";
    Tool("D:\\ZOVINST\\TOLPA", "TOLPA", 0);
    Tool("D:\\ZOVINST\\GIRNDEL.CMD", "GIRNDEL.CMD", 0);
    Tool("D:\\ZOVINST\\VONDRIKE.CMD", "VONDRIKE.CMD", 0);
    // The installer lies on the CD drive E, not on D where it is called: the distribution step has
    // to copy it first.
    Tool("E:\\HNE\\FARDOMEU\\MEBOLINK.EXE", "MEBOLINK.EXE", 0);
  }

  // The script appends one line and then exits with the given code, so a failing tool is logged
  // too. The test of $# is needed because printf ' %s' without arguments would still print a
  // blank: "TOLPA" called with LOCAL and X logs "TOLPA LOCAL X", called with nothing just "TOLPA".
  // The name and the log path stand in single quotes and must not contain one.
  void Tool(const std::string& drivePath, const std::string& name, int code) {
    machine.WriteScript(drivePath, "{ printf '%s' '" + name + "'; [ $# -gt 0 ] && printf ' %s' \"$@\"; printf '\\n'; } >> '" +
                                       log.string() + "'\nexit " + std::to_string(code) + "\n");
  }

  // When no tool has run there is no log file, and the list is then expected to be empty.
  std::vector<std::string> Calls() { return LinesOf(ReadHostFile(log)); }
  std::string TraceFile() { return machine.ReadFile("C:\\dump.out"); }

  fs::path log;
};

// The final "answer ok" closes the box with text 904, the only one after the confirmation. The
// start-up script gets its two lines in front and keeps its own line.
TEST_F(InstallRunTest, AFinishedRunCallsTheToolsWithTheirArgumentsAndEndsWithZero) {
  EXPECT_EQ(Run(std::string(kFinishConfiguration) + "answer ok\n"), 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{kMakerCall, kInstallerCall}));
  EXPECT_TRUE(machine.Exists("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"));
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\INSTALL\\VELMORAD.CFG"), machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"));
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), "@echo off\ncall C:\\CHKFORCD.CMD\necho own start\n");
  EXPECT_TRUE(machine.Exists("D:\\ZOVINST\\LOGS\\QAPL386"));
  ASSERT_EQ(BoxesAfterConfirmation().size(), 1u);
  EXPECT_EQ(BoxesAfterConfirmation()[0].text, LoadResString(904));
}

// The message that a step failed names the logs of the configuration drive.
std::string StepFailedText() { return LoadAndSubstitute(903, {{"%DELMSRV_LOGS", "D:\\ZOVINST\\LOGS"}}); }

// The tool ends with 1 but the program with 5: the code of a tool is not passed on. The checks on
// the files and on the trace show that neither the installer nor the start-up script nor the
// shutdown was reached, while the trace is still closed properly.
TEST_F(InstallRunTest, AFailingResponseStepEndsWithFiveAndGoesNoFurther) {
  Tool("D:\\ZOVINST\\TOLPA", "TOLPA", 1);
  EXPECT_EQ(Run(std::string(kFinishConfiguration) + "answer ok\n"), 5);
  EXPECT_EQ(Calls(), (std::vector<std::string>{kMakerCall}));
  ASSERT_EQ(BoxesAfterConfirmation().size(), 1u);
  EXPECT_EQ(BoxesAfterConfirmation()[0].text, StepFailedText());
  EXPECT_NE(BoxesAfterConfirmation()[0].text.find("D:\\ZOVINST\\LOGS"), std::string::npos);
  EXPECT_EQ(BoxesAfterConfirmation()[0].style, platform::MessageBoxStyle::kError);
  EXPECT_FALSE(machine.Exists("C:\\CHKFORCD.CMD"));
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), "echo own start\n");
  std::string trace = TraceFile();
  EXPECT_EQ(trace.find("In GenerateDistributionFiles"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("Command: shutdown.exe"), std::string::npos) << trace;
  EXPECT_TRUE(InOrder(trace, {"Leaving GenerateResponseFiles", "--------------------", "Leaving VELMORAD.EXE"}));
}

TEST_F(InstallRunTest, AResponseMakerThatCannotBeStartedIsAFailingStep) {
  // Plain text takes the place of the script, so nothing is logged, yet the run ends just as it
  // does after a failing exit code.
  machine.WriteFile("D:\\ZOVINST\\TOLPA", "not a program");
  EXPECT_EQ(Run(std::string(kFinishConfiguration) + "answer ok\n"), 5);
  EXPECT_TRUE(Calls().empty());
  ASSERT_EQ(BoxesAfterConfirmation().size(), 1u);
  EXPECT_EQ(BoxesAfterConfirmation()[0].text, StepFailedText());
}

// The installer logs its call before it exits with 2, so both calls are in the list although the
// step failed.
TEST_F(InstallRunTest, AFailingDistributionStepEndsWithFiveWithoutTheStartUpScript) {
  Tool("E:\\HNE\\FARDOMEU\\MEBOLINK.EXE", "MEBOLINK.EXE", 2);
  EXPECT_EQ(Run(std::string(kFinishConfiguration) + "answer ok\n"), 5);
  EXPECT_EQ(Calls(), (std::vector<std::string>{kMakerCall, kInstallerCall}));
  ASSERT_EQ(BoxesAfterConfirmation().size(), 1u);
  EXPECT_EQ(BoxesAfterConfirmation()[0].text, StepFailedText());
  EXPECT_FALSE(machine.Exists("C:\\CHKFORCD.CMD"));
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), "echo own start\n");
  EXPECT_EQ(TraceFile().find("Command: shutdown.exe"), std::string::npos);
}

// With /PASS1 two more dialogs, 1200 and 17280, come before the configuration. The script gets the
// letter of the configuration drive as its argument. No closing box appears, so the answers hold
// no "answer ok", and the distribution is left alone.
TEST_F(InstallRunTest, AnInstallPassRunsTheInstallPassScriptAndStopsAfterIt) {
  EXPECT_EQ(Run("dialog 1200\npress 1\ndialog 17280\npress 1\n" + std::string(kFinishNamedConfiguration), {"/PASS1"}), 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{kMakerCall, "GIRNDEL.CMD D"}));
  EXPECT_TRUE(BoxesAfterConfirmation().empty());
  EXPECT_FALSE(machine.Exists("D:\\HNE"));
  EXPECT_FALSE(machine.Exists("C:\\CHKFORCD.CMD"));
}

TEST_F(InstallRunTest, AFailingInstallPassScriptEndsWithFive) {
  Tool("D:\\ZOVINST\\GIRNDEL.CMD", "GIRNDEL.CMD", 6);
  // Unlike the successful pass, this one needs "answer ok" at the end, for the box that reports
  // the failed step.
  EXPECT_EQ(Run("dialog 1200\npress 1\ndialog 17280\npress 1\n" + std::string(kFinishNamedConfiguration) + "answer ok\n",
                {"/PASS1"}),
            5);
  EXPECT_EQ(Calls(), (std::vector<std::string>{kMakerCall, "GIRNDEL.CMD D"}));
  ASSERT_EQ(BoxesAfterConfirmation().size(), 1u);
  EXPECT_EQ(BoxesAfterConfirmation()[0].text, StepFailedText());
}

TEST_F(InstallRunTest, ResponseModeMakesTheRemoteResponsesOnly) {
  // A first run in response mode: no response folder yet.
  EXPECT_EQ(Run(kFinishConfiguration, {"/RSP"}), 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"TOLPA REMOTE D:\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG /RSP"}));
  // The configuration is written here instead of in TABLES, so its folder has to be made before
  // the file is.
  EXPECT_TRUE(machine.Exists("D:\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG"));
  EXPECT_TRUE(BoxesAfterConfirmation().empty());
  EXPECT_FALSE(machine.Exists("D:\\HNE"));
  EXPECT_FALSE(machine.Exists("C:\\CHKFORCD.CMD"));
}

// --- the second pass ----------------------------------------------------------------------

const char* const kSecondPassInstallerCall =
    "MEBOLINK.EXE /REQ:LOCAL /TU:D: /CMD:D:\\ZOVINST\\RSP\\LOCAL /L1:D:\\ZOVINST\\LOGS\\FARDOMEU\\LOCAL.L2 "
    "/PL:D:\\ZOVINST /D /PA:D:\\HNE\\FARDOMEU /0";

// This pass takes its drive from TARGETPATH and asks nothing, hence the empty answers. With D as
// the target, /TU: names D as well, and the check script and the changed STARTUP.CMD go to D while
// the one on C stays as it was.
TEST_F(InstallRunTest, TheSecondPassInstallsTheDistributionAndStartsTheContinuation) {
  platform::SetEnvironment("TARGETPATH", "D:\\MUR");
  machine.WriteFile("D:\\STARTUP.CMD", "echo target start\n");
  EXPECT_EQ(Run("", {"/PASS2"}), 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{kSecondPassInstallerCall, "VONDRIKE.CMD D D"}));
  EXPECT_TRUE(machine.Exists("D:\\HNE\\FARDOMEU\\MEBOLINK.EXE"));
  EXPECT_EQ(machine.ReadFile("D:\\CHKFORCD.CMD"), CdCheckScriptText('E', 'D', 'D'));
  EXPECT_EQ(machine.ReadFile("D:\\STARTUP.CMD"), "@echo off\ncall D:\\CHKFORCD.CMD\necho target start\n");
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), "echo own start\n");
  // The whole trace is compared, which also proves what is absent: no response step and no
  // shutdown, only the distribution step and then the continuation script.
  EXPECT_EQ(TraceFile(), InstallMachineTest::Lines(
                             {"In VELMORAD.EXE ... Integrated PASS2", "In GenerateDistributionFiles",
                              std::string("Command: cmd.exe Args: /C D:\\HNE\\FARDOMEU\\MEBOLINK.EXE ") +
                                  (kSecondPassInstallerCall + std::string("MEBOLINK.EXE ").size()) + " Title: ",
                              "Leaving GenerateDistributionFiles",
                              "Command: cmd.exe Args: /C D:\\ZOVINST\\VONDRIKE.CMD D D Title: ", "Leaving VELMORAD.EXE"}));
  EXPECT_TRUE(Boxes().empty());
}

// As in a normal run the tool's code, here 3, becomes 5, but the message is text 902 instead of
// 903. The trace gets an extra line about the non-zero code, and the continuation script is not
// started.
TEST_F(InstallRunTest, AFailingDistributionStepInTheSecondPassEndsWithFive) {
  platform::SetEnvironment("TARGETPATH", "D:\\MUR");
  Tool("E:\\HNE\\FARDOMEU\\MEBOLINK.EXE", "MEBOLINK.EXE", 3);
  EXPECT_EQ(Run("answer ok\n", {"/PASS2"}), 5);
  EXPECT_EQ(Calls(), (std::vector<std::string>{kSecondPassInstallerCall}));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, LoadAndSubstitute(902, {{"%DELMSRV_LOGS", "D:\\ZOVINST\\LOGS"}}));
  EXPECT_FALSE(machine.Exists("D:\\CHKFORCD.CMD"));
  std::string trace = TraceFile();
  EXPECT_TRUE(InOrder(trace, {"Leaving GenerateDistributionFiles", "GenerateDistributionFiles( LOCAL ) had non-zero rc",
                              "Leaving VELMORAD.EXE"}));
  EXPECT_EQ(trace.find("VONDRIKE"), std::string::npos) << trace;
}

}  // namespace
