/*
 * Runs the install steps one by one on a machine made of host folders and checks the result code,
 * the files left behind, the trace text and the child sessions requested. Most tests place files,
 * call MakeComputer to fix the drives and switches, and then call one step. Where AnswerChildren
 * is used, children are recorded and given a code by queue name; without it the scripts on the
 * machine really run. OpenTrace has to come before the step whose lines are to be compared,
 * because Trace is checked as a whole.
 */
#include "core/install_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/texts.h"
#include "support/install_machine.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/test_driver.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

using InstallStepsTest = InstallMachineTest;

// Fifteen names in no sorted order; a test must sort a copy before comparing it with FoldersIn.
const std::vector<std::string> kLogFolders = {"FARDOMEU", "TCPAPPS", "QD",       "KELT",    "ZOVINST",
                                              "LDR",      "BOWK",    "LDAP",     "PPPSRV",  "NWREQ",
                                              "HOBRIN",   "HOQGENT", "NETSCAPE", "YARB",    "QAPL386"};

// Plain files are left out, so a file that blocks a folder lowers the count. The names are sorted
// because the directory iterator gives no fixed order. A folder that does not exist makes the
// iterator throw, which fails the test.
std::vector<std::string> FoldersIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// --- the log and response tree -----------------------------------------------------------

TEST_F(InstallStepsTest, TheLogTreeHasTheResponseFolderAndTheFifteenLogFolders) {
  MakeComputer();
  OpenTrace();
  BuildLogsStructure();
  EXPECT_EQ(Trace(), Lines({"In BuildLogsStructure", "Leaving BuildLogsStructure"}));
  EXPECT_EQ(FoldersIn(machine.HostPathOf("D:\\ZOVINST\\RSP")), (std::vector<std::string>{"LOCAL"}));
  std::vector<std::string> expected = kLogFolders;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FoldersIn(machine.HostPathOf("D:\\ZOVINST\\LOGS")), expected);
}

TEST_F(InstallStepsTest, InResponseModeTheResponseFolderIsRemote) {
  MakeComputer({"/RSP"});
  BuildLogsStructure();
  // REMOTE takes the place of LOCAL and is not added beside it; the fifteen log folders are the
  // same in both modes.
  EXPECT_EQ(FoldersIn(machine.HostPathOf("D:\\ZOVINST\\RSP")), (std::vector<std::string>{"REMOTE"}));
  EXPECT_EQ(FoldersIn(machine.HostPathOf("D:\\ZOVINST\\LOGS")).size(), 15u);
}

// A folder that exists already is no error: no "Could not create" line appears, and the result is
// still fifteen folders with the old log inside.
TEST_F(InstallStepsTest, FoldersThatAreThereAlreadyArePassedOverAndTheirFilesKept) {
  machine.WriteFile("D:\\ZOVINST\\LOGS\\QD\\OLD.LOG", "earlier run\n");
  MakeComputer();
  OpenTrace();
  BuildLogsStructure();
  EXPECT_EQ(Trace(), Lines({"In BuildLogsStructure", "Leaving BuildLogsStructure"}));
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\LOGS\\QD\\OLD.LOG"), "earlier run\n");
  EXPECT_EQ(FoldersIn(machine.HostPathOf("D:\\ZOVINST\\LOGS")).size(), 15u);
}

TEST_F(InstallStepsTest, AFolderThatCannotBeMadeIsNamedInTheTraceAndTheOthersAreStillMade) {
  // A file where the TCP/IP log folder should be.
  machine.WriteFile("D:\\ZOVINST\\LOGS\\TCPAPPS", "in the way\n");
  MakeComputer();
  OpenTrace();
  BuildLogsStructure();
  EXPECT_EQ(Trace(), Lines({"In BuildLogsStructure", "Could not create D:\\ZOVINST\\LOGS\\TCPAPPS RC=5",
                            "Leaving BuildLogsStructure"}));
  // Fourteen, because TCPAPPS is a file here and FoldersIn counts folders only. The failure costs
  // that one folder and does not stop the step.
  EXPECT_EQ(FoldersIn(machine.HostPathOf("D:\\ZOVINST\\LOGS")).size(), 14u);
  EXPECT_TRUE(machine.Exists("D:\\ZOVINST\\LOGS\\QAPL386"));
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\LOGS\\TCPAPPS"), "in the way\n");
}

