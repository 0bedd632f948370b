/*
 * Tests what ComputerObj finds out about a simulated machine: drives, switches, adapters, bus
 * type, serial ports and CONFIG.SYS values. A test first shapes the machine and environment and
 * then makes the object, since construction reads the arguments and drives and may start the
 * detection thread. The adapter getters wait for that thread. With -NS or in an install pass the
 * detection tool is not run, but an existing SNIFFER.OUT is still read. The trace log and the
 * published objects are shared by the whole process, so the fixture clears them around each test.
 */
#include "core/computer_obj.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/config_object.h"
#include "core/trace_log.h"
#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/machine.h"
#include "platform/sessions.h"
#include "products/kelt_product.h"
#include "support/computer_arguments.h"
#include "support/prepared_machine.h"
#include "support/system_environment.h"
#include "support/temp_machine.h"
#include "support/watched_thread.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// A machine with boot drive C:, the configuration tree on D: and the install CD on E:.
class ComputerObjTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTraceLog();
    DeleteComputerObj();
    machine.AddDrive('D', "FAT");
    machine.AddDrive('E', "CDFS");
    // The drive counts as the install CD because of this file; its type alone is not enough.
    machine.WriteFile("E:\\INFO\\VQ", "CD\n");
    machine.MakeDirectory("D:\\ZOVINST");
    // Replaces a program argument that names no drive, such as the default "/build/velmorad".
    // Configuration drive D: comes from here.
    machine.Set("host", "program", "D:\\ZOVINST\\VELMORAD.EXE");
  }
  void TearDown() override {
    // The configuration object is built with a pointer to the published ComputerObj, so it has to
    // go first.
    DeleteConfigObject();
    DeleteComputerObj();
    ResetTraceLog();
  }

  // The program started with these arguments after the program name.
  std::unique_ptr<ComputerObj> Make(std::vector<std::string> args, std::string program = "/build/velmorad") {
    // The program name becomes argument 0, so the first switch a test passes has index 1.
    args.insert(args.begin(), program);
    return MakeComputerObj(args);
  }

  // Declared before the machine, so it is constructed first and destroyed last.
  SystemEnvironment environment;
  TempMachine machine;
};

TEST_F(ComputerObjTest, FindsBootConfigurationAndCdDrives) {
  auto computer = Make({"-NS"});
  EXPECT_TRUE(computer->HasInstallDrives());
  EXPECT_EQ(computer->GetBootDrive(), 'C');
  EXPECT_EQ(computer->GetKZConfigDrive(), 'D');
  EXPECT_EQ(computer->GetCDDrive(), 'E');
}

// E: and G: both hold the marker and the higher letter wins. The marker on G: is empty, so its
// presence decides and not its content.
TEST_F(ComputerObjTest, TheCdIsTheHighestDriveHoldingTheMarkerFile) {
  machine.AddDrive('G', "CDFS");
  machine.WriteFile("G:\\INFO\\VQ", "");
  machine.AddDrive('F', "CDFS");  // no marker
  auto computer = Make({"-NS"});
  EXPECT_EQ(computer->GetCDDrive(), 'G');
}

// The argument names a drive itself, so it is upper-cased and used in place of the host's path on
// D:.
TEST_F(ComputerObjTest, ARealProgramPathOnADriveIsKept) {
  machine.AddDrive('F');
  auto computer = Make({"-NS"}, "f:\\zovinst\\velmorad.exe");
  EXPECT_EQ(computer->GetKZConfigDrive(), 'F');
  EXPECT_EQ(computer->GetCmdLineArg(0), "F:\\ZOVINST\\VELMORAD.EXE");
}

// No -NS is given, so a started detection would leave a recorded session; the empty list shows
// that none began. A blank stands for no CD drive.
TEST_F(ComputerObjTest, NoCdDriveMeansNoInstallDrivesAndNoThread) {
  machine.RemoveDrive('E');
  auto computer = Make({});
  EXPECT_FALSE(computer->HasInstallDrives());
  EXPECT_EQ(computer->GetCDDrive(), ' ');
  computer->WaitForSniff();  // returns at once: nothing runs
  EXPECT_EQ(computer->GetBusType(), "");
  EXPECT_TRUE(platform::RecordedSessions().empty());
}

TEST_F(ComputerObjTest, ACdDriveWithoutMediumIsPassedOver) {
  machine.SetNoMedium('E');
  auto computer = Make({});
  EXPECT_FALSE(computer->HasInstallDrives());
}

// "1" is no letter, so the drive reads as a backslash, the mark for none. The CD on E: is present,
// yet one missing drive is enough to keep the detection from starting.
TEST_F(ComputerObjTest, AProgramPathThatIsNotADriveLetterIsNoConfigurationDrive) {
  machine.Set("host", "program", "1:\\ZOVINST\\VELMORAD.EXE");
  auto computer = Make({});
  EXPECT_EQ(computer->GetKZConfigDrive(), '\\');
  EXPECT_FALSE(computer->HasInstallDrives());
  EXPECT_TRUE(platform::RecordedSessions().empty());
}

