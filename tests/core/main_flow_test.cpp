/*
 * Runs the installation flow on a temporary machine, with a script or a test driver working its
 * windows, and checks the exit code, the trace in C:\dump.out, the order of the windows, the
 * message boxes and the sessions started. Most tests run inside the test process; the last suite
 * starts the built program through the shell. In these runs 0 is a finished or backed-out run, 1 a
 * cancelled welcome window, 5 a failure and 70 a script that does not fit. Expected traces are
 * joined from the shared lists below, so a changed trace line has to be changed there too.
 */
#include "core/main_flow.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/modem_table.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "network/binding_model.h"
#include "products/kelt_product.h"
#include "platform/library_error.h"
#include "platform/machine.h"
#include "platform/message_box.h"
#include "platform/script_driver.h"
#include "platform/sessions.h"
#include "platform/test_driver.h"
#include "platform/window_system.h"
#include "support/whole_run.h"
#include "support/finishing_machine.h"
#include "support/temp_machine.h"
#include "support/transport_machine.h"
#include "ui/background_window.h"
#include "ui/help_instance.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// The trace lines of the machine object and the configuration object of a run on the test
// machine outside the install passes, without switches.
const std::vector<std::string> kStartLines = {
    "In VELMORAD.EXE",
    "Command Line Arguments : 1",
    "0 : CmdLineArgs: D:\\ZOVINST\\VELMORAD.EXE  argv: D:\\ZOVINST\\VELMORAD.EXE",
    "Leaving ComputerObj::ComputerObj()",
    "Entering ConfigObject::ConfigObject()",
    "Leaving ConfigObject::ConfigObject()",
    "Entering ConfigObject::Initialize()",
    "Leaving ConfigObject::Initialize()",
    "",
    "",
    "DumpData of ComputerObj",
    "BEGIN: ",
    "Com1Available: 1",
    "Com2Available: 0",
    "Com3Available: 0",
    "Com4Available: 0",
    "Com5Available: 0",
    "Com6Available: 0",
    "Com7Available: 0",
    "Com8Available: 0",
    "BootDrive: C",
    "KZConfigDrive: D",
    "CDDrive: E",
    "KELTInstalled: 0",
    "BusType: VRX",
    "AdapterSniffComplete: 1",
    "CmdLineCount: 1",
    "CmdLineArgs[0]: D:\\ZOVINST\\VELMORAD.EXE",
    "END: ",
};

// The trace lines of the install steps after a finished configuration on the test machine:
// the log tree, the response-file maker and, outside the install passes, the distribution
// installer.
const std::vector<std::string> kResponseStepLines = {
    "In BuildLogsStructure",
    "Leaving BuildLogsStructure",
    "In GenerateResponseFiles",
    "Command: cmd.exe Args: /C D:\\ZOVINST\\TOLPA LOCAL D:\\ZOVINST\\TABLES\\VELMORAD.CFG Title: ",
};
// Starts with the line that closes GenerateResponseFiles, because an install pass traces one more
// command before that line and so cannot share it with the list above.
const std::vector<std::string> kDistributionStepLines = {
    "Leaving GenerateResponseFiles",
    "In GenerateDistributionFiles",
    "Command: cmd.exe Args: /C D:\\HNE\\FARDOMEU\\MEBOLINK.EXE /REQ:LOCAL /TU:C: /CMD:D:\\ZOVINST\\RSP\\LOCAL "
    "/L1:D:\\ZOVINST\\LOGS\\FARDOMEU\\LOCAL.L2 /PL:D:\\ZOVINST /D /PA:D:\\HNE\\FARDOMEU /0 Title: ",
    "Leaving GenerateDistributionFiles",
};