// --- the response-file maker -----------------------------------------------------------

struct ResponseCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters and digits.
  const char* name;
  std::vector<std::string> switches;
  const char* kind;
  // The codes the two children are answered with. The script's code has no effect in a row where
  // the script is not started.
  int makerCode;
  int scriptCode;
  std::vector<std::string> arguments;  // of each child, in order
  // Runs parallel to arguments and must have the same length, since the test reads both with one
  // index.
  std::vector<std::string> queues;
  int result;
};

class ResponseFilesTest : public InstallMachineTest, public ::testing::WithParamInterface<ResponseCase> {};

// Each row gives the expected children, and the trace is derived from them: one "Command:" line
// for each child between the entering and leaving lines.
TEST_P(ResponseFilesTest, RunsTheMakerAndInAnInstallPassTheScript) {
  const ResponseCase& c = GetParam();
  MakeComputer(c.switches);
  // Answers are matched by queue name, so both can be given up front even when only the maker will
  // run.
  AnswerChildren({{kResponseFileQueue, c.makerCode}, {kInstallPassScriptQueue, c.scriptCode}});
  OpenTrace();
  EXPECT_EQ(GenerateResponseFiles(c.kind), c.result);

  std::vector<std::string> lines{"In GenerateResponseFiles"};
  for (const std::string& arguments : c.arguments) lines.push_back("Command: cmd.exe Args: " + arguments + " Title: ");
  lines.push_back("Leaving GenerateResponseFiles");
  EXPECT_EQ(Trace(), Lines(lines));

  std::vector<platform::SessionRequest> runs = Children();
  // Stops the test when the counts differ; the loop below would otherwise read past the end of the
  // row's lists.
  ASSERT_EQ(runs.size(), c.arguments.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].program, "cmd.exe");
    EXPECT_EQ(runs[i].title, "");
    // A request holds its arguments as a list while the table holds one line, so the line is split
    // the same way before comparing.
    EXPECT_EQ(runs[i].arguments, platform::SplitArguments(c.arguments[i]));
    EXPECT_EQ(runs[i].queueName, c.queues[i]);
    EXPECT_EQ(runs[i].kind, platform::SessionKind::kChild);
    EXPECT_TRUE(runs[i].minimised);
  }
}