// The search passes over C:\MUR, which lacks the program, and a drive Q: that does not exist. It
// stops at f:\zovinst and gives the letter in upper case.
TEST_F(ComputerObjTest, AProgramStartedByABackslashPathIsFoundAlongPath) {
  machine.Set("host", "program", "\\ZOVINST\\VELMORAD.EXE");
  machine.AddDrive('F');
  machine.WriteFile("F:\\ZOVINST\\VELMORAD.EXE", "program");
  platform::SetEnvironment("PATH", "C:\\MUR;Q:\\MISSING;f:\\zovinst;D:\\");
  auto computer = Make({"-NS"});
  EXPECT_EQ(computer->GetKZConfigDrive(), 'F');
  EXPECT_TRUE(computer->HasInstallDrives());
}

// Neither directory of the PATH holds the program, so the backslash stays as the drive and no
// detection starts.
TEST_F(ComputerObjTest, ABackslashPathNotFoundAlongPathLeavesNoConfigurationDrive) {
  machine.Set("host", "program", "\\ZOVINST\\VELMORAD.EXE");
  platform::SetEnvironment("PATH", "C:\\MUR;D:\\OTHER");
  auto computer = Make({});
  EXPECT_EQ(computer->GetKZConfigDrive(), '\\');
  EXPECT_FALSE(computer->HasInstallDrives());
  computer->WaitForSniff();
  EXPECT_TRUE(platform::RecordedSessions().empty());
}

// The count of 3 includes the program. Each line shows the kept upper-case form and then the
// argument as given, but for argument 0 both forms show the host's path that replaced
// "/build/velmorad".
TEST_F(ComputerObjTest, TraceLogGetsTheArgumentsAndTheLeavingLine) {
  ASSERT_EQ(traceLog().Open(), 0);
  auto computer = Make({"-ns", "/Pass1"});
  computer->WaitForSniff();
  traceLog().Close();
  EXPECT_EQ(machine.ReadFile("C:\\dump.out"),
            "Command Line Arguments : 3\n"
            "0 : CmdLineArgs: D:\\ZOVINST\\VELMORAD.EXE  argv: D:\\ZOVINST\\VELMORAD.EXE\n"
            "1 : CmdLineArgs: -NS  argv: -ns\n"
            "2 : CmdLineArgs: /PASS1  argv: /Pass1\n"
            "Leaving ComputerObj::ComputerObj()\n");
}

// The arguments are logged before the drives are judged, so they appear even though construction
// ends early without a CD.
TEST_F(ComputerObjTest, WithoutCdTheTraceLogHasNoLeavingLine) {
  machine.RemoveDrive('E');
  ASSERT_EQ(traceLog().Open(), 0);
  auto computer = Make({});
  traceLog().Close();
  EXPECT_EQ(machine.ReadFile("C:\\dump.out"),
            "Command Line Arguments : 1\n"
            "0 : CmdLineArgs: D:\\ZOVINST\\VELMORAD.EXE  argv: D:\\ZOVINST\\VELMORAD.EXE\n");
}

// --- switches -------------------------------------------------------------------------

struct SwitchCase {
  // The environment pairs are set before the object is made. The three flags are the expected
  // answers; with neither arguments nor variables all three are true.
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> environment;
  bool dasd, prereq, sniff;
};

class SwitchTest : public ComputerObjTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, OffSwitchRule) {
  const SwitchCase& c = GetParam();
  for (const auto& [name, value] : c.environment) platform::SetEnvironment(name, value);
  auto computer = Make(c.args);
  EXPECT_EQ(computer->IsDasdEnabled(), c.dasd);
  EXPECT_EQ(computer->IsPrereqCheckEnabled(), c.prereq);
  EXPECT_EQ(computer->IsSniffEnabled(), c.sniff);
}

// Gives eleven arguments, which the program name makes twelve. The tenth one pushed lands at index
// 10, the first index that is no longer kept; the others are "x1" to "x9" and "x11".
std::vector<std::string> Twelve(const std::string& eleventh) {
  std::vector<std::string> args;
  for (int i = 1; i <= 11; ++i) args.push_back(i == 10 ? eleventh : "x" + std::to_string(i));
  return args;
}

// A switch has a short and a long form, takes "-" or "/" and ignores case, while a variable must
// be exactly "NO", so "no" and "NO " change nothing. The response switch turns all three off. In
// the last row "a" to "h" take indexes 1 to 8, which puts -ND at index 9, the last one kept.
INSTANTIATE_TEST_SUITE_P(
    Table, SwitchTest,
    ::testing::Values(
        SwitchCase{{}, {}, true, true, true},
        SwitchCase{{"-nd"}, {}, false, true, true},
        SwitchCase{{"/NoDASD"}, {}, false, true, true},
        SwitchCase{{"-NDX"}, {}, true, true, true},        // whole argument only
        SwitchCase{{"x-ND"}, {}, true, true, true},
        SwitchCase{{"/np"}, {}, true, false, true},
        SwitchCase{{"-NoPrereq"}, {}, true, false, true},
        SwitchCase{{"/ns", "-NP"}, {}, true, false, false},
        SwitchCase{{"-NOSNIFF"}, {}, true, true, false},
        SwitchCase{{}, {{"CONNECT_DASD", "NO"}}, false, true, true},
        SwitchCase{{}, {{"CONNECT_DASD", "no"}}, true, true, true},  // case counts
        SwitchCase{{}, {{"CONNECT_PREREQ", "NO"}}, true, false, true},
        SwitchCase{{}, {{"CONNECT_SNIFF", "NO"}}, true, true, false},
        SwitchCase{{}, {{"CONNECT_SNIFF", "NO "}}, true, true, true},
        SwitchCase{{"/rsp"}, {}, false, false, false},
        SwitchCase{{"-RESPONSE"}, {}, false, false, false},
        // The program name is argument 0 and the ten kept arguments end with argument 9:
        // a switch given as the eleventh argument (index 10) has no effect.
        SwitchCase{Twelve("-ND"), {}, true, true, true},
        SwitchCase{{"a", "b", "c", "d", "e", "f", "g", "h", "-ND"}, {}, false, true, true}));