// Takes the first list by value, so the shared constants stay as they are while the other parts
// are appended in order.
std::vector<std::string> Joined(std::vector<std::string> lines, const std::vector<std::vector<std::string>>& more) {
  for (const auto& part : more) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// The whole-run machine (boot drive C:, the installation tree on D:, the install CD on E:,
// help on C:, no detection tool) made complete for the install steps: the base system
// installed at a level the installation accepts, the boot drive's install directory, one
// serial port, a bus that answers "VRX", and stand-in tools that succeed.
class MainFlowTest : public WholeRunTest {
 protected:
  // The base class sets up first, since the steps after it write to its machine. The transcript
  // path is passed through the environment, and TearDown removes it again so that a later test
  // does not write into this test's folder.
  void SetUp() override {
    WholeRunTest::SetUp();
    InstallBaseSystemAndTools(machine, 'E');
    machine.Set("host", "serialports", "1");
    machine.Set("host", "bus", "1");
    transcript = machine.Folder() / "transcript.txt";
    platform::SetEnvironment("VELMORAD_TRANSCRIPT", transcript.string());
    platform::ResetWindows();
  }
  void TearDown() override {
    platform::UnsetEnvironment("VELMORAD_TRANSCRIPT");
    WholeRunTest::TearDown();
  }

  // A whole run worked by the test driver.
  int RunWith(platform::WindowDriver& driver, std::vector<std::string> arguments) {
    return RunWithDriver(driver, std::move(arguments));
  }

  // A run without arguments whose standard output is kept; the capture ends even when the
  // run fails the test.
  int RunCapturingStdout(platform::WindowDriver& driver, std::string& out) {
    testing::internal::CaptureStdout();
    try {
      int exitCode = RunWith(driver, {});
      out = testing::internal::GetCapturedStdout();
      return exitCode;
    } catch (...) {
      // Fetching the text is also what ends the capture. GoogleTest allows one capture of standard
      // output at a time, so one left open would abort the next test that starts another.
      out = testing::internal::GetCapturedStdout();
      throw;
    }
  }

  std::string Trace() const { return machine.ReadFile("C:\\dump.out"); }
  std::string Transcript() const {
    // If no transcript was written the stream is not open, its buffer adds nothing, and the result
    // is an empty text.
    std::ifstream in(transcript);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<int> ModalIds() {
    std::vector<int> ids;
    for (const auto& show : platform::Windows().ModalShows()) ids.push_back(show.id);
    return ids;
  }

  std::filesystem::path transcript;
};

// --- the normal run -------------------------------------------------------------------

TEST_F(MainFlowTest, BackingOutOfTheProductSelectionOutsideThePassesEndsWithZero) {
  // Button 2 goes one window back. Outside the passes nothing comes before 8100, so the run ends,
  // and with 0 rather than the 1 of a cancelled welcome window.
  EXPECT_EQ(Run("dialog 8100\npress 2\n"), 0);
  std::vector<std::string> lines = kStartLines;
  // Advance Path is traced on entering the product selection, even if the user backs out at once.
  for (const char* line : {"Advance Path", "--------------------", "Leaving VELMORAD.EXE"}) lines.push_back(line);
  EXPECT_EQ(Trace(), Lines(lines));
  EXPECT_EQ(ModalIds(), (std::vector<int>{8100}));
  EXPECT_TRUE(Boxes().empty());
  // A run that reaches its end lines leaves none of the three published objects behind.
  EXPECT_EQ(computerObj(), nullptr);
  EXPECT_EQ(configObject(), nullptr);
  EXPECT_EQ(helpInstance(), nullptr);
}

TEST_F(MainFlowTest, AFinishedRunEndsWithTheFinalMessageAndTheShutdownProgram) {
  // The first visit to 8200 is left with button 2, which brings 8100 back; the second visit is
  // completed by the shared script fragments. The last answer belongs to the final message, text
  // 904.
  EXPECT_EQ(Run("dialog 8100\npress 1\n"
                "dialog 8200\npress 2\n"  // back to the product selection
                "dialog 8100\npress 1\n"
                "dialog 8200\n" +
                    std::string(kAddAdapter) + kAdministratorPassword + "press 1\n" + kConfirmConfiguration +
                    "answer ok\n"),
            0);
  // Advance Path stands here once although 8100 is shown twice: coming back from 8200 does not
  // trace it again.
  EXPECT_EQ(Trace(), Lines(Joined(kStartLines, {{"Advance Path"}, kResponseStepLines, kDistributionStepLines,
                                                 {"Command: shutdown.exe Args:  Title: ", "--------------------",
                                                  "Leaving VELMORAD.EXE"}})));
  EXPECT_EQ(ModalIds(), (std::vector<int>{8100, 8200, 8100, 8200, 4100}));
  ASSERT_EQ(BoxesAfterConfirmation().size(), 1u);
  EXPECT_EQ(BoxesAfterConfirmation()[0].text, LoadResString(904));
  // The record also holds the cmd.exe sessions, so the loop picks out the right one by name.
  // Without this flag a shutdown program that was never started would pass unnoticed.
  bool shutdownStarted = false;
  for (const auto& session : platform::RecordedSessions()) {
    if (session.request.program == "shutdown.exe") {
      shutdownStarted = true;
      EXPECT_EQ(session.request.kind, platform::SessionKind::kForeground);
      EXPECT_TRUE(session.request.arguments.empty());
      EXPECT_EQ(session.request.title, "");
    }
  }
  EXPECT_TRUE(shutdownStarted);
  // Every modal window and message box, and its answer, is in the transcript.
  std::string text = Transcript();
  EXPECT_NE(text.find("dialog 8100 "), std::string::npos) << text;
  EXPECT_NE(text.find("dialog 8200 "), std::string::npos) << text;
  EXPECT_NE(text.find("answer ok"), std::string::npos) << text;
}

TEST_F(MainFlowTest, TheInstallationBackgroundProgramRunsFirstAndIsWaitedFor) {
  // The marker is read as soon as the run returns, so the script must have written it by then.
  machine.WriteScript("waldrom.exe", "echo started > \"$VELMORAD_DRIVE_C/waldrom.ran\"\n");
  EXPECT_EQ(Run("dialog 8100\npress 2\n"), 0);
  EXPECT_EQ(machine.ReadFile("C:\\waldrom.ran"), "started\n");
}

// With /RSP the configuration is saved below RSP\REMOTE instead of TABLES, and the response-file
// script is called with REMOTE, that path and /RSP. The flow then goes from the response files
// straight to its end lines.
TEST_F(MainFlowTest, ResponseModeRunsNeitherTheStartUpScriptNorTheShutdownProgram) {
  // A first run in response mode: no response folder yet.
  EXPECT_EQ(Run(kFinishConfiguration, {"/RSP"}), 0);
  EXPECT_TRUE(BoxesAfterConfirmation().empty());
  for (const auto& session : platform::RecordedSessions()) EXPECT_NE(session.request.program, "shutdown.exe");
  std::string trace = Trace();
  EXPECT_EQ(trace.find("Command: shutdown.exe"), std::string::npos);
  EXPECT_EQ(trace.find("In GenerateDistributionFiles"), std::string::npos);
  EXPECT_NE(trace.find("END: \nAdvance Path\nIn BuildLogsStructure\nLeaving BuildLogsStructure\n"
                       "In GenerateResponseFiles\n"
                       "Command: cmd.exe Args: /C D:\\ZOVINST\\TOLPA REMOTE D:\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG /RSP Title: \n"
                       "Leaving GenerateResponseFiles\n--------------------\nLeaving VELMORAD.EXE\n"),
            std::string::npos)
      << trace;
  EXPECT_TRUE(machine.Exists("D:\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG"));
}

// The installed transport's configuration is loaded on a thread of its own, after the
// CD's newer NIF files have been copied over the installed ones: the configuration window
// comes only on the finished model, and the NetBIOS tuning after it fits the protocol
// that the installed PROTOCOL.INI binds.
TEST_F(MainFlowTest, TheConfigurationWindowComesOnTheLoadedInstalledTransport) {
  machine.WriteFile("C:\\CONFIG.SYS", "SET PATH=C:\\MUR;C:\\MUR\\INSTALL;C:\\ZOVCOM;\n");
  machine.WriteFile("C:\\ZOVCOM\\KEPPANIS.KLT", transport_machine::LevelRecord('C', 0x50, 0x00, 0x00));
  // Two generations of NIF files are set up, the installed one on C: and a newer one on the CD, so
  // the text found on C: afterwards tells whether the copy took place.
  transport_machine::WriteInstalledTransport(machine, 'C', transport_machine::kOneAdapterProtocolIni);
  transport_machine::WriteCdNifFiles(machine, 'E', transport_machine::kNewerAbcNif);
  // The detection tool asked for the installed adapter's type while the model is built.
  machine.WriteScript("D:\\ZOVINST\\TORKSCAN.EXE", "exit 0\n");

  platform::TestDriver driver;
  // The callback runs while window 8200 is open and so sees the model as the window found it.
  // After the run it would be too late, because the configuration object is gone by then.
  driver.ExpectDialog(8100).Press(1).ExpectDialog(8200).Do([](platform::FrameWindow&) {
    ConfigObject* config = configObject();
    // A failed ASSERT leaves only this callback; the driver still carries on with the run.
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->configLoadThread.HasEnded());
    EXPECT_EQ(config->keltProduct->nifFilesCopied, 1);
    EXPECT_EQ(config->keltProduct->installedConfigLoaded, 1);
    ASSERT_EQ(config->bindingModel->GetAdapterCount(), 1);
    EXPECT_TRUE(config->bindingModel->HasProtocol("NETBEUI.NIF"));
  });
  // The last two answers go to the boxes checked below, the one titled with text 849 and the final
  // message.
  driver.Press(1).Answer(platform::kAnswerOk).Answer(platform::kAnswerOk).Answer(platform::kAnswerOk);
  EXPECT_EQ(RunWith(driver, {}), 0);
  EXPECT_TRUE(driver.Finished());

  ASSERT_EQ(BoxesAfterConfirmation().size(), 2u);
  EXPECT_EQ(BoxesAfterConfirmation()[0].title, LoadResString(849));
  EXPECT_EQ(BoxesAfterConfirmation()[1].text, LoadResString(904));
  EXPECT_EQ(machine.ReadFile("C:\\ZOVCOM\\MACS\\ABC.NIF"), transport_machine::kNewerAbcNif);
  const std::string configuration = machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG");
  // The line breaks on both sides pin a whole line, so KZTune=10 would not match.
  EXPECT_NE(configuration.find("\nKZTune=1\n"), std::string::npos) << configuration;
  EXPECT_NE(configuration.find("\n      SECTION_NAME = NETBEUI_nif\n"), std::string::npos) << configuration;
}

// --- install passes -------------------------------------------------------------------

TEST_F(MainFlowTest, CancellingTheWelcomeDialogEndsWithOne) {
  // In an install pass the welcome window is the first one, and leaving it with button 2 gives 1.
  EXPECT_EQ(Run("dialog 1200\npress 2\n", {"/PASS1"}), 1);
  std::string trace = Trace();
  EXPECT_NE(trace.find("END: \n--------------------\nLeaving VELMORAD.EXE\n"), std::string::npos) << trace;
  // The product selection is never entered, so its trace line must be missing.
  EXPECT_EQ(trace.find("Advance Path"), std::string::npos);
  EXPECT_EQ(computerObj(), nullptr);
  EXPECT_EQ(configObject(), nullptr);
}

// Closing the window without a button has to count as cancelling.
TEST_F(MainFlowTest, ClosingTheWelcomeDialogEndsWithOne) {
  platform::TestDriver driver;
  driver.ExpectDialog(1200).Close();
  EXPECT_EQ(RunWith(driver, {"/PASS1"}), 1);
  EXPECT_TRUE(driver.Finished());
}

TEST_F(MainFlowTest, BackFromTheUserInformationToTheWelcomeAndThenFinishing) {
  // Button 2 is used twice to go back, from 17280 to 1200 and later from 8100 to 17280. The field
  // 27280 is filled on the second visit to 17280; on the third, button 1 is pressed without a new
  // entry.
  EXPECT_EQ(Run("dialog 1200\npress 1\n"
                "dialog 17280\npress 2\n"
                "dialog 1200\npress 1\n"
                "dialog 17280\nset 27280 Ada\npress 1\n"
                "dialog 8100\npress 2\n"   // back to the user information
                "dialog 17280\npress 1\n" +
                    std::string(kFinishNamedConfiguration),
                {"/PASS1"}),
            0);
  EXPECT_EQ(ModalIds(), (std::vector<int>{1200, 17280, 1200, 17280, 8100, 17280, 8100, 8200, 4100}));
  // An install pass ends after the response files: no final message, no shutdown program.
  EXPECT_TRUE(BoxesAfterConfirmation().empty());
  std::string trace = Trace();
  EXPECT_EQ(trace.find("Command: shutdown.exe"), std::string::npos);
  EXPECT_EQ(trace.find("In GenerateDistributionFiles"), std::string::npos);
  // Advance Path comes twice because 8100 was entered twice from 17280. The GIRNDEL.CMD command
  // before the leaving line belongs to the install pass, and no distribution step follows it.
  EXPECT_NE(trace.find("END: \nAdvance Path\nAdvance Path\n" + Lines(kResponseStepLines) +
                       "Command: cmd.exe Args: /C D:\\ZOVINST\\GIRNDEL.CMD D Title: \n"
                       "Leaving GenerateResponseFiles\n--------------------\nLeaving VELMORAD.EXE\n"),
            std::string::npos)
      << trace;
}

TEST_F(MainFlowTest, AListedCountrySkipsTheUserInformationAndBacksOutToTheWelcome) {
  // The country code 49 also stands in the list file, so 17280 is left out in both directions:
  // button 1 on 1200 leads to 8100, and button 2 there leads back to 1200. The switch is given in
  // small letters, so its case does not matter.
  machine.Set("host", "country", "49");
  machine.WriteFile("D:\\ZOVINST\\xolvadir.lst", "1\n49\n");
  EXPECT_EQ(Run("dialog 1200\npress 1\n"
                "dialog 8100\npress 2\n"
                "dialog 1200\npress 2\n",
                {"/pass1"}),
            1);
  EXPECT_EQ(ModalIds(), (std::vector<int>{1200, 8100, 1200}));
}

// The switch starts the second pass only as the first argument. Behind another one it still marks
// an install pass, so the welcome window appears, and the first trace line ends right after the
// program name.
TEST_F(MainFlowTest, PassTwoAsTheSecondArgumentIsANormalRunOfAnInstallPass) {
  EXPECT_EQ(Run("dialog 1200\npress 2\n", {"-x", "/PASS2"}), 1);
  EXPECT_NE(Trace().find("In VELMORAD.EXE\n"), std::string::npos);
}

// --- the machine object ---------------------------------------------------------------

TEST_F(MainFlowTest, NoCdDriveAndCancelEndsWithFive) {
  // Without a CD drive the machine object cannot be completed, and the user may retry or cancel.
  // Cancelling ends the run with 5 before the configuration object is begun.
  machine.RemoveDrive('E');
  EXPECT_EQ(Run("answer cancel\n"), 5);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, LoadResString(527));
  EXPECT_EQ(Boxes()[0].style, platform::MessageBoxStyle::kError);
  EXPECT_EQ(Boxes()[0].buttons, platform::MessageBoxButtons::kRetryCancel);
  // The constructor's own leaving line is absent, because the attempt fails before it gets there.
  EXPECT_EQ(Trace(), Lines({"In VELMORAD.EXE", "Command Line Arguments : 1",
                            "0 : CmdLineArgs: D:\\ZOVINST\\VELMORAD.EXE  argv: D:\\ZOVINST\\VELMORAD.EXE",
                            "*** 5 *** Could not initialize computerdata", "--------------------",
                            "Leaving VELMORAD.EXE"}));
  EXPECT_EQ(computerObj(), nullptr);
}