// The result is the first code that is not zero. In an install pass, a maker that ends with 0 lets
// the script run, and the script's 4 becomes the result; a maker that ends with 2 gives 2, and the
// script is not started. Both /PASS1 and /PASS2 count as install passes here.
INSTANTIATE_TEST_SUITE_P(
    Table, ResponseFilesTest,
    ::testing::Values(
        ResponseCase{"Local", {}, "LOCAL", 0, 0,
                     {"/C D:\\ZOVINST\\TOLPA LOCAL D:\\ZOVINST\\TABLES\\VELMORAD.CFG"},
                     {kResponseFileQueue}, 0},
        ResponseCase{"MakerFails", {}, "LOCAL", 3, 0,
                     {"/C D:\\ZOVINST\\TOLPA LOCAL D:\\ZOVINST\\TABLES\\VELMORAD.CFG"},
                     {kResponseFileQueue}, 3},
        ResponseCase{"ResponseMode", {"/RSP"}, "REMOTE", 0, 0,
                     {"/C D:\\ZOVINST\\TOLPA REMOTE D:\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG /RSP"},
                     {kResponseFileQueue}, 0},
        // The file follows the response mode, not the kind.
        ResponseCase{"LocalKindInResponseMode", {"-response"}, "LOCAL", 0, 0,
                     {"/C D:\\ZOVINST\\TOLPA LOCAL D:\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG /RSP"},
                     {kResponseFileQueue}, 0},
        ResponseCase{"InstallPassRunsTheScript", {"/PASS1"}, "LOCAL", 0, 4,
                     {"/C D:\\ZOVINST\\TOLPA LOCAL D:\\ZOVINST\\TABLES\\VELMORAD.CFG",
                      "/C D:\\ZOVINST\\GIRNDEL.CMD D"},
                     {kResponseFileQueue, kInstallPassScriptQueue}, 4},
        ResponseCase{"InstallPassScriptSucceeds", {"/PASS2"}, "LOCAL", 0, 0,
                     {"/C D:\\ZOVINST\\TOLPA LOCAL D:\\ZOVINST\\TABLES\\VELMORAD.CFG",
                      "/C D:\\ZOVINST\\GIRNDEL.CMD D"},
                     {kResponseFileQueue, kInstallPassScriptQueue}, 0},
        ResponseCase{"InstallPassMakerFailsNoScript", {"/PASS1"}, "LOCAL", 2, 0,
                     {"/C D:\\ZOVINST\\TOLPA LOCAL D:\\ZOVINST\\TABLES\\VELMORAD.CFG"},
                     {kResponseFileQueue}, 2}),
    [](const ::testing::TestParamInfo<ResponseCase>& info) { return std::string(info.param.name); });

// Without AnswerChildren the script is really started. It writes its arguments joined by blanks
// and exits with 3, which shows that neither cmd.exe nor /C reaches the tool and that its exit
// code comes back unchanged.
TEST_F(InstallStepsTest, TheMakerRunsOnTheDriveAndItsCodeIsTheResult) {
  std::filesystem::path calls = machine.Folder() / "calls.txt";
  machine.WriteScript("D:\\ZOVINST\\TOLPA", "printf '%s\\n' \"$*\" >> '" + calls.string() + "'\nexit 3\n");
  MakeComputer();
  EXPECT_EQ(GenerateResponseFiles("LOCAL"), 3);
  std::ifstream in(calls);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "LOCAL D:\\ZOVINST\\TABLES\\VELMORAD.CFG");
}

TEST_F(InstallStepsTest, AMakerThatIsNotThereIsAFailure) {
  MakeComputer();
  // Only "not zero" is required, since which code a failed start gives is not part of the promise.
  EXPECT_NE(GenerateResponseFiles("LOCAL"), 0);
}

// The test holds the maker's queue open during the call, so the step cannot create its own and
// returns the duplicate code. Answers are switched on with an empty list just to have any started
// child recorded.
TEST_F(InstallStepsTest, ABusyQueueIsAFailureAndNothingIsStarted) {
  MakeComputer();
  AnswerChildren({});
  platform::QueueHandle queue = -1;
  ASSERT_EQ(platform::CreateQueue(kResponseFileQueue, queue), platform::kNoError);
  EXPECT_EQ(GenerateResponseFiles("LOCAL"), platform::kQueueDuplicate);
  // Gives the queue name back, so that a later test can create it again.
  platform::CloseQueue(queue);
  EXPECT_TRUE(Children().empty());
}

// --- the distribution installer ----------------------------------------------------------

const char* const kDistributionArguments =
    "/C D:\\HNE\\FARDOMEU\\MEBOLINK.EXE /REQ:LOCAL /TU:C: /CMD:D:\\ZOVINST\\RSP\\LOCAL "
    "/L1:D:\\ZOVINST\\LOGS\\FARDOMEU\\LOCAL.L2 /PL:D:\\ZOVINST /D /PA:D:\\HNE\\FARDOMEU /0";