// The limit of ten counts the program name, so nine arguments after it survive. Reading past the
// kept ones gives an empty text.
TEST_F(ComputerObjTest, KeepsAtMostTenArguments) {
  auto computer = Make(Twelve("-ND"));
  EXPECT_EQ(computer->GetCmdLineCount(), 10);
  EXPECT_EQ(computer->GetCmdLineArg(9), "X9");
  EXPECT_EQ(computer->GetCmdLineArg(10), "");
  EXPECT_FALSE(computer->HasSwitch("-ND"));
}

TEST_F(ComputerObjTest, ResponseAndPassSwitchesAnywhere) {
  auto computer = Make({"-x", "/pass2"});
  EXPECT_TRUE(computer->IsPass2());
  EXPECT_FALSE(computer->IsPass1());
  EXPECT_TRUE(computer->IsInstallPass());
  EXPECT_FALSE(computer->IsResponseFileMode());
  // The lookup covers argument 0 too and ignores case, so even the program path is found as if it
  // were a switch.
  EXPECT_TRUE(computer->HasSwitch("d:\\zovinst\\velmorad.exe"));
}

TEST_F(ComputerObjTest, WaitMessageAndEasyInstall) {
  EXPECT_TRUE(Make({})->IsWaitMessageEnabled());
  EXPECT_FALSE(Make({"-nw"})->IsWaitMessageEnabled());
  EXPECT_FALSE(Make({"/NoWaitMessage"})->IsWaitMessageEnabled());
  platform::SetEnvironment("CONNECT_WAITMESSAGE", "NO");
  EXPECT_FALSE(Make({})->IsWaitMessageEnabled());
  // Case does not matter in this variable, but the value alone is not enough: only together with
  // an install pass does it mean an easy install. "EASYX" shows that the whole value must match.
  platform::SetEnvironment("INSTALLTYPE", "easy");
  EXPECT_FALSE(Make({})->IsEasyInstall());
  EXPECT_TRUE(Make({"/PASS1"})->IsEasyInstall());
  platform::SetEnvironment("INSTALLTYPE", "EASYX");
  EXPECT_FALSE(Make({"/PASS1"})->IsEasyInstall());
}

// --- install pass drives --------------------------------------------------------------

TEST_F(ComputerObjTest, InAnInstallPassTargetPathNamesBootAndConfigurationDrive) {
  // Both objects are made under the same variable. The one in an install pass takes G for both
  // drives, while the other ignores it and keeps C and D.
  platform::SetEnvironment("TARGETPATH", "g:\\");
  auto pass = Make({"/PASS1"});
  EXPECT_EQ(pass->GetBootDrive(), 'G');
  EXPECT_EQ(pass->GetKZConfigDrive(), 'G');
  auto normal = Make({"-NS"});
  EXPECT_EQ(normal->GetBootDrive(), 'C');
  EXPECT_EQ(normal->GetKZConfigDrive(), 'D');
}

// With "3:\" the object falls back to the drives it would find outside a pass. The static query
// has no object to fall back on and gives the backslash.
TEST_F(ComputerObjTest, ATargetPathNotBeginningWithALetterNamesNoDrive) {
  platform::SetEnvironment("TARGETPATH", "3:\\");
  auto pass = Make({"/PASS1"});
  EXPECT_EQ(pass->GetBootDrive(), 'C');
  EXPECT_EQ(pass->GetKZConfigDrive(), 'D');
  EXPECT_EQ(ComputerObj::QueryBootDrive(), '\\');  // no published object
}

// Without a published object the letter comes from the variable, upper-cased, and the CD is
// searched for at each call: once E: is removed, the next query gives a blank.
TEST_F(ComputerObjTest, StaticQueriesWithoutAnObjectReadTargetPath) {
  platform::SetEnvironment("TARGETPATH", "h:\\MUR");
  EXPECT_EQ(ComputerObj::QueryKZConfigDrive(), 'H');
  EXPECT_EQ(ComputerObj::QueryBootDrive(), 'H');
  EXPECT_EQ(ComputerObj::QueryCDDrive(), 'E');
  machine.RemoveDrive('E');
  EXPECT_EQ(ComputerObj::QueryCDDrive(), ' ');
}