TEST_F(MainFlowTest, InAnInstallPassTheDriveMessageTellsToKeepTheCd) {
  machine.RemoveDrive('E');
  EXPECT_EQ(Run("answer cancel\n", {"/PASS1"}), 5);
  ASSERT_EQ(Boxes().size(), 1u);
  // The pass adds a second text after a blank line; the first text is the same as in a normal run.
  EXPECT_EQ(Boxes()[0].text, LoadResString(527) + "\n\n" + LoadResString(528));
}

TEST_F(MainFlowTest, EachRetryCreatesTheMachineObjectAgain) {
  machine.RemoveDrive('E');
  EXPECT_EQ(Run("answer retry\nanswer retry\nanswer cancel\n"), 5);
  std::string trace = Trace();
  int objects = 0;
  // Each attempt traces this text once, so two retries after the first attempt make three. The
  // search goes on one character after the last hit, or it would find the same place forever.
  for (std::size_t at = trace.find("Command Line Arguments"); at != std::string::npos;
       at = trace.find("Command Line Arguments", at + 1)) {
    ++objects;
  }
  EXPECT_EQ(objects, 3);
  EXPECT_EQ(Boxes().size(), 3u);
}

// Answers the drive message with Retry after the CD has been put in.
class InsertCdDriver : public platform::WindowDriver {
 public:
  // Keeps references only, so the machine and the script must outlive this driver.
  InsertCdDriver(TempMachine& machine, platform::ScriptDriver& script) : machine_(machine), script_(script) {}
  void ModalStarted(platform::FrameWindow& window) override { script_.ModalStarted(window); }
  bool Step(platform::FrameWindow& window) override { return script_.Step(window); }
  int AnswerMessageBox(const platform::MessageBoxRecord& box) override {
    // Only the first box is answered here, and the script has no line for it; later boxes, windows
    // and the end of the session go to the script.
    if (!inserted_) {
      inserted_ = true;
      // The drive and its file must be in place before Retry is returned, because the flow then
      // looks for them again.
      machine_.AddDrive('E', "CDFS");
      machine_.WriteFile("E:\\INFO\\VQ", "");
      return platform::kAnswerRetry;
    }
    return script_.AnswerMessageBox(box);
  }
  void SessionEnded() override { script_.SessionEnded(); }