// The copy takes the files directly in the CD folder, replaces the older MEBO.MSG and leaves out
// the subfolder SUB. The installer's 7 is returned as it is.
TEST_F(InstallStepsTest, TheDistributionFilesAreCopiedFromTheCdAndTheInstallerRuns) {
  machine.WriteFile("E:\\HNE\\FARDOMEU\\MEBOLINK.EXE", "installer");
  machine.WriteFile("E:\\HNE\\FARDOMEU\\MEBO.MSG", "messages");
  machine.WriteFile("E:\\HNE\\FARDOMEU\\SUB\\DEEP.TXT", "not copied");
  machine.WriteFile("D:\\HNE\\FARDOMEU\\MEBO.MSG", "older");
  MakeComputer();
  AnswerChildren({{kDistributionQueue, 7}});
  OpenTrace();
  EXPECT_EQ(GenerateDistributionFiles("LOCAL"), 7);
  EXPECT_EQ(Trace(), Lines({"In GenerateDistributionFiles",
                            std::string("Command: cmd.exe Args: ") + kDistributionArguments + " Title: ",
                            "Leaving GenerateDistributionFiles"}));
  EXPECT_EQ(machine.ReadFile("D:\\HNE\\FARDOMEU\\MEBOLINK.EXE"), "installer");
  EXPECT_EQ(machine.ReadFile("D:\\HNE\\FARDOMEU\\MEBO.MSG"), "messages");
  EXPECT_FALSE(machine.Exists("D:\\HNE\\FARDOMEU\\SUB"));
  std::vector<platform::SessionRequest> runs = Children();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].program, "cmd.exe");
  EXPECT_EQ(runs[0].arguments, platform::SplitArguments(kDistributionArguments));
  // Written out as text although a constant exists: comparing with the constant would not notice a
  // change of its value.
  EXPECT_EQ(runs[0].queueName, "\\QUEUES\\VQ\\MEBOAGNT.QUE");
}

TEST_F(InstallStepsTest, TheCopiedInstallerRunsFromTheConfigurationDrive) {
  std::filesystem::path calls = machine.Folder() / "calls.txt";
  // The script exists only on the CD drive beforehand. It has no exit line, so it ends with the
  // code of printf, and the step returns 0.
  machine.WriteScript("E:\\HNE\\FARDOMEU\\MEBOLINK.EXE", "printf '%s\\n' \"$*\" > '" + calls.string() + "'\n");
  MakeComputer();
  EXPECT_EQ(GenerateDistributionFiles("LOCAL"), 0);
  std::ifstream in(calls);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line,
            "/REQ:LOCAL /TU:C: /CMD:D:\\ZOVINST\\RSP\\LOCAL /L1:D:\\ZOVINST\\LOGS\\FARDOMEU\\LOCAL.L2 "
            "/PL:D:\\ZOVINST /D /PA:D:\\HNE\\FARDOMEU /0");
}

// A.DAT cannot be replaced because the file on D is read-only. That is traced, B.DAT is still
// copied, and the result stays 0: it is the installer's code, and failed copies do not count in
// it.
TEST_F(InstallStepsTest, AFileThatCannotBeCopiedIsNamedInTheTraceAndTheInstallerStillRuns) {
  machine.WriteFile("E:\\HNE\\FARDOMEU\\A.DAT", "a");
  machine.WriteFile("E:\\HNE\\FARDOMEU\\B.DAT", "b");
  machine.WriteFile("D:\\HNE\\FARDOMEU\\A.DAT", "kept");
  ASSERT_EQ(platform::SetReadOnly("D:\\HNE\\FARDOMEU\\A.DAT", true), platform::kNoError);
  MakeComputer();
  AnswerChildren({});
  OpenTrace();
  EXPECT_EQ(GenerateDistributionFiles("LOCAL"), 0);
  EXPECT_EQ(Trace(), Lines({"In GenerateDistributionFiles",
                            "Copy E:\\HNE\\FARDOMEU\\A.DAT to D:\\HNE\\FARDOMEU\\A.DAT RC=5",
                            std::string("Command: cmd.exe Args: ") + kDistributionArguments + " Title: ",
                            "Leaving GenerateDistributionFiles"}));
  EXPECT_EQ(machine.ReadFile("D:\\HNE\\FARDOMEU\\A.DAT"), "kept");
  EXPECT_EQ(machine.ReadFile("D:\\HNE\\FARDOMEU\\B.DAT"), "b");
  EXPECT_EQ(Children().size(), 1u);
}

