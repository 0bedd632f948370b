/*
 * Tests what initialising the published configuration leaves behind: defaults and earlier user
 * data, prerequisite message boxes, detected products, and the background jobs that copy NIF files
 * and load the transport's PROTOCOL.INI. A test first puts files, drives and CONFIG.SYS lines on a
 * simulated machine, then calls the fixture's Initialize() and checks the return code, the
 * configuration's members, the recorded message boxes or the trace file. Configuration, windows
 * and transport source are global, so they are reset around each test, and Forget() must come
 * before a second run inside one test. Results of the jobs may be read only after waiting for
 * them. The last group drives the whole program by script and checks its exit code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_info.h"
#include "core/drive_list.h"
#include "core/ini_text_file.h"
#include "core/main_flow.h"
#include "core/modem_table.h"
#include "core/swap_file_space.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "core/transport_source.h"
#include "network/binding_model.h"
#include "platform/machine.h"
#include "platform/message_box.h"
#include "platform/script_driver.h"
#include "platform/test_driver.h"
#include "platform/window_system.h"
#include "products/base_system_product.h"
#include "products/bowk_product.h"
#include "products/gxt_product.h"
#include "products/hobr_product.h"
#include "products/kelt_product.h"
#include "products/ldap_product.h"
#include "products/mur_peer_product.h"
#include "products/pez_product.h"
#include "products/product_base.h"
#include "products/qd_product.h"
#include "products/tcpip_product.h"
#include "support/prepared_machine.h"
#include "support/product_machine.h"
#include "support/transport_machine.h"
#include "ui/background_window.h"
#include "ui/help_instance.h"
#include "support/whole_run.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

using transport_machine::LevelRecord;

// The product test machine (C: boot drive with 30,000,000 bytes free, D: with 50,000,000)
// with the install CD on E:, the installation program on D: and a base system of level
// 4.50.0 listed along CONFIG.SYS's PATH, so that the prerequisites hold.
class InitializeTest : public ProductTest {
 protected:
  // The base set-up goes first because the lines after it write to the machine. The PATH written
  // here names C:\MUR and C:\ZOVCOM, the directories where the base system's and the transport's
  // level files are put; a test that calls ConfigSys() again loses both unless it lists them
  // itself.
  void SetUp() override {
    ProductTest::SetUp();
    ResetTransportSource();
    ResetBackgroundWindow();
    platform::ResetWindows();
    machine.AddDrive('E', "CDFS");
    machine.WriteFile("E:\\INFO\\VQ", "");
    machine.Set("host", "program", "D:\\ZOVINST\\VELMORAD.EXE");
    ConfigSys({"PATH=C:\\MUR;C:\\ZOVCOM;"});
    LevelFile("C:\\MUR\\KEPPANIS.BAS", 'C', 0x45);
  }
  // The reverse order of SetUp(). The configuration goes first because its jobs may still be using
  // files of the machine, and deleting it waits for them; the base class is torn down last.
  void TearDown() override {
    DeleteConfigObject();
    ResetBackgroundWindow();
    platform::ResetWindows();
    ResetTransportSource();
    ProductTest::TearDown();
  }

  // Replaces the whole CONFIG.SYS rather than adding to it, with CR LF after each line.
  void ConfigSys(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    machine.WriteFile("C:\\CONFIG.SYS", text);
  }
  // A file that is already gone is no error: std::filesystem::remove then returns false, which is
  // dropped here. A mistyped path therefore passes unnoticed too.
  void RemoveFile(const std::string& drivePath) { std::filesystem::remove(machine.HostPathOf(drivePath)); }
  // A level file of a product installed on `drive`; b300 carries the level's first digits.
  void LevelFile(const std::string& path, char drive, unsigned char b300, unsigned char b301 = 0x00) {
    // The two hex digits of b300 are the level's first two digits: 0x45 with b301 0x00 is read
    // back as "4.50.0", and 0x35 is a level below four.
    machine.WriteFile(path, LevelRecord(drive, b300, b301, 0x00));
  }
  // The transport installed on C: at this level, with its PROTOCOL.INI and NIF files.
  void InstallTransport(unsigned char b300, const std::string& protocolIni) {
    // Writes a complete, readable installation. Tests of a missing or broken PROTOCOL.INI must
    // remove or overwrite the file after this call, or it would be put back.
    transport_machine::WriteInstalledTransport(machine, 'C', protocolIni);
    LevelFile("C:\\ZOVCOM\\KEPPANIS.KLT", 'C', b300, 0x00);
  }

  // Publishes the configuration of a run with these arguments and initialises it.
  int Initialize(std::vector<std::string> args = {"-NS"}) {
    // Each call publishes a new configuration, so a test that wants to initialise the same object
    // twice calls config->Initialize() itself.
    config = PublishConfig(std::move(args));
    return config->Initialize();
  }
  // Starts the run again on the machine as it is now.
  void Forget() {
    // Drops the global objects and state but leaves the machine's files and drives alone, so level
    // files written earlier count in the next run as well. The pointer is cleared because the
    // object it named is deleted; until the next Initialize() no test may use config.
    DeleteConfigObject();
    DeleteComputerObj();
    ResetState();
    ResetTransportSource();
    config = nullptr;
  }

  const std::vector<platform::MessageBoxRecord>& Boxes() { return platform::Windows().MessageBoxes(); }
  std::string Trace() const { return machine.ReadFile("C:\\dump.out"); }
  void WaitForTheJobs() {
    // Either job may not have been started, as with the copy at level 0x51, and the wait then has
    // to return at once. The order of the two waits does not matter, since both must end before
    // the results are read.
    config->configLoadThread.Wait();
    config->nifCopyThread.Wait();
  }

  ConfigObject* config = nullptr;
};

// --- the run through -----------------------------------------------------------------------

TEST_F(InitializeTest, ARunThroughLeavesTheConfigurationInitialised) {
  machine.WriteFile("C:\\ZOVINST\\TABLES\\VQDASD.INI", "[TCPIP]\n4.50.1=500\n");
  // The log has to be open before the call, or the "Entering" line would not reach the file that
  // Trace() reads.
  ASSERT_EQ(traceLog().Open(), 0);
  EXPECT_EQ(Initialize(), 0);
  std::string trace = Trace();
  std::size_t entering = trace.find("Entering ConfigObject::Initialize()\n");
  std::size_t leaving = trace.find("Leaving ConfigObject::Initialize()\n");
  ASSERT_NE(entering, std::string::npos);
  ASSERT_NE(leaving, std::string::npos);
  EXPECT_LT(entering, leaving);
  EXPECT_TRUE(config->IsInitialised());
  EXPECT_TRUE(config->dasdIni->IsLoaded());
  EXPECT_NE(config->swapFileSpace, nullptr);
  EXPECT_FALSE(config->IsConstructionDeferralOpen());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InitializeTest, ASecondCallReservesNothingMoreAndStartsNoJob) {
  InstallTransport(0x45, transport_machine::kOneAdapterProtocolIni);
  ASSERT_EQ(Initialize(), 0);
  WaitForTheJobs();
  // Taken once the jobs have ended, so that the two readings differ only by what the second call
  // does. The second call goes to the object directly, because the fixture's Initialize() would
  // publish another configuration.
  std::uint64_t reserved = Reserved('C');
  SwapFileSpace* swap = config->swapFileSpace;
  ASSERT_EQ(config->Initialize(), 0);
  EXPECT_EQ(Reserved('C'), reserved);
  EXPECT_EQ(config->swapFileSpace, swap);
  EXPECT_EQ(config->bindingModel->GetAdapterCount(), 1);
  EXPECT_TRUE(config->IsInitialised());
}

TEST_F(InitializeTest, DefaultsComeFirstAndWhatIsReadOverridesThem) {
  machine.WriteFile("C:\\MUR\\INSTALL\\VELMORAD.CFG", "LastName=Lee\n");
  config = PublishConfig();
  // Values planted before the call tell the two steps apart. FirstName is not in the file, so
  // "Left over" must give way to the empty default; LastName is in it, so "Lee" must survive the
  // defaults. If the defaults were set after the reading, LastName would come out empty.
  config->SetFirstName("Left over");
  config->SetLastName("Left over");
  config->SetQdRiplDrive('Q');
  ASSERT_EQ(config->Initialize(), 0);
  EXPECT_EQ(config->GetFirstName(), "");
  EXPECT_EQ(config->GetLastName(), "Lee");
  EXPECT_EQ(config->GetQdRiplDrive(), 'C');
  EXPECT_EQ(config->GetQdRiplUserDrive(), 'C');
}

// --- the earlier configuration file ---------------------------------------------------------

struct UserDataCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // drive path, text
  std::vector<std::string> args;
  std::vector<std::string> expected;  // first name, last name, department, company
};

class PreviousConfigurationTest : public InitializeTest, public ::testing::WithParamInterface<UserDataCase> {};

TEST_P(PreviousConfigurationTest, TakesOverTheUserData) {
  // Added for all cases because some put a copy on F: as well as on E:, which needs a second drive
  // that can be searched after the CD.
  machine.AddDrive('F', "FAT");
  for (const auto& [path, text] : GetParam().files) machine.WriteFile(path, text);
  ASSERT_EQ(Initialize(GetParam().args), 0);
  EXPECT_EQ((std::vector<std::string>{config->GetFirstName(), config->GetLastName(), config->GetDepartment(),
                                      config->GetCompany()}),
            GetParam().expected);
}

// The first line starts with a semicolon and must not disturb the four keys behind it.
const char kAnn[] = "; earlier run\nFirstName=Ann\nLastName=Lee\nDepartment=Sales\nCompany=Acme\n";

// A line is split at its first equals sign and nothing is trimmed. So "Company= A=B & Sons " gives
// " A=B & Sons " with both outer spaces, "LastName =x" has the key "LastName " and matches
// nothing, and "Department" without a sign is skipped. For the choice of file, the boot drive's
// INSTALL copy wins over a TABLES copy, E: wins over F:, and the copy under RSP\REMOTE counts only
// with /RSP, where it wins even over a TABLES copy on an earlier drive.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviousConfigurationTest,
    ::testing::Values(
        UserDataCase{"TheBootDrivesInstallCopy", {{"C:\\MUR\\INSTALL\\VELMORAD.CFG", kAnn}}, {"-NS"},
                     {"Ann", "Lee", "Sales", "Acme"}},
        UserDataCase{"KeysCountWithTheirCase",
                     {{"C:\\MUR\\INSTALL\\VELMORAD.CFG", "firstname=Ann\nLASTNAME=Lee\nCompany=Acme\n"}},
                     {"-NS"},
                     {"", "", "", "Acme"}},
        UserDataCase{"ANameWithNothingBehindItIsEmpty",
                     {{"C:\\MUR\\INSTALL\\VELMORAD.CFG", "FirstName=\nLastName=Lee\n"}},
                     {"-NS"},
                     {"", "Lee", "", ""}},
        UserDataCase{"TheLaterOfTwoStays",
                     {{"C:\\MUR\\INSTALL\\VELMORAD.CFG", "FirstName=Ann\nFirstName=Bea\n"}},
                     {"-NS"},
                     {"Bea", "", "", ""}},
        UserDataCase{"TheValueIsTheRestOfTheLineUnchanged",
                     {{"C:\\MUR\\INSTALL\\VELMORAD.CFG", "Company= A=B & Sons \nDepartment\nLastName =x\n"}},
                     {"-NS"},
                     {"", "", "", " A=B & Sons "}},
        UserDataCase{"CrLfLinesAndALastLineWithoutLineEnd",
                     {{"C:\\MUR\\INSTALL\\VELMORAD.CFG", "FirstName=Ann\r\nCompany=Acme"}},
                     {"-NS"},
                     {"Ann", "", "", "Acme"}},
        UserDataCase{"TheFirstTablesCopyWhenTheBootDriveHasNone",
                     {{"E:\\ZOVINST\\TABLES\\VELMORAD.CFG", kAnn},
                      {"F:\\ZOVINST\\TABLES\\VELMORAD.CFG", "FirstName=Bea\n"},
                      {"E:\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG", "FirstName=Cy\n"}},
                     {"-NS"},
                     {"Ann", "Lee", "Sales", "Acme"}},
        UserDataCase{"TheInstallCopyBeforeAnyTablesCopy",
                     {{"C:\\MUR\\INSTALL\\VELMORAD.CFG", "FirstName=Ann\n"},
                      {"C:\\ZOVINST\\TABLES\\VELMORAD.CFG", "FirstName=Bea\n"}},
                     {"-NS"},
                     {"Ann", "", "", ""}},
        UserDataCase{"ResponseModeTakesTheRemoteResponseCopy",
                     {{"D:\\ZOVINST\\TABLES\\VELMORAD.CFG", "FirstName=Bea\n"},
                      {"F:\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG", "FirstName=Cy\n"}},
                     {"-NS", "/RSP"},
                     {"Cy", "", "", ""}},
        UserDataCase{"NoFileTakesNothingOver", {}, {"-NS"}, {"", "", "", ""}}),
    [](const ::testing::TestParamInfo<UserDataCase>& info) { return std::string(info.param.name); });

// --- prerequisites ---------------------------------------------------------------------------

// Room enough on the boot drive for everything the initialisation reserves there.
constexpr std::uint64_t kRoomy = 30000000;

// One state of the machine and the message it must lead to. Several prerequisites may fail in one
// case, which then shows the order in which they are checked, since only one box may appear.
struct PrerequisiteCase {
  const char* name;
  std::vector<std::string> args;
  bool blockingProduct;
  int baseLevel;  // the level file's first byte; -1 for no base-system level file
  std::uint64_t bootFree;
  int code;  // the failed prerequisite's message; 0: none
};

class PrerequisiteTest : public InitializeTest, public ::testing::WithParamInterface<PrerequisiteCase> {
 protected:
  // Runs once for each answer on the same machine, so it must give the same state when repeated.
  // The boot drive is set up again with the case's free space, and removing a base-system file
  // that the first pass already removed does nothing.
  void Prepare() {
    const PrerequisiteCase& c = GetParam();
    machine.AddDrive('C', "QAPL", true, kTotal, c.bootFree);
    if (c.blockingProduct) LevelFile("C:\\MUR\\KEPPANIS.BLK", 'C', 0x10);
    if (c.baseLevel < 0) {
      RemoveFile("C:\\MUR\\KEPPANIS.BAS");
    } else {
      LevelFile("C:\\MUR\\KEPPANIS.BAS", 'C', static_cast<unsigned char>(c.baseLevel));
    }
  }
};

// This message is joined from two resources, 32327 with %Drive replaced by C and then 32328. The
// case code 32302 only selects it and is not the text in the box.
std::string BootDriveFullText() { return LoadAndSubstitute(32327, {{"%Drive", "C"}}) + LoadResString(32328); }

// Runs each case twice, once for each button. A failed check returns 1 after Cancel and 5 after
// OK, so OK does not carry on with the initialisation. Cases with code 0 must return 0 without a
// box in both passes.
TEST_P(PrerequisiteTest, CancelEndsWithOneAndOkWithFive) {
  const PrerequisiteCase& c = GetParam();
  // The texts are the resource library's, which the test machine names.
  const std::string message =
      c.code == 0 ? std::string() : c.code == 32302 ? BootDriveFullText() : LoadResString(static_cast<unsigned>(c.code));
  if (c.code != 0) {
    // Further down, an empty message means that no box is expected. A resource that could not be
    // loaded would turn a failing case into a passing one, so it has to stop the test here.
    ASSERT_FALSE(message.empty());
  }
  for (int answer : {platform::kAnswerCancel, platform::kAnswerOk}) {
    // The previous pass left a configuration and a recorded box. Without these two resets the
    // count of exactly one box would fail in the second pass.
    Forget();
    platform::ResetWindows();
    Prepare();
    ASSERT_EQ(traceLog().Open(), 0);
    platform::TestDriver driver;
    // An answer is queued only where a box is expected, and Finished() then proves that it was
    // used up.
    if (!message.empty()) driver.Answer(answer);
    int result = Initialize(c.args);
    EXPECT_TRUE(driver.Finished());
    if (message.empty()) {
      EXPECT_EQ(result, 0);
      EXPECT_TRUE(Boxes().empty());
      continue;
    }
    EXPECT_EQ(result, answer == platform::kAnswerCancel ? 1 : 5);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, message);
    EXPECT_EQ(Boxes()[0].buttons, platform::MessageBoxButtons::kOkCancel);
    EXPECT_EQ(Boxes()[0].ownerId, backgroundWindow().Id());
    // Nothing after the check: no swap-file item, no jobs, no "Leaving" line; the drive
    // notifications are let through all the same.
    EXPECT_EQ(config->swapFileSpace, nullptr);
    EXPECT_FALSE(config->IsInitialised());
    EXPECT_FALSE(config->configLoadThread.IsStarted());
    EXPECT_FALSE(config->IsConstructionDeferralOpen());
    EXPECT_EQ(Trace().find("Leaving ConfigObject::Initialize()"), std::string::npos);
    traceLog().Close();
  }
}

// The checks run in the order blocking product, base system, boot drive space: with all three
// failing only 29897 appears. The space cases use 15,000,000 bytes free, which is below the
// 16,000,000 needed. /PASS1 drops the base-system check, while -NP and /RSP let a machine through
// on which all three would fail.
INSTANTIATE_TEST_SUITE_P(
    Table, PrerequisiteTest,
    ::testing::Values(
        PrerequisiteCase{"ABlockingProduct", {"-NS"}, true, 0x45, kRoomy, 29897},
        PrerequisiteCase{"ABaseSystemBelowFour", {"-NS"}, false, 0x35, kRoomy, 29900},
        PrerequisiteCase{"ABaseSystemNotDetected", {"-NS"}, false, -1, kRoomy, 29900},
        PrerequisiteCase{"InAnInstallPassTheBaseSystemIsNotChecked", {"-NS", "/PASS1"}, false, -1, kRoomy, 0},
        PrerequisiteCase{"ABootDriveWithoutSixteenMegabytes", {"-NS"}, false, 0x45, 15000000, 32302},
        PrerequisiteCase{"TheBlockingProductIsCheckedFirst", {"-NS"}, true, -1, 15000000, 29897},
        PrerequisiteCase{"NoCheckWithMinusNp", {"-NS", "-NP"}, true, -1, 15000000, 0},
        PrerequisiteCase{"NoCheckInResponseMode", {"-NS", "/RSP"}, true, -1, 15000000, 0}),
    [](const ::testing::TestParamInfo<PrerequisiteCase>& info) { return std::string(info.param.name); });

// Measured as a difference because both runs also reserve other room on C:, such as for the swap
// file. That part is the same in both and cancels out, leaving the 16,000,000 bytes of the check.
// Forget() in between keeps the first run's reservations out of the second reading.
TEST_F(InitializeTest, TheBootDrivesSixteenMegabytesStayReservedUnlessChecksAreOff) {
  ASSERT_EQ(Initialize({"-NS", "-NP"}), 0);
  std::uint64_t unchecked = Reserved('C');
  Forget();
  ASSERT_EQ(Initialize({"-NS"}), 0);
  EXPECT_EQ(Reserved('C') - unchecked, 16000000u);
}

TEST_F(InitializeTest, AnInstalledServerRulesOutPeerServices) {
  LevelFile("C:\\MUR\\KEPPANIS.QDS", 'C', 0x45);
  ASSERT_EQ(Initialize(), 0);
  EXPECT_TRUE(config->qdProduct->IsInstalled());
  // Only the exclusion bit is masked out, since the product may carry other reasons too. The
  // explanation is stored with the product for later and no message is shown during
  // initialisation. The monitor product must stay untouched, as this rule concerns peer services
  // alone.
  EXPECT_EQ(config->murPeerProduct->GetReasonBits() & kReasonExcluded, static_cast<unsigned>(kReasonExcluded));
  EXPECT_EQ(config->murPeerProduct->GetUnavailableText(),
            LoadAndSubstitute(32175, {{"%REASON_PEER1", LoadResString(847)},
                                      {"%REASON_PEER2", LoadResString(848)},
                                      {"%Product", LoadResString(32220)}}));
  EXPECT_TRUE(messages.empty());  // not shown now
  EXPECT_EQ(config->hobrProduct->GetReasonBits(), 0u);
}

// The counterpart of the server rule: here the monitor is excluded and peer services keep no
// reason at all, so each level file triggers just its own exclusion.
TEST_F(InitializeTest, TheOlderMonitorRulesOutTheSystemsMonitor) {
  LevelFile("C:\\MUR\\KEPPANIS.OMN", 'C', 0x10);
  ASSERT_EQ(Initialize(), 0);
  EXPECT_EQ(config->hobrProduct->GetReasonBits(), static_cast<unsigned>(kReasonExcluded));
  EXPECT_EQ(config->hobrProduct->GetUnavailableText(), LoadResString(32326));
  EXPECT_EQ(config->murPeerProduct->GetReasonBits(), 0u);
  EXPECT_TRUE(messages.empty());
}

// Both excluding products are present, so either rule would leave a bit behind if it still ran
// with -NP.
TEST_F(InitializeTest, WithoutTheCheckNoProductIsRuledOut) {
  LevelFile("C:\\MUR\\KEPPANIS.QDS", 'C', 0x45);
  LevelFile("C:\\MUR\\KEPPANIS.OMN", 'C', 0x10);
  ASSERT_EQ(Initialize({"-NS", "-NP"}), 0);
  EXPECT_EQ(config->murPeerProduct->GetReasonBits(), 0u);
  EXPECT_EQ(config->hobrProduct->GetReasonBits(), 0u);
}

// --- installed products ----------------------------------------------------------------------

TEST_F(InitializeTest, LevelFilesAreFoundAlongPathAndDpath) {
  // The base system can be found only through PATH or the second DPATH entry, and the TCP/IP file
  // only through DPATH. Its name is in lower case, so matching must ignore case. C:\ZOVCOM is no
  // longer listed and has no level file, which is why the transport stays uninstalled.
  ConfigSys({"PATH=C:\\MUR;", "DPATH=D:\\DATA;C:\\MUR;"});
  LevelFile("D:\\DATA\\keppanis.tcp", 'D', 0x45, 0x00);
  ASSERT_EQ(Initialize(), 0);
  EXPECT_TRUE(config->baseSystemProduct->IsInstalled());
  EXPECT_TRUE(config->tcpipProduct->IsInstalled());
  EXPECT_EQ(config->tcpipProduct->GetInstalledLevel(), "4.50.0");
  EXPECT_FALSE(config->keltProduct->IsInstalled());
}

// Three near misses, each in a directory that is searched: an extension of two characters, no
// extension, and the right extension on another name.
TEST_F(InitializeTest, OnlyKeppanisWithAThreeCharacterExtensionIsALevelFile) {
  LevelFile("C:\\MUR\\KEPPANIS.TC", 'C', 0x45);
  LevelFile("C:\\MUR\\KEPPANIS", 'C', 0x45);
  LevelFile("C:\\MUR\\OTHER.TCP", 'C', 0x45);
  ASSERT_EQ(Initialize(), 0);
  EXPECT_FALSE(config->tcpipProduct->IsInstalled());
}

TEST_F(InitializeTest, TheLdapMarkerAddsItsDirectoryToTheSearch) {
  // This directory is in neither PATH nor DPATH, so the product is detected only if the search is
  // widened to it.
  LevelFile("D:\\ldapvex\\keppanis.ldp", 'D', 0x45);
  ASSERT_EQ(Initialize(), 0);
  EXPECT_TRUE(config->ldapProduct->IsInstalled());
}

TEST_F(InitializeTest, TheBackupProductsDirectoryIsSearchedToo) {
  // The directory comes from the program named in the RUN line, as D:\BOWK is not on PATH. The
  // program file itself is not created here; the line is enough.
  ConfigSys({"PATH=C:\\MUR;", "RUN=D:\\BOWK\\BOWKBOOT.EXE"});
  LevelFile("D:\\BOWK\\KEPPANIS.BWK", 'D', 0x45);
  ASSERT_EQ(Initialize(), 0);
  EXPECT_TRUE(config->bowkProduct->IsInstalled());
}

// There is no level file here. The directory on PATH alone marks the product installed and gives
// it the fixed level "2.00".
TEST_F(InitializeTest, APrintDirectoryOnThePathMarksPrintServicesInstalled) {
  ConfigSys({"PATH=C:\\MUR;D:\\GXT2;"});
  machine.MakeDirectory("D:\\GXT2");
  ASSERT_EQ(Initialize(), 0);
  EXPECT_TRUE(config->gxtProduct->IsInstalled());
  EXPECT_EQ(config->gxtProduct->GetInstalledLevel(), "2.00");
}

TEST_F(InitializeTest, AnAgentStartedFromTheDesktopAloneMakesTheAgentUnavailable) {
  // Only the desktop object exists, with no PEZD.EXE on PATH. That combination sets the level
  // conflict; the next test adds the program on PATH and the same desktop object no longer counts.
  machine.Set("desktop", "<GORAGENT_1_STARTID>", "1");
  ASSERT_EQ(Initialize(), 0);
  EXPECT_EQ(config->pezProduct->GetReasonBits(), static_cast<unsigned>(kReasonLevelConflict));
  EXPECT_EQ(config->pezProduct->GetUnavailableText(),
            LoadAndSubstitute(32176, {{"%Product", config->pezProduct->GetDisplayName()}}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(InitializeTest, AnAgentOnThePathIsNotRuledOutByTheDesktop) {
  ConfigSys({"PATH=C:\\MUR;D:\\BIN\\MUR\\MRT;"});
  machine.WriteFile("D:\\BIN\\MUR\\MRT\\PEZD.EXE", "");
  machine.Set("desktop", "<GORAGENT_1_STARTID>", "1");
  ASSERT_EQ(Initialize(), 0);
  EXPECT_EQ(config->pezProduct->GetReasonBits() & kReasonLevelConflict, 0u);
}

// --- the installed transport -----------------------------------------------------------------

TEST_F(InitializeTest, AtTheCdsLevelOnlyTheLoadingRuns) {
  // At level 0x51 no NIF files are copied and the model is built from the installed ones. The
  // adapter title shows which were parsed: "ABC Ethernet Adapter" comes from the installed file
  // and "ABC Ethernet Adapter II" from the newer one on the CD. Path and source drive point at C:
  // because the installed configuration is usable.
  InstallTransport(0x51, transport_machine::kOneAdapterProtocolIni);
  ASSERT_EQ(Initialize(), 0);
  EXPECT_FALSE(config->nifCopyThread.IsStarted());
  EXPECT_TRUE(config->configLoadThread.IsStarted());
  EXPECT_EQ(protocolIniPath(), "C:\\ZOVCOM\\PROTOCOL.INI");
  EXPECT_EQ(sourceDrive(), 'C');
  WaitForTheJobs();
  EXPECT_EQ(config->keltProduct->installedConfigLoaded, 1);
  EXPECT_EQ(config->keltProduct->nifFilesCopied, 0);
  EXPECT_EQ(config->bindingModel->GetProtocolIniStatus(), 0);
  ASSERT_EQ(config->bindingModel->GetAdapterCount(), 1);
  EXPECT_EQ(config->bindingModel->GetAdapterTitle(0), "ABC Ethernet Adapter");
  EXPECT_TRUE(IsTransportInstalledAndConfigured());
}

TEST_F(InitializeTest, TheTransportIsReadOnItsDriveThoughTheRestOfItsRoomIsNotThere) {
  // Below the CD's level the transport still needs room on its drive, which this boot
  // drive lacks: it stands on no drive after the level files, yet it is read where it is.
  machine.AddDrive('C', "QAPL", true, kTotal, 20000000);
  InstallTransport(0x45, transport_machine::kOneAdapterProtocolIni);
  config = PublishConfig();
  // Detection is run alone first to show the state in between, where the product is installed but
  // has no drive. After Forget() the full initialisation starts from the same files and must end
  // with C: as its drive although the product is still not placed.
  config->DetectInstalledProducts();
  EXPECT_TRUE(config->keltProduct->IsInstalled());
  EXPECT_EQ(config->GetKeltDrive(), '\0');
  Forget();
  ASSERT_EQ(Initialize(), 0);
  EXPECT_EQ(config->GetKeltDrive(), 'C');
  EXPECT_EQ(config->keltProduct->GetDriveText(), "C:");
  EXPECT_FALSE(config->keltProduct->IsPlaced());
  EXPECT_EQ(protocolIniPath(), "C:\\ZOVCOM\\PROTOCOL.INI");
  WaitForTheJobs();
  ASSERT_EQ(config->bindingModel->GetAdapterCount(), 1);
  EXPECT_EQ(config->bindingModel->GetAdapterTitle(0), "ABC Ethernet Adapter");
  // Reading the transport on a drive without room must not leave the space checks switched off for
  // the rest of the run.
  EXPECT_FALSE(ignoreSpaceChecks());
}

TEST_F(InitializeTest, BelowTheCdsLevelTheLoadingParsesTheCopiedNifFiles) {
  InstallTransport(0x45, transport_machine::kOneAdapterProtocolIni);
  transport_machine::WriteCdNifFiles(machine, 'E', transport_machine::kNewerAbcNif);
  ASSERT_EQ(Initialize(), 0);
  EXPECT_TRUE(config->nifCopyThread.IsStarted());
  EXPECT_TRUE(config->configLoadThread.IsStarted());
  // Waits for the loading alone on purpose. Waiting for the copy as well would make the next check
  // true whatever the order, and it has to prove that the loading itself waited for the copy.
  config->configLoadThread.Wait();
  // The loading ended after the copy, and built the model from the copied files.
  EXPECT_TRUE(config->nifCopyThread.HasEnded());
  EXPECT_EQ(config->keltProduct->nifFilesCopied, 1);
  ASSERT_EQ(config->bindingModel->GetAdapterCount(), 1);
  EXPECT_EQ(config->bindingModel->GetAdapterTitle(0), "ABC Ethernet Adapter II");
  EXPECT_EQ(machine.ReadFile("C:\\ZOVCOM\\MACS\\ABC.NIF"), transport_machine::kNewerAbcNif);
}

// A file without an adapter section is still a successful read, so both jobs start, unlike after a
// read failure. The transport nevertheless counts as not configured, and the source drive is the
// CD's E: instead of C:.
TEST_F(InitializeTest, AnImageWithoutAdapterSectionStillStartsTheLoading) {
  InstallTransport(0x45, transport_machine::kNoAdapterProtocolIni);
  transport_machine::WriteCdNifFiles(machine, 'E', transport_machine::kNewerAbcNif);
  ASSERT_EQ(Initialize(), 0);
  EXPECT_TRUE(config->nifCopyThread.IsStarted());
  EXPECT_TRUE(config->configLoadThread.IsStarted());
  WaitForTheJobs();
  EXPECT_EQ(config->bindingModel->GetAdapterCount(), 0);
  EXPECT_EQ(config->keltProduct->noAdapterSection, 1);
  EXPECT_FALSE(IsTransportInstalledAndConfigured());
  EXPECT_EQ(sourceDrive(), 'E');
}

// One way in which the installed PROTOCOL.INI cannot be read: 536 when it is missing, 537 when a
// keyword stands before the first section.
struct ReadFailureCase {
  const char* name;
  const char* protocolIni;  // null: no file
  int status;
};

class ReadFailureTest : public InitializeTest, public ::testing::WithParamInterface<ReadFailureCase> {};

// A failed read does not fail the initialisation, which still returns 0 and is complete. The
// status is kept in the binding model for a later warning, and the state falls back to that of an
// unconfigured transport: no path, the CD as source and no adapters. Level 0x45 would start both
// jobs after a good read, so their absence is due to the failure.
TEST_P(ReadFailureTest, MarksTheTransportNotConfiguredAndStartsNoJob) {
  InstallTransport(0x45, transport_machine::kOneAdapterProtocolIni);
  if (GetParam().protocolIni == nullptr) {
    RemoveFile("C:\\ZOVCOM\\PROTOCOL.INI");
  } else {
    machine.WriteFile("C:\\ZOVCOM\\PROTOCOL.INI", GetParam().protocolIni);
  }
  ASSERT_EQ(Initialize(), 0);
  EXPECT_EQ(config->bindingModel->GetProtocolIniStatus(), GetParam().status);
  EXPECT_EQ(config->keltProduct->noAdapterSection, 1);
  EXPECT_FALSE(IsTransportInstalledAndConfigured());
  EXPECT_FALSE(config->nifCopyThread.IsStarted());
  EXPECT_FALSE(config->configLoadThread.IsStarted());
  EXPECT_EQ(config->bindingModel->GetAdapterCount(), 0);
  EXPECT_EQ(protocolIniPath(), "");
  EXPECT_EQ(sourceDrive(), 'E');
  EXPECT_TRUE(config->IsInitialised());
}

INSTANTIATE_TEST_SUITE_P(Table, ReadFailureTest,
                         ::testing::Values(ReadFailureCase{"NoFile", nullptr, 536},
                                           ReadFailureCase{"AKeywordOutsideAnySection",
                                                           "DriverName = PROTMAN$\r\n[PROT_MAN]\r\n", 537}),
                         [](const ::testing::TestParamInfo<ReadFailureCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(InitializeTest, TheReadStatusReachesTheWarning) {
  InstallTransport(0x51, transport_machine::kOneAdapterProtocolIni);
  RemoveFile("C:\\ZOVCOM\\PROTOCOL.INI");
  ASSERT_EQ(Initialize(), 0);
  platform::TestDriver driver;
  // Cancel in the box with text 594 must come back as false. The answer is tied to that text, so
  // another warning would not satisfy the script.
  driver.Answer(platform::kAnswerCancel, LoadResString(594));
  EXPECT_FALSE(ConfirmProtocolIniStatus(config->bindingModel->GetProtocolIniStatus()));
  EXPECT_TRUE(driver.Finished());
}

TEST_F(InitializeTest, WithoutAnInstalledTransportNothingIsRead) {
  // A PROTOCOL.INI in the root of D: is used only in a prepared installation. Here it must be
  // ignored, which leaves the status at "not read" and noAdapterSection at 0, where a failed read
  // would set it to 1.
  machine.WriteFile("D:\\PROTOCOL.INI", transport_machine::kOneAdapterProtocolIni);
  ASSERT_EQ(Initialize(), 0);
  EXPECT_FALSE(config->nifCopyThread.IsStarted());
  EXPECT_FALSE(config->configLoadThread.IsStarted());
  EXPECT_EQ(config->bindingModel->GetProtocolIniStatus(), kProtocolIniNotRead);
  EXPECT_EQ(config->bindingModel->GetAdapterCount(), 0);
  EXPECT_EQ(config->keltProduct->noAdapterSection, 0);
  EXPECT_EQ(protocolIniPath(), "");
  EXPECT_EQ(sourceDrive(), 'E');
}

// Forty files of 4,096 bytes make it likely that the copy is still running when the configuration
// is deleted. All of them must be complete afterwards, so the deletion has to wait for the job
// instead of cutting it off. Only names and sizes matter; the contents are not valid NIF text.
TEST_F(InitializeTest, TheJobsAreWaitedForBeforeTheConfigurationGoes) {
  InstallTransport(0x45, transport_machine::kOneAdapterProtocolIni);
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    names.push_back("N" + std::to_string(i) + ".NIF");
    machine.WriteFile("E:\\HNE\\NIFS\\MACS\\" + names.back(), std::string(4096, 'x'));
  }
  ASSERT_EQ(Initialize(), 0);
  DeleteConfigObject();
  config = nullptr;
  for (const std::string& name : names) {
    EXPECT_EQ(machine.ReadFile("C:\\ZOVCOM\\MACS\\" + name).size(), 4096u) << name;
  }
}

// --- the prepared installation ----------------------------------------------------------------

// The CD on Z:, the marker of a prepared installation on W:.
class PreparedInstallationTest : public InitializeTest {
 protected:
  // The CD's NIF files are written to Z: because that is the source drive of this installation,
  // although E: from the base fixture is still there.
  void SetUp() override {
    InitializeTest::SetUp();
    MakePreparedInstallation(machine);
    transport_machine::WriteCdNifFiles(machine, 'Z', transport_machine::kNewerAbcNif);
  }
};

// Without an installed transport the file in the root of D: is read, and the model is complete
// when Initialize() returns, so no wait is needed. The title ending in "II" shows that the NIF
// files came from Z:. The read succeeds with status 0, yet the transport still counts as not
// configured and no path is set.
TEST_F(PreparedInstallationTest, ReadsTheConfigurationDrivesRootAndBuildsTheModelAtOnce) {
  machine.WriteFile("D:\\PROTOCOL.INI", transport_machine::kOneAdapterProtocolIni);
  ASSERT_EQ(Initialize(), 0);
  ASSERT_TRUE(config->computer->IsRedirectedInstall());
  EXPECT_FALSE(config->nifCopyThread.IsStarted());
  EXPECT_FALSE(config->configLoadThread.IsStarted());
  EXPECT_EQ(config->bindingModel->GetProtocolIniStatus(), 0);
  ASSERT_EQ(config->bindingModel->GetAdapterCount(), 1);
  EXPECT_EQ(config->bindingModel->GetAdapterTitle(0), "ABC Ethernet Adapter II");
  EXPECT_EQ(config->keltProduct->noAdapterSection, 1);
  EXPECT_EQ(protocolIniPath(), "");
  EXPECT_EQ(sourceDrive(), 'Z');
}

TEST_F(PreparedInstallationTest, AMissingRootFileIsLeftToTheMainFlowsWarning) {
  ASSERT_EQ(Initialize(), 0);
  EXPECT_EQ(config->bindingModel->GetProtocolIniStatus(), 536);
  EXPECT_EQ(config->bindingModel->GetAdapterCount(), 0);
  EXPECT_EQ(config->keltProduct->noAdapterSection, 1);
}

TEST_F(PreparedInstallationTest, AnInstalledTransportIsReadWhereItIsInstalled) {
  // The two files differ so that the adapter count tells which one was read: the root file would
  // give 0 and the installed one gives 1. The title without "II" shows that the installed NIF
  // files were used as well.
  machine.WriteFile("D:\\PROTOCOL.INI", transport_machine::kNoAdapterProtocolIni);
  InstallTransport(0x51, transport_machine::kOneAdapterProtocolIni);
  ASSERT_EQ(Initialize(), 0);
  EXPECT_TRUE(config->configLoadThread.IsStarted());
  WaitForTheJobs();
  ASSERT_EQ(config->bindingModel->GetAdapterCount(), 1);
  EXPECT_EQ(config->bindingModel->GetAdapterTitle(0), "ABC Ethernet Adapter");
  EXPECT_EQ(protocolIniPath(), "C:\\ZOVCOM\\PROTOCOL.INI");
}

// --- a whole run ---------------------------------------------------------------------------

// The program run whole on this machine, with help and the stand-in programs of the run.
class InitializeRunTest : public InitializeTest {
 protected:
  void SetUp() override {
    InitializeTest::SetUp();
    machine.MakeDirectory("D:\\ZOVINST");
    machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", "panel 5800 Products\nChoose the products.\n");
    machine.Set("programs", "waldrom.exe", "");
    machine.Set("programs", "shutdown.exe", "");
  }
  // Help and the modem table are set up by the whole run and outlive it, so they are dropped here
  // before the base class takes the machine down.
  void TearDown() override {
    DeleteHelpInstance();
    ResetModemTable();
    InitializeTest::TearDown();
  }

  int Run(const std::string& script, std::vector<std::string> arguments) {
    return RunWithScript(script, std::move(arguments));
  }
};

// Initialize() itself succeeds here, as its "Leaving" line shows; the warning comes afterwards and
// Cancel ends the program with 5. That differs from a failed prerequisite, where Cancel gives 1.
TEST_F(InitializeRunTest, AnUnreadableInstalledProtocolIniIsReportedAndCancelEndsWithFive) {
  InstallTransport(0x51, transport_machine::kOneAdapterProtocolIni);
  RemoveFile("C:\\ZOVCOM\\PROTOCOL.INI");
  EXPECT_EQ(Run("answer cancel \"" + LoadResString(594) + "\"\n", {"-NS"}), 5);
  std::string trace = Trace();
  EXPECT_NE(trace.find("Leaving ConfigObject::Initialize()\n"), std::string::npos);
  EXPECT_NE(trace.find("Leaving VELMORAD.EXE\n"), std::string::npos);
}

// The code that Initialize() returns after Cancel becomes the exit code of the program and also
// appears in the trace line.
TEST_F(InitializeRunTest, AFailedPrerequisiteEndsTheRunWithItsCode) {
  RemoveFile("C:\\MUR\\KEPPANIS.BAS");
  EXPECT_EQ(Run("answer cancel \"" + LoadResString(29900) + "\"\n", {"-NS"}), 1);
  EXPECT_NE(Trace().find("*** 1 *** Could not initialize configdata\n"), std::string::npos);
}

}  // namespace