 private:
  TempMachine& machine_;
  platform::ScriptDriver& script_;
  bool inserted_ = false;
};

TEST_F(MainFlowTest, RetryAfterTheCdIsInGoesOn) {
  machine.RemoveDrive('E');
  platform::ScriptDriver script = platform::ScriptDriver::FromText(
      "test script", "dialog 8100\npress 2\n", [](const platform::ScriptMismatch& mismatch) { throw mismatch; });
  InsertCdDriver driver(machine, script);
  EXPECT_EQ(RunWith(driver, {}), 0);
  std::string trace = Trace();
  // The two lines must follow each other directly: the second attempt completes the machine object
  // and the run moves on to the configuration object.
  EXPECT_NE(trace.find("Leaving ComputerObj::ComputerObj()\nEntering ConfigObject::ConfigObject()"), std::string::npos)
      << trace;
  EXPECT_EQ(trace.find("Could not initialize computerdata"), std::string::npos);
}

TEST_F(MainFlowTest, WithoutHelpTheRunTellsSoAndGoesOn) {
  // Only the help file is removed, so a plain information box comes first and the product
  // selection still follows.
  std::filesystem::remove(machine.HostPathOf("C:\\ZOVINST\\VQHELP.HLP"));
  EXPECT_EQ(Run("answer ok \"" + LoadResString(30002) + "\"\ndialog 8100\npress 2\n"), 0);
  ASSERT_GE(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].style, platform::MessageBoxStyle::kInformation);
  EXPECT_EQ(helpInstance(), nullptr);
}