TEST_F(InstallStepsTest, InResponseModeTheDistributionStepTouchesNothing) {
  machine.WriteFile("E:\\HNE\\FARDOMEU\\MEBOLINK.EXE", "installer");
  MakeComputer({"/RSP"});
  // The code 9 would show up as the result if a child were started. The step returns 0 before it
  // even writes its entering line, so the trace stays empty.
  AnswerChildren({{kDistributionQueue, 9}});
  OpenTrace();
  EXPECT_EQ(GenerateDistributionFiles("REMOTE"), 0);
  EXPECT_EQ(Trace(), "");
  EXPECT_FALSE(machine.Exists("D:\\HNE"));
  EXPECT_TRUE(Children().empty());
}

// MakeComputer is not called, so TARGETPATH is the one source of the drive. The small f becomes F,
// and it serves as target drive and configuration drive alike: /TU:, the response folder, the logs
// and the copied files all name F.
TEST_F(InstallStepsTest, TheSecondPassTakesItsDrivesFromTheTargetPath) {
  // The drive has to exist, because the distribution files are copied to it.
  machine.AddDrive('F');
  machine.WriteFile("E:\\HNE\\FARDOMEU\\MEBOLINK.EXE", "installer");
  platform::SetEnvironment("TARGETPATH", "f:\\MUR");
  AnswerChildren({});
  OpenTrace();
  EXPECT_EQ(GenerateDistributionFiles("LOCAL"), 0);
  EXPECT_EQ(machine.ReadFile("F:\\HNE\\FARDOMEU\\MEBOLINK.EXE"), "installer");
  std::vector<platform::SessionRequest> runs = Children();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments,
            platform::SplitArguments("/C F:\\HNE\\FARDOMEU\\MEBOLINK.EXE /REQ:LOCAL /TU:F: /CMD:F:\\ZOVINST\\RSP\\LOCAL "
                                     "/L1:F:\\ZOVINST\\LOGS\\FARDOMEU\\LOCAL.L2 /PL:F:\\ZOVINST /D "
                                     "/PA:F:\\HNE\\FARDOMEU /0"));
}

// Neither MakeComputer nor TARGETPATH supplies a drive letter, so the step must fail with a reason
// in the trace instead of building paths without a drive.
TEST_F(InstallStepsTest, WithoutADriveNoCommandIsBuilt) {
  AnswerChildren({});
  OpenTrace();
  EXPECT_NE(GenerateDistributionFiles("LOCAL"), 0);
  EXPECT_TRUE(Children().empty());
  EXPECT_EQ(Trace(), Lines({"In GenerateDistributionFiles",
                            "No configuration or boot drive: the distribution files are not installed",
                            "Leaving GenerateDistributionFiles"}));
}

// --- the prepared configuration file ---------------------------------------------------

class PreparedConfigTest : public InstallMachineTest {
 protected:
  // W is the drive the prepared file is read from. The install directory is made here because the
  // copy does not create it, as the test of the failed copy shows.
  void SetUp() override {
    InstallMachineTest::SetUp();
    machine.AddDrive('W');
    machine.MakeDirectory("D:\\MUR\\INSTALL");
  }
};