// The published object's answers go before the variable: H would be the result if the queries
// still read TARGETPATH.
TEST_F(ComputerObjTest, StaticQueriesUseThePublishedObject) {
  platform::SetEnvironment("TARGETPATH", "h:\\MUR");
  PublishComputerObj(Make({"-NS"}));
  ASSERT_NE(computerObj(), nullptr);
  EXPECT_EQ(ComputerObj::QueryKZConfigDrive(), 'D');
  EXPECT_EQ(ComputerObj::QueryBootDrive(), 'C');
  EXPECT_EQ(ComputerObj::QueryCDDrive(), 'E');
  DeleteComputerObj();
  EXPECT_EQ(computerObj(), nullptr);
}

// --- detection thread -----------------------------------------------------------------

const char* const kTwoAdapters =
    "Adapter 1\n"
    "  nif filename = E100.NIF\n"
    "  Adapter Type = PCI\n"
    "Adapter 2\n"
    "NIF FILENAME : OLD.NIF\n"
    "NIF FILENAME : TOK16.NIF\n"
    "ADAPTER TYPE : ISA\n";

// The getters come before the look at the sessions because they wait for the detection thread;
// without that wait the list could still be empty. The tool runs through cmd.exe so that its
// output can be redirected into SNIFFER.OUT, which is then parsed.
TEST_F(ComputerObjTest, RunsTheDetectionToolAndReadsItsOutput) {
  machine.WriteScript("D:\\ZOVINST\\TORKSCAN.EXE", "printf 'NIF FILENAME = A.NIF\\nADAPTER TYPE = PCI\\n'\n");
  auto computer = Make({});
  EXPECT_EQ(computer->GetAdapterNif(0), "A.NIF");
  EXPECT_EQ(computer->GetAdapterType(0), "PCI");
  EXPECT_EQ(computer->GetAdapterNif(1), "");
  auto sessions = platform::RecordedSessions();
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].request.program, "cmd.exe");
  EXPECT_EQ(sessions[0].request.queueName, "\\QUEUES\\VQ\\TORKSCAN.QUE");
  EXPECT_EQ(sessions[0].request.arguments,
            (std::vector<std::string>{"/C", "D:\\ZOVINST\\TORKSCAN.EXE", ">", "D:\\ZOVINST\\SNIFFER.OUT"}));
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\SNIFFER.OUT"), "NIF FILENAME = A.NIF\nADAPTER TYPE = PCI\n");
}

// The value is the fourth word, whether the third is "=" or ":". A type line completes an adapter,
// so OLD.NIF, followed by another NIF line before any type, is replaced by TOK16.NIF and the
// listing gives two adapters, not three. Indexes outside the table read as empty.
TEST_F(ComputerObjTest, SnifferOutFourthWordRuleAndReplacedNif) {
  machine.WriteFile("D:\\ZOVINST\\SNIFFER.OUT", kTwoAdapters);
  auto computer = Make({"-NS"});
  EXPECT_EQ(computer->GetAdapterNif(0), "E100.NIF");
  EXPECT_EQ(computer->GetAdapterType(0), "PCI");
  EXPECT_EQ(computer->GetAdapterNif(1), "TOK16.NIF");
  EXPECT_EQ(computer->GetAdapterType(1), "ISA");
  EXPECT_EQ(computer->GetAdapterNif(2), "");
  EXPECT_EQ(computer->GetAdapterNif(-1), "");
  EXPECT_EQ(computer->GetAdapterNif(16), "");
  EXPECT_TRUE(platform::RecordedSessions().empty());
}

// The first line ends in CR LF and the last has no line end; neither may add to a value or lose
// one.
TEST_F(ComputerObjTest, ALastLineWithoutLineEndIsRead) {
  machine.WriteFile("D:\\ZOVINST\\SNIFFER.OUT", "NIF FILENAME = A.NIF\r\nADAPTER TYPE = PCI");
  auto computer = Make({"-NS"});
  EXPECT_EQ(computer->GetAdapterNif(0), "A.NIF");
  EXPECT_EQ(computer->GetAdapterType(0), "PCI");
}

// Adapters 0 to 15 are kept and the four after them are dropped, without disturbing the last one
// kept.
TEST_F(ComputerObjTest, TwentyAdaptersYieldSixteen) {
  std::string text;
  for (int i = 0; i < 20; ++i) {
    text += "NIF FILENAME = N" + std::to_string(i) + ".NIF\n";
    text += "ADAPTER TYPE = T" + std::to_string(i) + "\n";
  }
  machine.WriteFile("D:\\ZOVINST\\SNIFFER.OUT", text);
  auto computer = Make({"-NS"});
  EXPECT_EQ(computer->GetAdapterNif(15), "N15.NIF");
  EXPECT_EQ(computer->GetAdapterType(15), "T15");
  EXPECT_EQ(computer->GetAdapterNif(16), "");
}

TEST_F(ComputerObjTest, InAnInstallPassTheToolIsNotRunButItsOutputIsRead) {
  machine.WriteFile("D:\\ZOVINST\\SNIFFER.OUT", kTwoAdapters);
  auto computer = Make({"/PASS1"});
  EXPECT_EQ(computer->GetAdapterNif(1), "TOK16.NIF");
  EXPECT_TRUE(platform::RecordedSessions().empty());
}