TEST_F(MainFlowTest, TheHelpShowsThePanelOfTheProductSelection) {
  // Button 1518 opens the help and leaves 8100 open, which is why the next press goes to the same
  // window.
  EXPECT_EQ(Run("dialog 8100\npress 1518\npress 2\n"), 0);
  EXPECT_EQ(platform::Windows().HelpPanelsShown(), (std::vector<int>{5800}));
}

// --- the PROTOCOL.INI report ----------------------------------------------------------

struct ReportCase {
  // Serves as the number of the message text as well. 536 and 537 have a text with placeholders;
  // for 12 the box is expected to be empty.
  int status;
  std::vector<unsigned> parts;  // the texts that fill the message's three placeholders
  int answer;
  bool goOn;
};

// Adds the parameter through WithParamInterface because MainFlowTest already brings in the
// GoogleTest base class; TestWithParam would bring in a second one.
class ProtocolIniReportTest : public MainFlowTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ProtocolIniReportTest, WarnsWithTheReadStatusText) {
  const ReportCase& c = GetParam();
  platform::TestDriver driver;
  driver.Answer(c.answer);
  // Called directly, without a run. No machine object is published here, so the two file names are
  // expected without a drive letter in front.
  EXPECT_EQ(ConfirmProtocolIniStatus(c.status), c.goOn);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].style, platform::MessageBoxStyle::kWarning);
  EXPECT_EQ(Boxes()[0].buttons, platform::MessageBoxButtons::kOkCancel);
  std::string expected;
  if (!c.parts.empty()) {
    // The status chooses the placeholder names. With 537, %ParseIniProcessError1 is filled with
    // text 597, and the endings 2 and 3 with 598 and 599.
    std::string prefix = c.status == 536 ? "%ParseIniOpenError" : "%ParseIniProcessError";
    expected = LoadAndSubstitute(static_cast<unsigned>(c.status),
                                 {{prefix + "1", LoadResString(c.parts[0])},
                                  {prefix + "2", LoadResString(c.parts[1])},
                                  {prefix + "3", LoadResString(c.parts[2])},
                                  {"%PROTOCOL_INI", LoadResString(538)},
                                  {"%SAVE_INI", LoadResString(539)}});
    EXPECT_FALSE(expected.empty());
    // Checks the expected text itself: a placeholder that was not filled would leave its percent
    // sign behind.
    EXPECT_EQ(expected.find('%'), std::string::npos) << expected;
  }
  EXPECT_EQ(Boxes()[0].text, expected);
}