TEST_F(PreparedConfigTest, TakenItIsStoredWithTheCdOnZAndCopiedToTheInstallDirectory) {
  // The last line is the trap: CD_Drive= also occurs inside it, but not at the start of a line, so
  // its Q must stay. Only the letter of the real key changes, from E: to Z:.
  machine.WriteFile("W:\\VELMORAD.CFG", "; General drive variables\n\nKELT_Drive=C:\nCD_Drive=E:\nX=CD_Drive=Q\n");
  MakeComputer();
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerYes);
  OpenTrace();
  EXPECT_EQ(AdoptPreparedConfigFile(), 1);
  // Proves that the question was really asked, because the prepared answer has been used up.
  EXPECT_TRUE(driver.Finished());
  std::string expected = "; General drive variables\n\nKELT_Drive=C:\nCD_Drive=Z:\nX=CD_Drive=Q\n";
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"), expected);
  EXPECT_EQ(machine.ReadFile("D:\\MUR\\INSTALL\\VELMORAD.CFG"), expected);
  // The copy is traced even when it succeeds, with RC=0.
  EXPECT_EQ(Trace(), Lines({"Copy D:\\ZOVINST\\TABLES\\VELMORAD.CFG to D:\\MUR\\INSTALL\\VELMORAD.CFG RC=0"}));

  const auto& boxes = platform::Windows().MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, LoadResString(668));
  EXPECT_FALSE(boxes[0].text.empty());
  EXPECT_EQ(boxes[0].buttons, platform::MessageBoxButtons::kYesNo);
  EXPECT_EQ(boxes[0].ownerId, backgroundWindow().Id());
}

TEST_F(PreparedConfigTest, WithoutTheCdKeyTheTextIsStoredUnchangedUpToTheEndOfFileMark) {
  // The byte 1A ends the text. Neither the mark nor what follows it is stored.
  machine.WriteFile("W:\\VELMORAD.CFG", std::string("KELT_Drive=C:\n") + '\x1a' + "junk after the mark");
  MakeComputer();
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerYes);
  EXPECT_EQ(AdoptPreparedConfigFile(), 1);
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"), "KELT_Drive=C:\n");
}

// A key without a value has no letter to replace: at the very end of the text, or before its
// line end, which must not join the next key to it.
TEST_F(PreparedConfigTest, ACdKeyWithoutAValueHasNothingToReplace) {
  // In the three texts the key is followed by the end of the text, a line feed and a carriage
  // return. Each must be stored byte for byte, with its line ends as they were. Every round has
  // its own driver, since each answer serves one question.
  for (const char* text : {"KELT_Drive=C:\nCD_Drive=", "CD_Drive=\nLAN_Drive=C:\n", "CD_Drive=\r\nLAN_Drive=C:\r\n"}) {
    machine.WriteFile("W:\\VELMORAD.CFG", text);
    MakeComputer();
    platform::TestDriver driver;
    driver.Answer(platform::kAnswerYes);
    EXPECT_EQ(AdoptPreparedConfigFile(), 1) << text;
    EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"), text);
  }
}

// After a no the result is 0, and nothing is written: the own configuration stays, there is no
// copy in the install directory, and the trace is empty.
TEST_F(PreparedConfigTest, NoLeavesEverythingAsItWas) {
  machine.WriteFile("W:\\VELMORAD.CFG", "CD_Drive=E:\n");
  machine.WriteFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG", "own\n");
  MakeComputer();
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerNo);
  OpenTrace();
  EXPECT_EQ(AdoptPreparedConfigFile(), 0);
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"), "own\n");
  EXPECT_FALSE(machine.Exists("D:\\MUR\\INSTALL\\VELMORAD.CFG"));
  EXPECT_EQ(Trace(), "");
}

TEST_F(PreparedConfigTest, NoPreparedFileAsksNothing) {
  MakeComputer();
  platform::TestDriver driver;  // a box would find no answer and fail the test
  EXPECT_EQ(AdoptPreparedConfigFile(), 0);
  EXPECT_TRUE(platform::Windows().MessageBoxes().empty());
}