TEST_F(ComputerObjTest, AMissingOutputFileGivesNoAdapters) {
  auto computer = Make({"-NS"});
  EXPECT_EQ(computer->GetAdapterNif(0), "");
  EXPECT_EQ(computer->GetAdapterType(0), "");
}

class RedirectedTest : public ComputerObjTest {
 protected:
  // The base set-up goes first: it clears the shared objects and adds the drives that the prepared
  // installation builds on.
  void SetUp() override {
    ComputerObjTest::SetUp();
    MakePreparedInstallation(machine);
  }
};

// No SNIFFER.OUT exists, so the variable fills adapter 0. It carries only a NIF name, which leaves
// the type empty.
TEST_F(RedirectedTest, APreparedInstallationTakesTheAdapterNifFromTheEnvironment) {
  platform::SetEnvironment("ADAPTER_NIF", "PREP.NIF");
  auto computer = Make({"-NS"});
  EXPECT_TRUE(computer->IsRedirectedInstall());
  EXPECT_EQ(computer->GetAdapterNif(0), "PREP.NIF");
  EXPECT_EQ(computer->GetAdapterType(0), "");
}

// The variable only fills in when the listing gave nothing; it is not added as a further adapter.
TEST_F(RedirectedTest, DetectedAdaptersWinOverTheEnvironment) {
  platform::SetEnvironment("ADAPTER_NIF", "PREP.NIF");
  machine.WriteFile("D:\\ZOVINST\\SNIFFER.OUT", kTwoAdapters);
  auto computer = Make({"-NS"});
  EXPECT_EQ(computer->GetAdapterNif(0), "E100.NIF");
}

// The second check shows that response mode rules out a redirected install even with marker and CD
// in place. The marker is then written empty and still counts, so only its presence matters;
// removing W: takes it away.
TEST_F(RedirectedTest, RedirectedInstallNeedsMarkerCdZAndNoResponseMode) {
  EXPECT_TRUE(Make({"-NS"})->IsRedirectedInstall());
  EXPECT_FALSE(Make({"-NS", "/RSP"})->IsRedirectedInstall());
  machine.WriteFile("W:\\READY.MSG", "");
  EXPECT_TRUE(Make({"-NS"})->IsRedirectedInstall());
  machine.RemoveDrive('W');
  EXPECT_FALSE(Make({"-NS"})->IsRedirectedInstall());
}

// The marker is there but no drive Z: is, so the install is not redirected and ADAPTER_NIF is
// ignored as well.
TEST_F(ComputerObjTest, RedirectedInstallNeedsTheCdOnZ) {
  machine.AddDrive('W', "FAT");
  machine.WriteFile("W:\\READY.MSG", "ready\n");
  platform::SetEnvironment("ADAPTER_NIF", "PREP.NIF");
  auto computer = Make({"-NS"});
  EXPECT_FALSE(computer->IsRedirectedInstall());
  EXPECT_EQ(computer->GetAdapterNif(0), "");
}

struct BusCase {
  // No value means that the machine has no such setting at all, which differs from an empty one.
  std::optional<std::string> bus;
  const char* expected;
};

class BusTypeTest : public ComputerObjTest, public ::testing::WithParamInterface<BusCase> {};

TEST_P(BusTypeTest, FromTheTestDevice) {
  if (GetParam().bus) machine.Set("host", "bus", *GetParam().bus);
  else machine.Unset("host", "bus");
  auto computer = Make({"-NS"});
  EXPECT_EQ(computer->GetBusType(), GetParam().expected);
}

// Only "1" gives VRX; another number or a missing setting ends in ISA.
INSTANTIATE_TEST_SUITE_P(Table, BusTypeTest,
                         ::testing::Values(BusCase{"1", "VRX"}, BusCase{"0", "ISA"}, BusCase{"2", "ISA"},
                                           BusCase{std::nullopt, "ISA"}));

TEST_F(ComputerObjTest, ADeviceThatFailsItsControlLeavesIsa) {
  machine.Unset("host", "bus");
  machine.Set("devices", "TESTCFG$", "error 31");
  auto computer = Make({"-NS"});
  EXPECT_EQ(computer->GetBusType(), "ISA");
}

// A detection tool that runs until the file D:\GO appears (or a minute has passed), then
// lists one adapter.
std::string HeldDetectionTool(const std::string& listing) {
  // 6000 rounds of 0.01 seconds make the minute after which the tool gives up, so a failing test
  // cannot hang for good. The listing stands inside a quoted printf format: its "\n" become line
  // ends, and it must hold no single quote or percent sign.
  return "n=0\nwhile [ ! -e \"$VELMORAD_DRIVE_D/GO\" ] && [ $n -lt 6000 ]; do sleep 0.01; n=$((n+1)); done\n"
         "printf '" + listing + "'\n";
}