// Cancel is the one answer that stops the run, and a status without parts still shows its warning
// and lets OK go on.
INSTANTIATE_TEST_SUITE_P(Table, ProtocolIniReportTest,
                         ::testing::Values(ReportCase{536, {594, 595, 596}, platform::kAnswerOk, true},
                                           ReportCase{537, {597, 598, 599}, platform::kAnswerOk, true},
                                           ReportCase{537, {597, 598, 599}, platform::kAnswerCancel, false},
                                           ReportCase{12, {}, platform::kAnswerOk, true}));

TEST_F(MainFlowTest, TheReportNamesTheTransportAndBootDrives) {
  const char* argv[] = {"D:\\ZOVINST\\VELMORAD.EXE", "-NS", nullptr};
  // Publishing hands over ownership. With a machine object present the report can put the boot
  // drive C in front of text 539, which the table above expects without a letter.
  PublishComputerObj(std::make_unique<ComputerObj>(2, argv));
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerOk);
  EXPECT_TRUE(ConfirmProtocolIniStatus(536));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("C" + LoadResString(539)), std::string::npos) << Boxes()[0].text;
}

// --- exceptions -----------------------------------------------------------------------

TEST_F(MainFlowTest, TheClassLibraryExceptionIsReportedAndEndsWithZero) {
  platform::TestDriver driver;
  driver.ExpectDialog(8100)
      .Do([](platform::FrameWindow&) {
        // Thrown while the window is open, so it has to travel through the window code up to the
        // flow. The report names the first place, cfgsave.cpp at 214; the place added later only
        // raises the count to 2.
        platform::LibraryError error("Copy failed", platform::ErrorLocation{"cfgsave.cpp", "ConfigObject::Save", 214});
        error.AddLocation(platform::ErrorLocation{"main.cpp", "main", 9});
        throw error;
      })
      .Answer(platform::kAnswerOk);
  std::string out;
  int exitCode = RunCapturingStdout(driver, out);
  EXPECT_EQ(exitCode, 0);
  const std::string report =
      "Copy failed caught in main().  Problem was in cfgsave.cpp at 214 in ConfigObject::Save. locationCount=2";
  // The same text goes to standard output, with a line break, and into the box, without one.
  EXPECT_EQ(out, report + "\n");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, report);
  // This box has no owner window, unlike the last-resort box, whose owner is checked to be
  // something other than -1.
  EXPECT_EQ(Boxes()[0].ownerId, -1);
  EXPECT_EQ(Boxes()[0].style, platform::MessageBoxStyle::kError);
  // Neither the end lines nor a deletion: the report is the last thing the run does.
  EXPECT_EQ(Trace().find("Leaving VELMORAD.EXE"), std::string::npos);
  EXPECT_NE(computerObj(), nullptr);
  EXPECT_TRUE(driver.Finished());
}