TEST_F(PreparedConfigTest, AnEmptyPreparedFileIsNotTaken) {
  // The mark is built as a string of its own. Written in one literal, "\x1aafter" would be read as
  // a longer hex escape, because a and f are hex digits too.
  machine.WriteFile("W:\\VELMORAD.CFG", std::string(1, '\x1a') + "after the mark");
  MakeComputer();
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerYes);
  // The file has bytes but no text before the mark, so even with a yes at hand it counts as not
  // taken, and no empty configuration is stored.
  EXPECT_EQ(AdoptPreparedConfigFile(), 0);
  EXPECT_FALSE(machine.Exists("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"));
}

// The set-up made the install directory, and removing it makes the second write fail. The tables
// file is written first and is not taken back, so a result of 0 does not mean that nothing has
// changed.
TEST_F(PreparedConfigTest, AFailedCopyIsNotTakenButTheTablesCopyStays) {
  machine.WriteFile("W:\\VELMORAD.CFG", "CD_Drive=E:\n");
  std::filesystem::remove_all(machine.HostPathOf("D:\\MUR"));
  MakeComputer();
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerYes);
  OpenTrace();
  EXPECT_EQ(AdoptPreparedConfigFile(), 0);
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"), "CD_Drive=Z:\n");
  EXPECT_EQ(Trace(), Lines({"Copy D:\\ZOVINST\\TABLES\\VELMORAD.CFG to D:\\MUR\\INSTALL\\VELMORAD.CFG RC=3"}));
}

// The tables file is the source of the copy. If the step went on after failing to write it, the
// older configuration would land in the install directory, so it has to stop before the copy.
TEST_F(PreparedConfigTest, ATablesFileThatCannotBeWrittenIsNotReplacedByAnOlderCopy) {
  machine.WriteFile("W:\\VELMORAD.CFG", "CD_Drive=E:\n");
  machine.WriteFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG", "older configuration\n");
  ASSERT_EQ(platform::SetReadOnly("D:\\ZOVINST\\TABLES\\VELMORAD.CFG", true), platform::kNoError);
  MakeComputer();
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerYes);
  OpenTrace();
  EXPECT_EQ(AdoptPreparedConfigFile(), 0);
  EXPECT_FALSE(machine.Exists("D:\\MUR\\INSTALL\\VELMORAD.CFG"));
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"), "older configuration\n");
  EXPECT_EQ(Trace(), Lines({"Could not write D:\\ZOVINST\\TABLES\\VELMORAD.CFG RC=5"}));
}

// --- ini.rc ---------------------------------------------------------------------------------

TEST_F(InstallStepsTest, TheIniRcLosesItsPaluminLinesAndKeepsTheOldTextBeside) {
  // The text mixes both kinds of line end, has the name in small and capital letters, once in the
  // middle of a line, and ends without a line end. Of its four lines the second and fourth go. The
  // two that stay are written with a plain line feed, so the first loses its carriage return,
  // while oldini.rc keeps the old text exactly.
  const std::string old = "SYS_DLLS = x\r\nRUN = C:\\MUR\\palumin.exe /q\nSHELL = y\nPALUMIN.EXEC=z";
  machine.WriteFile("C:\\MUR\\ini.rc", old);
  MakeComputer();
  EXPECT_EQ(StripPaluminFromIniRc(), 0);
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\oldini.rc"), old);
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\ini.rc"), "SYS_DLLS = x\nSHELL = y\n");
}

TEST_F(InstallStepsTest, WithoutAnIniRcNothingIsWritten) {
  // The folder is made so that only the file is absent. The step then reports that it was not
  // found and creates neither a backup nor an empty ini.rc.
  machine.MakeDirectory("C:\\MUR");
  MakeComputer();
  EXPECT_EQ(StripPaluminFromIniRc(), platform::kFileNotFound);
  EXPECT_FALSE(machine.Exists("C:\\MUR\\oldini.rc"));
  EXPECT_FALSE(machine.Exists("C:\\MUR\\ini.rc"));
}

}  // namespace