TEST_F(ComputerObjTest, DestroyingWaitsForTheDetectionThread) {
  machine.WriteScript("D:\\ZOVINST\\TORKSCAN.EXE", HeldDetectionTool("NIF FILENAME = A.NIF\\n"));
  auto computer = Make({});
  // Destruction runs on a second thread because it blocks until the tool ends, and this thread has
  // to stay free to create D:\GO.
  WatchedThread destroying([&] { computer.reset(); });
  EXPECT_TRUE(destroying.SeenBlocked()) << "the object went while its detection ran";
  machine.WriteFile("D:\\GO", "");
  destroying.Join();
  // The thread ran to its end before the object went: its tool had finished.
  EXPECT_EQ(platform::RecordedSessions().size(), 1u);
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\SNIFFER.OUT"), "NIF FILENAME = A.NIF\n");
}

// Each waiter writes its own element of a vector sized beforehand, so no lock is needed; the index
// is captured by value because the loop changes it. The tool is released only after all four were
// seen blocked, which proves that they waited. The last call shows that waiting again after the
// end does no harm.
TEST_F(ComputerObjTest, ManyWaitersWaitForTheSameThread) {
  machine.WriteScript("D:\\ZOVINST\\TORKSCAN.EXE", HeldDetectionTool("NIF FILENAME = A.NIF\\nADAPTER TYPE = X\\n"));
  auto computer = Make({});
  std::vector<std::string> seen(4);
  std::vector<std::unique_ptr<WatchedThread>> waiters;
  for (int i = 0; i < 4; ++i) {
    waiters.push_back(std::make_unique<WatchedThread>([&, i] { seen[i] = computer->GetAdapterNif(0); }));
  }
  for (auto& waiter : waiters) EXPECT_TRUE(waiter->SeenBlocked()) << "a waiter returned while the detection ran";
  machine.WriteFile("D:\\GO", "");
  for (auto& waiter : waiters) waiter->Join();
  for (const auto& nif : seen) EXPECT_EQ(nif, "A.NIF");
  computer->WaitForSniff();
}

// The dump may be written while the detection thread runs: it shows the bus type only once
// the thread has finished, never a text the thread is writing.
TEST_F(ComputerObjTest, TheDumpShowsTheBusTypeOnlyOnceTheDetectionHasEnded) {
  // The first promise tells this thread that the detection is running, the second holds the
  // detection there. The first dump therefore surely falls inside the run, without any timing.
  std::promise<void> toolStarted;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  bool first = true;
  platform::SetSessionHook([&](const platform::SessionRequest&) -> std::optional<int> {
    // A promise can be set only once, so a further session must pass straight through.
    if (first) {
      first = false;
      toolStarted.set_value();
      released.wait();
    }
    return 0;
  });
  ASSERT_EQ(traceLog().Open(), 0);
  auto computer = Make({});
  toolStarted.get_future().wait();
  // The dump must not wait for the detection: the release comes only after it, so a waiting dump
  // would block forever.
  computer->DumpData();
  release.set_value();
  computer->WaitForSniff();
  computer->DumpData();
  // The hook refers to local variables of this test and has to be gone before they are.
  platform::SetSessionHook({});
  traceLog().Close();

  std::string trace = machine.ReadFile("C:\\dump.out");
  std::size_t during = trace.find("\nBusType: \nAdapterSniffComplete: 0\n");
  ASSERT_NE(during, std::string::npos) << trace;
  // The search starts at the first dump, so the finished state must come after the unfinished one.
  EXPECT_NE(trace.find("\nBusType: ISA\nAdapterSniffComplete: 1\n", during), std::string::npos) << trace;
}

// --- serial ports ---------------------------------------------------------------------

TEST_F(ComputerObjTest, InAnInstallPassPortsComeFromTheReportedCount) {
  // A reported count of 3 makes ports 1 to 3 present and the higher ones absent.
  machine.Set("host", "serialports", "3");
  machine.Set("devices", "COM4", "00");
  auto computer = Make({"/PASS1"});
  EXPECT_EQ(computer->IsComAvailable(1), 1);
  EXPECT_EQ(computer->IsComAvailable(3), 1);
  EXPECT_EQ(computer->IsComAvailable(4), 0);  // not opened, although the device is there
  EXPECT_EQ(computer->IsComAvailable(8), 0);
}

// COM2 is absent because it does not open, while COM4 opens through its device entry although the
// count is only 1. Port numbers 0 and 9 read as absent.
TEST_F(ComputerObjTest, OutsideThePassesAPortIsPresentWhenItOpens) {
  machine.Set("host", "serialports", "1");
  machine.Set("devices", "COM4", "00");
  auto computer = Make({"-NS"});
  EXPECT_EQ(computer->IsComAvailable(1), 1);
  EXPECT_EQ(computer->IsComAvailable(2), 0);
  EXPECT_EQ(computer->IsComAvailable(4), 1);
  EXPECT_EQ(computer->IsComAvailable(0), 0);
  EXPECT_EQ(computer->IsComAvailable(9), 0);
}