TEST_F(MainFlowTest, AClassLibraryExceptionWithoutAPlaceIsStillReported) {
  platform::TestDriver driver;
  // With no place recorded there is no file or line to print, so the report uses a fixed wording
  // and a count of 0.
  driver.ExpectDialog(8100).Do([](platform::FrameWindow&) { throw platform::LibraryError("Lost"); }).Answer(
      platform::kAnswerOk);
  std::string out;
  int exitCode = RunCapturingStdout(driver, out);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(out, "Lost caught in main().  Problem was in an unknown place. locationCount=0\n");
}

TEST_F(MainFlowTest, AnyOtherExceptionShowsTheLastResortTextAndEndsWithFive) {
  platform::TestDriver driver;
  // Not a LibraryError, so it lands in the general handler, which shows text 32300 and gives 5
  // where the library report gives 0.
  driver.ExpectDialog(8100).Do([](platform::FrameWindow&) { throw std::runtime_error("out of order"); }).Answer(
      platform::kAnswerOk);
  EXPECT_EQ(RunWith(driver, {}), 5);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, LoadResString(32300));
  // If the text were missing, both sides of the comparison above would be empty and still equal.
  EXPECT_FALSE(LoadResString(32300).empty());
  EXPECT_NE(Boxes()[0].ownerId, -1);
}

// --- the second pass ------------------------------------------------------------------

TEST_F(MainFlowTest, TheSecondPassStartsTheContinuationScript) {
  // Only the drive letter of this path is used, turned into a capital: d:\MUR becomes /TU:D: for
  // the installer and D for the continuation script.
  platform::SetEnvironment("TARGETPATH", "d:\\MUR");
  // The script is empty because this pass must open no window and no message box.
  EXPECT_EQ(Run("", {"/pass2"}), 0);
  const std::string installer =
      "D:\\HNE\\FARDOMEU\\MEBOLINK.EXE /REQ:LOCAL /TU:D: /CMD:D:\\ZOVINST\\RSP\\LOCAL "
      "/L1:D:\\ZOVINST\\LOGS\\FARDOMEU\\LOCAL.L2 /PL:D:\\ZOVINST /D /PA:D:\\HNE\\FARDOMEU /0";
  // The second pass has its own first line and traces no machine data, no Advance Path and no row
  // of dashes.
  EXPECT_EQ(Trace(), Lines({"In VELMORAD.EXE ... Integrated PASS2", "In GenerateDistributionFiles",
                            "Command: cmd.exe Args: /C " + installer + " Title: ", "Leaving GenerateDistributionFiles",
                            "Command: cmd.exe Args: /C D:\\ZOVINST\\VONDRIKE.CMD D D Title: ",
                            "Leaving VELMORAD.EXE"}));
  EXPECT_EQ(platform::ExtendedLibraryPathBegin(), "D:\\HNE\\FARDOMEU");
  // The installer is waited for; the continuation script alone runs in the background.
  std::vector<std::string> programs;
  for (const auto& session : platform::RecordedSessions()) {
    EXPECT_NE(session.request.program, "waldrom.exe");
    // The first argument of cmd.exe is /C and the second names the program it runs, so sessions
    // with fewer than two cannot be judged here. Those kept stay in starting order, which the
    // comparison after the loop relies on.
    if (session.request.program != "cmd.exe" || session.request.arguments.size() < 2) continue;
    programs.push_back(session.request.arguments[1]);
    if (session.request.kind == platform::SessionKind::kBackground) {
      EXPECT_EQ(session.request.arguments,
                (std::vector<std::string>{"/C", "D:\\ZOVINST\\VONDRIKE.CMD", "D", "D"}));
    } else {
      EXPECT_EQ(session.request.arguments[1], "D:\\HNE\\FARDOMEU\\MEBOLINK.EXE");
    }
  }
  EXPECT_EQ(programs, (std::vector<std::string>{"D:\\HNE\\FARDOMEU\\MEBOLINK.EXE", "D:\\ZOVINST\\VONDRIKE.CMD"}));
  EXPECT_EQ(computerObj(), nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(platform::Windows().ModalShows().empty());
}

TEST_F(MainFlowTest, ASecondPassWithoutTargetDriveBuildsNoCommand) {
  // TARGETPATH is not set in this test. Rather than build a command without a drive letter, the
  // flow traces the reason and ends with 5; the scripted answer closes the last-resort box.
  EXPECT_EQ(Run("answer ok\n", {"/PASS2"}), 5);
  EXPECT_EQ(Trace(), Lines({"In VELMORAD.EXE ... Integrated PASS2",
                            "TARGETPATH names no drive: GenerateDistributionFiles( LOCAL ) not run",
                            "Leaving VELMORAD.EXE"}));
  for (const auto& session : platform::RecordedSessions()) EXPECT_NE(session.request.program, "cmd.exe");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, LoadResString(32300));
}