// The count rises from 0 to 2 after the first question, and the remembered answer hides that. Only
// setting the port changes it.
TEST_F(ComputerObjTest, APortIsProbedOnceAndCanBeSet) {
  machine.Set("host", "serialports", "0");
  auto computer = Make({"-NS"});
  EXPECT_EQ(computer->IsComAvailable(2), 0);
  machine.Set("host", "serialports", "2");
  EXPECT_EQ(computer->IsComAvailable(2), 0);  // the first answer stays
  computer->SetComAvailable(2, true);
  EXPECT_EQ(computer->IsComAvailable(2), 1);
  EXPECT_EQ(computer->SetKZConfigDrive('f'), 'F');
  EXPECT_EQ(computer->GetKZConfigDrive(), 'F');
}

// --- CONFIG.SYS -----------------------------------------------------------------------

const char* const kConfigSys =
    "REM SET PATH=C:\\OLD\n"
    "LIBPATH=.;C:\\MUR\\DLL;C:\\REMOTE\\DLL\n"
    "SET PATH=C:\\MUR;C:\\ZOVLAN\\NETPROG\n"
    "set dpath=c:\\mur\\system\n"
    "DEVICE=C:\\REMOTE\\NET.SYS\n"
    "DEVICE=C:\\ZOVLAN\\PROTOCOL.SYS";

// "REM" counts anywhere in a statement, so the NET.SYS line is skipped for its REMOTE directory.
// "\ZOVLAN" stands in two statements and the earlier one is returned. A failed search empties the
// text passed in.
TEST_F(ComputerObjTest, FindConfigSysLineSkipsEveryStatementHoldingRem) {
  machine.WriteFile("C:\\CONFIG.SYS", kConfigSys);
  auto computer = Make({"-NS"});
  std::string out = "old";
  EXPECT_EQ(computer->FindConfigSysLine("net.sys", out), 0);  // in a REMOTE directory
  EXPECT_EQ(out, "");
  EXPECT_EQ(computer->FindConfigSysLine("protocol.sys", out), 1);  // the last line, without line end
  EXPECT_EQ(out, "DEVICE=C:\\ZOVLAN\\PROTOCOL.SYS");
  EXPECT_EQ(computer->FindConfigSysLine("\\ZOVLAN", out), 1);
  EXPECT_EQ(out, "SET PATH=C:\\MUR;C:\\ZOVLAN\\NETPROG");
  EXPECT_EQ(computer->FindConfigSysLine("DEVICE", out), 0);  // only the part after "=" counts
}

// "path" is part of the key LIBPATH, which comes first and therefore wins over SET PATH. The DPATH
// value comes back in upper case.
TEST_F(ComputerObjTest, GetConfigSysValueTakesTheFirstStatementWhoseKeyHoldsTheKeyword) {
  machine.WriteFile("C:\\CONFIG.SYS", "LIBPATH=.;C:\\MUR\\DLL\nSET PATH=C:\\MUR\nset dpath=c:\\mur\\system\n");
  auto computer = Make({"-NS"});
  std::string out;
  EXPECT_EQ(computer->GetConfigSysValue("path", out), 1);
  EXPECT_EQ(out, ".;C:\\MUR\\DLL");
  EXPECT_EQ(computer->GetConfigSysValue("DPATH", out), 1);
  EXPECT_EQ(out, "C:\\MUR\\SYSTEM");
  EXPECT_EQ(computer->GetConfigSysValue("IFS", out), 0);
  EXPECT_EQ(out, "");
}

// A missing file gives the same result as a missing key: 0 and an emptied text.
TEST_F(ComputerObjTest, ConfigSysLookupsWithoutTheFile) {
  auto computer = Make({"-NS"});
  std::string out = "x";
  EXPECT_EQ(computer->GetConfigSysPath(), "C:\\CONFIG.SYS");
  EXPECT_EQ(computer->GetConfigSysValue("PATH", out), 0);
  EXPECT_EQ(out, "");
}

// How CONFIG.SYS changes between two lookups of one run.
enum class ConfigSysChange { kInPlaceAtOnce, kInPlaceOnceSettled, kReplacedOnceSettled, kRemovedOnceSettled };

class ConfigSysChangeTest : public ComputerObjTest, public ::testing::WithParamInterface<ConfigSysChange> {};

TEST_P(ConfigSysChangeTest, TheNextLookupSeesTheFileAsItIsNow) {
  bool settle = GetParam() != ConfigSysChange::kInPlaceAtOnce;
  machine.WriteFile("C:\\CONFIG.SYS", "SET HOSTNAME=AAAA\n");
  // Puts some time between writing the file and first reading it. The at-once case leaves this
  // out, so its rewrite may follow so closely that the file's times hardly differ.
  if (settle) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  auto computer = Make({"-NS"});
  std::string out;
  ASSERT_EQ(computer->GetConfigSysValue("HOSTNAME", out), 1);
  EXPECT_EQ(out, "AAAA");
  ASSERT_EQ(computer->GetConfigSysValue("HOSTNAME", out), 1);  // as kept
  EXPECT_EQ(out, "AAAA");
  // The same size, so that only the file's identity and times tell the change.
  switch (GetParam()) {
    case ConfigSysChange::kInPlaceAtOnce:
    case ConfigSysChange::kInPlaceOnceSettled:
      machine.WriteFile("C:\\CONFIG.SYS", "SET HOSTNAME=BBBB\n");
      break;
    case ConfigSysChange::kReplacedOnceSettled:
      ASSERT_EQ(platform::WriteFile("C:\\CONFIG.SYS", "SET HOSTNAME=BBBB\n"), platform::kNoError);
      break;
    // Leaves the test here, because the checks after the switch expect the new content.
    case ConfigSysChange::kRemovedOnceSettled:
      ASSERT_EQ(platform::DeleteFile("C:\\CONFIG.SYS"), platform::kNoError);
      EXPECT_EQ(computer->GetConfigSysValue("HOSTNAME", out), 0);
      EXPECT_EQ(out, "");
      return;
  }
  EXPECT_EQ(computer->GetConfigSysValue("HOSTNAME", out), 1);
  EXPECT_EQ(out, "BBBB");
  // The other kind of lookup must see the new content too, not lines kept from before the change.
  EXPECT_EQ(computer->FindConfigSysLine("BBBB", out), 1);
  EXPECT_EQ(out, "SET HOSTNAME=BBBB");
}

INSTANTIATE_TEST_SUITE_P(Changes, ConfigSysChangeTest,
                         ::testing::Values(ConfigSysChange::kInPlaceAtOnce, ConfigSysChange::kInPlaceOnceSettled,
                                           ConfigSysChange::kReplacedOnceSettled,
                                           ConfigSysChange::kRemovedOnceSettled));

// Both files exist with different values, so the result shows which one was read: in a pass the
// copy wins and the boot drive's own file is ignored.
TEST_F(ComputerObjTest, InAnInstallPassTheCopyUnderMurInstallIsRead) {
  machine.WriteFile("C:\\CONFIG.SYS", "SET PATH=C:\\BOOT\n");
  machine.WriteFile("C:\\MUR\\INSTALL\\CONFIG.__$", "SET PATH=C:\\INSTALL\n");
  auto computer = Make({"/PASS1"});
  EXPECT_EQ(computer->GetConfigSysPath(), "C:\\MUR\\INSTALL\\CONFIG.__$");
  std::string out;
  EXPECT_EQ(computer->GetConfigSysValue("PATH", out), 1);
  EXPECT_EQ(out, "C:\\INSTALL");
}

// --- xolvadir.lst ---------------------------------------------------------------------

struct CountryCase {
  // No value means that the list file is not written, which must give the same result as an empty
  // file: the panel stays enabled.
  std::optional<std::string> list;
  int country;
  bool enabled;
};

class InfoPanelTest : public ComputerObjTest, public ::testing::WithParamInterface<CountryCase> {};

TEST_P(InfoPanelTest, CountryListedInXolvadirHidesTheUserInformation) {
  if (GetParam().list) machine.WriteFile("D:\\ZOVINST\\xolvadir.lst", *GetParam().list);
  machine.Set("host", "country", std::to_string(GetParam().country));
  auto computer = Make({"-NS"});
  EXPECT_EQ(computer->IsInfoPanelEnabled(), GetParam().enabled);
}

// The number at the start of a line counts, after blanks and with anything behind it, so "49
// Germany", "49x" and "049" all mean 49. "x49" gives no match, but the lines after it are still
// read. The row of many nines checks that a number too large to hold is not taken for a listed
// country.
INSTANTIATE_TEST_SUITE_P(
    Table, InfoPanelTest,
    ::testing::Values(CountryCase{std::nullopt, 49, true}, CountryCase{"", 49, true},
                      CountryCase{"1\n49\n81\n", 49, false}, CountryCase{"1\n49\n81\n", 33, true},
                      CountryCase{"   49 Germany\n", 49, false}, CountryCase{"x49\n49x\n", 49, false},
                      CountryCase{"x49\n", 49, true}, CountryCase{"1\n81", 81, false},
                      CountryCase{"99999999999999999999999\n", 49, true}, CountryCase{"049\n", 49, false}));

}  // namespace

// --- the transport test ---------------------------------------------------------------

namespace {

using testsupport::PrintTo;

// Reports itself installed whatever the machine holds, so the test needs no files of the product.
class InstalledTransport : public KeltProduct {
 public:
  bool IsInstalled() override { return true; }
};

// The conditions are met one at a time: no configuration object, then one whose product is not
// installed, then an installed product, and last the same product without its adapter section.
// Only the third state counts.
TEST_F(ComputerObjTest, TheTransportCountsWhenInstalledAndWithAnAdapterSection) {
  EXPECT_FALSE(IsTransportInstalledAndConfigured());  // no configuration object
  PublishComputerObj(Make({"-NS"}));
  PublishConfigObject(std::make_unique<ConfigObject>(computerObj()));
  EXPECT_FALSE(IsTransportInstalledAndConfigured());  // not installed
  InstalledTransport installed;
  KeltProduct* own = configObject()->keltProduct;
  configObject()->keltProduct = &installed;
  EXPECT_TRUE(IsTransportInstalledAndConfigured());
  installed.noAdapterSection = 1;
  EXPECT_FALSE(IsTransportInstalledAndConfigured());
  // The original product goes back first, so that the configuration object is not deleted while it
  // still points at the local one.
  configObject()->keltProduct = own;
  DeleteConfigObject();
}

}  // namespace