TEST_F(MainFlowTest, AFailureInTheSecondPassEndsWithFiveInsteadOfAnAbort) {
  platform::SetEnvironment("TARGETPATH", "D:\\");
  // An empty optional lets a session run as usual, so the distribution step succeeds and the
  // failure strikes only when the background session is requested.
  platform::SetSessionHook([](const platform::SessionRequest& request) -> std::optional<int> {
    // The continuation script's session, after a distribution step that succeeded.
    if (request.kind == platform::SessionKind::kBackground) throw std::runtime_error("the session manager failed");
    return std::nullopt;
  });
  EXPECT_EQ(Run("answer ok\n", {"/PASS2"}), 5);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, LoadResString(32300));
}

// --- the built program ----------------------------------------------------------------

class ProgramTest : public MainFlowTest {
 protected:
  // Hands the script and the transcript path to the program as environment variables for this one
  // command. The paths are quoted for the shell, while the arguments are not, so it splits them
  // into words. Both output streams go to a file in the machine's folder.
  int RunProgram(const std::string& script, const std::string& arguments) {
    std::filesystem::path scriptFile = machine.Folder() / "script.txt";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(scriptFile) << script;
    std::string command = "VELMORAD_SCRIPT='" + scriptFile.string() + "' VELMORAD_TRANSCRIPT='" +
                          transcript.string() + "' '" + ProgramBinary().string() + "' " + arguments + " > '" +
                          (machine.Folder() / "out.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code itself, so the code has to be extracted.
    // A program ended by a signal has none and gives -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(ProgramTest, TheProgramRunsAScriptAndEndsWithTheFlowsExitCode) {
  EXPECT_EQ(RunProgram("dialog 1200\npress 1\ndialog 17280\npress 1\ndialog 8100\npress 2\n"
                       "dialog 17280\npress 2\ndialog 1200\npress 2\n",
                       "/PASS1"),
            1);
  // The whole transcript is compared, so an extra window or message box would fail the test as
  // well.
  EXPECT_EQ(Transcript(),
            "dialog 1200 Network Configuration\n"
            "dialog 17280 User Information\n"
            "dialog 8100 Products to Install\n"
            "dialog 17280 User Information\n"
            "dialog 1200 Network Configuration\n");
  std::string trace = Trace();
  EXPECT_NE(trace.find("Advance Path\n--------------------\nLeaving VELMORAD.EXE\n"), std::string::npos) << trace;
}

TEST_F(ProgramTest, AScriptThatDoesNotFitStopsTheProgramWithSeventy) {
  // Without a switch the first window is 8100, while the script expects 1200. The code 70 keeps
  // such a mismatch apart from the 0, 1 and 5 of the flow.
  EXPECT_EQ(RunProgram("dialog 1200\npress 2\n", ""), 70);
  EXPECT_NE(Transcript().find("mismatch "), std::string::npos) << Transcript();
}

}  // namespace
