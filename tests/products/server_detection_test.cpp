/*
 * Runs server detection against temporary machines and checks which settings it sets, clears or
 * leaves. Most tests write the files of an installation, call Detect, and compare the
 * configuration's getters or the written section. C:\ZOVLVL.INI comes first in that path: its
 * release, path and components decide which of the other files count. Files must therefore be in
 * place before Detect, and values set beforehand show what detection keeps. Other tests call the
 * parsers and file routines directly, without a detection around them.
 */
#include "products/server_detection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/config_object.h"
#include "core/product_option.h"
#include "core/texts.h"
#include "platform/files.h"
#include "platform/host_errors.h"
#include "products/mur_peer_product.h"
#include "products/qd_product.h"
#include "support/product_machine.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// A machine with the boot drive C:, the server's drive D: and a third drive E:, and a
// configuration with its defaults in place.
class ServerDetectionTest : public ProductTest {
 protected:
  static constexpr std::uint64_t kFreeE = 200000000;

  // The base fixture is set up first and drive E: is added before the configuration is published.
  // server and peer are taken out of config, so they can be filled in only once PublishConfig has
  // returned it.
  void SetUp() override {
    ProductTest::SetUp();
    machine.AddDrive('E', "QAPL", true, kTotal, kFreeE);
    ResetState();
    config = PublishConfig();
    config->SetDefaultSettings();
    server = config->qdProduct;
    peer = config->murPeerProduct;
  }

  // The level profile: the server's application (release, path, components) and, when
  // given, the first-failure component's.
  void LevelProfile(const std::string& components, const std::string& release = "5",
                    const std::string& path = "D:\\ZOVLAN", const std::string& wude = "") {
    // An empty path leaves the PATH key out altogether instead of writing an empty value. The text
    // in wude follows the COMPONENTS line as it stands, so it has to begin with its own section
    // header.
    std::string text = "[ZOV_QD]\nRELEASE = " + release + "\n";
    if (!path.empty()) text += "PATH = " + path + "\n";
    text += "COMPONENTS = " + components + "\n";
    machine.WriteFile("C:\\ZOVLVL.INI", text + wude);
  }

  // The account file with this role byte at offset 42, `size` bytes long.
  void AccountFile(unsigned char role, std::size_t size = 180) {
    // The filler 0x01 is itself a role byte, one that gives an additional server. A read at a
    // wrong offset would therefore give that role and fail the cases that expect a controller.
    std::string bytes(size, '\x01');
    // Offset 42 exists only from 43 bytes on. A file of 42 bytes ends at offset 41 and goes out
    // without the role byte.
    if (size > 42) bytes[42] = static_cast<char>(role);
    machine.WriteFile("D:\\ZOVLAN\\ACCOUNTS\\NET.ACC", bytes);
  }

  // The two files and the USERS directory belong together: with RTVB.M missing, ReadServerRole no
  // longer takes the database for that of a backup domain controller.
  void DomainDatabase() {
    machine.WriteFile("D:\\ZOVLAN\\RTVB\\DATA\\RTVB.A", "a");
    machine.WriteFile("D:\\ZOVLAN\\RTVB\\DATA\\RTVB.M", "m");
    machine.MakeDirectory("D:\\ZOVLAN\\RTVB\\USERS");
  }

  void ZovlanIni(const std::string& text) { machine.WriteFile("D:\\ZOVLAN\\ZOVLAN.INI", text); }
  void ConfigSys(const std::string& text) { machine.WriteFile("C:\\CONFIG.SYS", text); }

  // Nothing is reset between calls, so when a test detects twice, the second run starts from the
  // settings the first one left.
  void Detect() { server->ReadExistingConfiguration(); }

  std::string Section() { return SectionOf(*server); }

  ConfigObject* config = nullptr;
  QdProduct* server = nullptr;
  MurPeerProduct* peer = nullptr;
};

// The values are in lower case while the section shows them in capitals, as north01 becomes
// NORTH01. The number after the first comma is the adapter: net1 is on adapter 0 and net2 on
// adapter 1, which sets the first and second net flags.
const char kDomainControllerIni[] =
    "; written by the server installation\n"
    "[requester]\n"
    "  COMPUTERNAME = north01\n"
    "  DOMAIN = sales\n"
    "  WRKSERVICES = MESSENGER,NETPOPUP\n"
    "[networks]\n"
    "  net1 = netbeui$,0,LM10,34,50,14\n"
    "  net2 = netbeui$,1,LM10,34,50,14\n"
    "[server]\n"
    "  srvservices = alerter,netlogon,replicator,genalert,ups\n"
    "  srvnets = net1,net2\n";

// Follows one installation through to the section text. Role byte 3 gives DomainController,
// WRKSERVICES gives MESSENGER, SRVSERVICES gives services such as ALERTER and REPLICATOR, the
// [TIMESOURCE] token gives TIMESOURCE, and the driver statement in CONFIG.SYS gives COM2.
TEST_F(ServerDetectionTest, AnInstalledDomainControllerWritesItsSection) {
  LevelProfile("[REQUESTER][SERVER][UPS][TIMESOURCE][GUI][MSGPOPUP][SRVINSTALL][CLIPBOARD][GENALERT]");
  AccountFile(3);
  ZovlanIni(kDomainControllerIni);
  machine.WriteFile("C:\\STARTUP.CMD", "@ECHO OFF\nNET START SERVER\n");
  ConfigSys("DEVICE=D:\\ZOVLAN\\UPSDRV.MUR COM2\n");
  // The level file has made the server installed on D:.
  server->ApplyInstalledLevel(LevelRecord('D', 0x50, 0x00, 0x00));

  Detect();
  ASSERT_TRUE(config->SelectQd(true));

  // The whole text is compared, so the order of the keys, the blank lines at the start and the
  // blank that ends the adapter and service lists all count.
  EXPECT_EQ(Section(),
            "\n\n; QD (QDSERVER) Section\n"
            "\nQD_Adapters=net1 net2 "
            "\nQD_Drive=D:"
            "\nQD_Name=NORTH01"
            "\nQD_Domain=SALES"
            "\nQD_ServerType=DomainController"
            "\nQD_ConfigInitializeRTVB=0"
            "\nQD_InstallGUI=1"
            "\nQD_InstallAPI=0"
            "\nQD_InstallClipboard=0"
            "\nQD_InstallMSGPopup=1"
            "\nQD_InstallKOJ=1"
            "\nQD_InstallInstallProgram=1"
            "\nQD_AutoStart=QDSERVER MESSENGER ALERTER REPLICATOR NETLOGON YARB GENALERT UPS TIMESOURCE "
            "\nQD_InstallDosLanApi=0"
            "\nQD_InstallGenericAlerter=1"
            "\nQD_InstallLoopBackDriver=0"
            "\nQD_InstallMigration=0"
            "\nQD_InstallUPS=1"
            "\nUPS_ComPort=COM2");
  EXPECT_EQ(config->IsQdServerAutoStart(), 1);
}

// --- Level profile: no server ---------------------------------------------------------------

struct NoServerCase {
  const char* name;
  // nullopt writes no profile at all, as opposed to a profile whose release does not count.
  std::optional<std::string> levelProfile;
};

class NoServerTest : public ServerDetectionTest, public ::testing::WithParamInterface<NoServerCase> {};

// The account file and ZOVLAN.INI describe a complete server, so a changed setting would mean they
// were read although the level profile names no installed server.
TEST_P(NoServerTest, NothingIsPreset) {
  if (GetParam().levelProfile) machine.WriteFile("C:\\ZOVLVL.INI", *GetParam().levelProfile);
  AccountFile(2);
  ZovlanIni(kDomainControllerIni);
  // These marks differ from what the files would give: a detection that read ZOVLAN.INI would
  // replace KEEP with NORTH01. They must be set before the section is taken for comparison.
  config->SetQdServerName("KEEP");
  config->SetQdNet4(1);
  std::string before = Section();

  Detect();

  EXPECT_EQ(Section(), before);
  EXPECT_EQ(config->GetQdServerName(), "KEEP");
  EXPECT_EQ(server->GetTargetDrive(), nullptr);
  // kComponents has neither [PEERSERVER] nor [ADMINGUI], so a detection that accepted the profile
  // would have set both values to 0.
  EXPECT_EQ(peer->peerService, 1);
  EXPECT_EQ(peer->adminGui, 1);
  // Looking for the profile must not create it: the file exists afterwards only if the case wrote
  // it.
  EXPECT_EQ(machine.Exists("C:\\ZOVLVL.INI"), GetParam().levelProfile.has_value());
}

// Complete but for the section header and the release, so in the cases below only one of those two
// can be the reason that no server is found.
const std::string kComponents = "COMPONENTS = [SERVER][MURRIPL][UPS][GUI]\nPATH = D:\\ZOVLAN\n";

// The value 9999 counts as no release, and text without a leading number reads as 0. The last case
// has a good release, but under another application's header.
INSTANTIATE_TEST_SUITE_P(
    LevelProfiles, NoServerTest,
    ::testing::Values(NoServerCase{"NoProfile", std::nullopt},
                      NoServerCase{"Release9999", "[ZOV_QD]\nRELEASE = 9999\n" + kComponents},
                      NoServerCase{"ReleaseZero", "[ZOV_QD]\nRELEASE = 0\n" + kComponents},
                      NoServerCase{"ReleaseNotANumber", "[ZOV_QD]\nRELEASE = none\n" + kComponents},
                      NoServerCase{"NoReleaseKey", "[ZOV_QD]\n" + kComponents},
                      NoServerCase{"OtherApplication", "[ZOV_XX]\nRELEASE = 5\n" + kComponents}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The role ----------------------------------------------------------------------------

struct RoleCase {
  const char* name;
  int accountSize;  // -1: no account file
  // Reaches the file only when accountSize is above 42. The shorter cases carry a 3 that must have
  // no effect.
  unsigned char roleByte;
  bool database;
  const char* components;
  // The two expected flags are not both 1 in any case; both 0 means an additional server.
  int domainController;
  int backupDomainController;
};

class RoleTest : public ServerDetectionTest, public ::testing::WithParamInterface<RoleCase> {};

// A role byte that can be read decides alone: 3 is the domain controller, 2 the backup, and the
// other values tried are additional servers, even beside a database. The database is asked only
// when the byte is absent, and can then give nothing but the backup or an additional server.
TEST_P(RoleTest, TheRoleComesFromTheAccountFileElseTheDatabase) {
  const RoleCase& c = GetParam();
  LevelProfile(c.components);
  if (c.accountSize >= 0) AccountFile(c.roleByte, static_cast<std::size_t>(c.accountSize));
  if (c.database) DomainDatabase();

  Detect();

  EXPECT_EQ(config->IsQdDomainController(), c.domainController);
  EXPECT_EQ(config->IsQdBackupDomainController(), c.backupDomainController);
  // The line ends on both sides of the searched text make the whole line match, not just its
  // beginning.
  const char* type = c.backupDomainController ? "BackupDC" : c.domainController ? "DomainController" : "AdditionalServer";
  EXPECT_NE(Section().find(std::string("\nQD_ServerType=") + type + "\n"), std::string::npos);
}

// The sizes 42 and 43 mark the border: 43 bytes are the fewest that hold offset 42, while 42 bytes
// count as no account file and fall through to the database. In the last two cases [SERVER] is
// missing, so neither source is used and the default, a domain controller, stays.
INSTANTIATE_TEST_SUITE_P(
    Roles, RoleTest,
    ::testing::Values(
        RoleCase{"DomainControllerFromAccount", 180, 3, false, "[SERVER]", 1, 0},
        RoleCase{"BackupFromAccount", 180, 2, false, "[SERVER]", 0, 1},
        RoleCase{"AdditionalFromAccountOne", 180, 1, false, "[SERVER]", 0, 0},
        RoleCase{"AccountZeroOutranksDatabase", 180, 0, true, "[SERVER]", 0, 0},
        RoleCase{"OtherByteIsAdditional", 180, 7, false, "[SERVER]", 0, 0},
        RoleCase{"LongAccountReadsByte42", 4000, 3, false, "[SERVER]", 1, 0},
        RoleCase{"ExactlyTheRoleByte", 43, 2, false, "[SERVER]", 0, 1},
        RoleCase{"BackupFromDatabase", -1, 0, true, "[SERVER]", 0, 1},
        RoleCase{"AdditionalWithoutEither", -1, 0, false, "[SERVER]", 0, 0},
        RoleCase{"ShortAccountFallsToDatabase", 42, 3, true, "[SERVER]", 0, 1},
        RoleCase{"ShortAccountWithoutDatabase", 42, 3, false, "[SERVER]", 0, 0},
        RoleCase{"EmptyAccountWithoutDatabase", 0, 3, false, "[SERVER]", 0, 0},
        RoleCase{"WithoutServerTokenDefaultsStay", 180, 2, false, "[GUI][UPS]", 1, 0},
        RoleCase{"WithoutServerTokenDatabaseIgnored", -1, 0, true, "[REQUESTER]", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Only RTVB.M is added between the first two calls, and it alone changes the answer. There must be
// no account file here, because its role byte would be used before the database. The drive letter
// may be in either case.
TEST_F(ServerDetectionTest, ThePartialDatabaseIsNoBackupDomainController) {
  machine.WriteFile("D:\\ZOVLAN\\RTVB\\DATA\\RTVB.A", "a");
  machine.MakeDirectory("D:\\ZOVLAN\\RTVB\\USERS");
  EXPECT_EQ(ReadServerRole('D'), ServerRole::kAdditionalServer);
  machine.WriteFile("D:\\ZOVLAN\\RTVB\\DATA\\RTVB.M", "m");
  EXPECT_EQ(ReadServerRole('D'), ServerRole::kBackupDomainController);
  EXPECT_EQ(ReadServerRole('d'), ServerRole::kBackupDomainController);
}

// The database and an account file with role byte 3 are both on D:, so the answer depends on the
// letter alone. '\0' and '1' are not letters, and Q is a drive the machine does not have.
TEST_F(ServerDetectionTest, NoServerDriveIsAnAdditionalServer) {
  DomainDatabase();
  AccountFile(3);
  for (char letter : {'\0', '1', 'Q'}) EXPECT_EQ(ReadServerRole(letter), ServerRole::kAdditionalServer) << letter;
}

// --- The components -----------------------------------------------------------------------

struct ComponentCase {
  const char* name;
  const char* token;
  // The lambdas in the table capture nothing, which is what lets them convert to this plain
  // function pointer.
  int (*read)(ConfigObject&);
};

class ComponentTest : public ServerDetectionTest, public ::testing::WithParamInterface<ComponentCase> {};

// The three detections share one configuration. The second starts with the setting at 1, so its 0
// proves that a missing token clears it; the third starts at 0, so it proves that the lower-case
// token does not switch it on.
TEST_P(ComponentTest, TheTokenSwitchesItsSettingOnAndItsAbsenceOff) {
  const ComponentCase& c = GetParam();
  LevelProfile(std::string("[REQUESTER]") + c.token + "[API]");
  Detect();
  EXPECT_EQ(c.read(*config), 1) << c.token;

  LevelProfile("[REQUESTER][API]");
  Detect();
  EXPECT_EQ(c.read(*config), 0) << c.token;

  // The tokens count only in capitals.
  std::string lower = c.token;
  // std::tolower is undefined for negative values, hence the step through unsigned char.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  LevelProfile(lower);
  Detect();
  EXPECT_EQ(c.read(*config), 0) << lower;
}

// Two settings appear twice because either of two tokens is enough: [SRVINSTALL] or [REQINSTALL]
// for the install program, [GUI] or [FULLSCREEN] for the GUI. The last two rows read the peer
// product, which the same component list also sets.
INSTANTIATE_TEST_SUITE_P(
    Components, ComponentTest,
    ::testing::Values(
        ComponentCase{"MurRipl", "[MURRIPL]", [](ConfigObject& c) { return c.IsQdInstallMurRemoteIpl(); }},
        ComponentCase{"DosRipl", "[DOSRIPL]", [](ConfigObject& c) { return c.IsQdInstallDosRemoteIpl(); }},
        ComponentCase{"Ups", "[UPS]", [](ConfigObject& c) { return c.IsQdInstallUps(); }},
        ComponentCase{"TimeSource", "[TIMESOURCE]", [](ConfigObject& c) { return c.IsQdAutoStartTimeSource(); }},
        ComponentCase{"Migration", "[MIGIMPUTIL]", [](ConfigObject& c) { return c.IsQdInstallMigration(); }},
        ComponentCase{"GenericAlerter", "[GENALERT]", [](ConfigObject& c) { return c.IsQdInstallGenericAlerter(); }},
        ComponentCase{"DosLanApi", "[DOSLANAPI]", [](ConfigObject& c) { return c.IsQdInstallDosLanApi(); }},
        ComponentCase{"LoopBack", "[LOOPDRV]", [](ConfigObject& c) { return c.IsQdInstallLoopBackDriver(); }},
        ComponentCase{"ServerInstall", "[SRVINSTALL]", [](ConfigObject& c) { return c.IsQdInstallInstallProgram(); }},
        ComponentCase{"RequesterInstall", "[REQINSTALL]",
                      [](ConfigObject& c) { return c.IsQdInstallInstallProgram(); }},
        ComponentCase{"Gui", "[GUI]", [](ConfigObject& c) { return c.IsQdInstallGui(); }},
        ComponentCase{"FullScreen", "[FULLSCREEN]", [](ConfigObject& c) { return c.IsQdInstallGui(); }},
        ComponentCase{"MsgPopup", "[MSGPOPUP]", [](ConfigObject& c) { return c.IsQdInstallMsgPopup(); }},
        ComponentCase{"AdminGui", "[ADMINGUI]", [](ConfigObject& c) { return c.murPeerProduct->adminGui; }},
        ComponentCase{"PeerServer", "[PEERSERVER]", [](ConfigObject& c) { return c.murPeerProduct->peerService; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The space follows the tokens of the latest detection and does not add up over several. The
// second run, without [MURRIPL], gives that option's bytes back and leaves only those of [DOSRIPL]
// above the starting size.
TEST_F(ServerDetectionTest, TheRemoteBootComponentsReserveTheirOptionsSpace) {
  LevelProfile("[MURRIPL][DOSRIPL]");
  std::uint64_t before = server->GetRequiredBytes();
  Detect();
  EXPECT_EQ(server->GetRequiredBytes(), before + QdProduct::kMurRemoteIplBytes + QdProduct::kDosRemoteIplBytes);
  LevelProfile("[DOSRIPL]");
  Detect();
  EXPECT_EQ(server->GetRequiredBytes(), before + QdProduct::kDosRemoteIplBytes);
}

TEST_F(ServerDetectionTest, TheRequesterAndApiTokensChangeNothing) {
  // The baseline is taken after a detection with an empty list and not from the defaults, because
  // missing tokens switch settings off and would blur the comparison.
  LevelProfile("");
  Detect();
  std::string without = Section();
  int adminGui = peer->adminGui;
  int peerService = peer->peerService;
  LevelProfile("[REQUESTER][API]");
  Detect();
  EXPECT_EQ(Section(), without);
  EXPECT_EQ(peer->adminGui, adminGui);
  EXPECT_EQ(peer->peerService, peerService);
}

TEST_F(ServerDetectionTest, ThePeerServerTokenClearsTheCommentItsAbsenceKeepsIt) {
  peer->comment = "OLD";
  LevelProfile("[SERVER]");
  Detect();
  EXPECT_EQ(peer->peerService, 0);
  EXPECT_EQ(peer->comment, "OLD");
  LevelProfile("[PEERSERVER]");
  Detect();
  EXPECT_EQ(peer->peerService, 1);
  EXPECT_EQ(peer->comment, "");
}

struct ClipboardCase {
  const char* components;
  long release;
  // nullopt means that the components give no answer, which is not the same as 0 for switched off.
  std::optional<int> setting;
};

// With the token the answer is 1 at release 3 as well as at 5. Without it the answer is 0 at
// release 4, but none at releases 1 and 3. The token in lower case counts as missing, so
// [clipboard] at release 4 gives 0.
TEST(ClipboardFromComponentsTest, OnlyAReleaseAbove3ClearsTheFlag) {
  const ClipboardCase cases[] = {
      {"[CLIPBOARD]", 3, 1}, {"[SERVER][CLIPBOARD]", 5, 1}, {"[SERVER]", 3, std::nullopt},
      {"[SERVER]", 4, 0},    {"", 1, std::nullopt},          {"[clipboard]", 4, 0},
  };
  for (const ClipboardCase& c : cases) {
    EXPECT_EQ(ClipboardFromComponents(c.components, c.release), c.setting) << c.components << " " << c.release;
  }
}

TEST_F(ServerDetectionTest, TheComponentsAreReadUpTo519Characters) {
  // [GUI] has 5 characters, so 514 characters of padding put its closing bracket at character 519,
  // the last one read. One more X moves the bracket to 520, and the cut token no longer matches.
  std::string padding(519 - 5, 'X');
  LevelProfile(padding + "[GUI]");
  Detect();
  EXPECT_EQ(config->IsQdInstallGui(), 1);
  LevelProfile(padding + "X[GUI]");
  Detect();
  EXPECT_EQ(config->IsQdInstallGui(), 0);
}

// --- The server's drive ---------------------------------------------------------------------

struct DriveCase {
  const char* path;
  char drive;
};

TEST_F(ServerDetectionTest, ThePathsFirstLetterIsTheServersDrive) {
  const DriveCase cases[] = {{"D:\\ZOVLAN", 'D'}, {"e:\\zovlan", 'E'}, {"", '\0'}, {"9:\\ZOVLAN", '\0'},
                             {"Q:\\ZOVLAN", '\0'}};
  for (const DriveCase& c : cases) {
    // Clears the drive found by the case before, so that a path without a usable drive cannot pass
    // or fail on an old value.
    server->SetDrive(nullptr);
    LevelProfile("[SERVER]", "5", c.path);
    Detect();
    DriveInfo* target = server->GetTargetDrive();
    // '\0' represents a null target, so one comparison covers the cases with and without a drive.
    EXPECT_EQ(target == nullptr ? '\0' : target->GetLetter(), c.drive) << c.path;
  }
  // Relies on the last case of the table being one without a drive, since the text is read after
  // the loop has ended.
  EXPECT_EQ(server->GetDriveText(), LoadResString(kTextNoDrive));
}

// PATH is treated apart from the other keys: D:\ZOVLAN\SERVER comes back as D, while COMPONENTS
// comes back whole. A missing key leaves the output alone, which is why the last query still shows
// the components read before it.
TEST_F(ServerDetectionTest, ThePathKeepsOnlyItsFirstCharacter) {
  machine.WriteFile("C:\\ZOVLVL.INI", "[ZOV_QD]\nPATH = D:\\ZOVLAN\\SERVER\nCOMPONENTS = [A][B]\n");
  std::string out = "untouched";
  QueryLevelIniValue("C:\\ZOVLVL.INI", "ZOV_QD", "PATH", out);
  EXPECT_EQ(out, "D");
  QueryLevelIniValue("C:\\ZOVLVL.INI", "ZOV_QD", "COMPONENTS", out);
  EXPECT_EQ(out, "[A][B]");
  QueryLevelIniValue("C:\\ZOVLVL.INI", "ZOV_QD", "MISSING", out);
  EXPECT_EQ(out, "[A][B]");
}

// The two queries answer a missing file differently: the text keeps its old value, but the number
// is set to 0. Callers that need a default for the number cannot preset it.
TEST_F(ServerDetectionTest, AMissingLevelProfileIsNeitherReadNorCreated) {
  std::string out = "untouched";
  long number = 7;
  QueryLevelIniValue("C:\\ZOVLVL.INI", "ZOV_QD", "PATH", out);
  QueryLevelIniNumber("C:\\ZOVLVL.INI", "ZOV_QD", "RELEASE", number);
  EXPECT_EQ(out, "untouched");
  EXPECT_EQ(number, 0);
  EXPECT_FALSE(machine.Exists("C:\\ZOVLVL.INI"));
}

struct ReleaseCase {
  const char* value;
  long release;
};

TEST_F(ServerDetectionTest, TheReleaseIsTheLeadingNumberAnd9999IsNone) {
  // Digits are taken up to the first other character, so 4abc is 4 and x1 is 0. Only the value
  // 9999 itself is turned into 0; 10000 passes unchanged.
  const ReleaseCase cases[] = {{"5", 5}, {"4abc", 4}, {"9999", 0}, {"", 0}, {"x1", 0}, {"10000", 10000}};
  for (const ReleaseCase& c : cases) {
    machine.WriteFile("C:\\ZOVLVL.INI", std::string("[ZOV_QD]\nRELEASE = ") + c.value + "\n");
    // Starts at -1 so that a 0 written by the query can be told from a variable it did not touch.
    long number = -1;
    QueryLevelIniNumber("C:\\ZOVLVL.INI", "ZOV_QD", "RELEASE", number);
    EXPECT_EQ(number, c.release) << c.value;
  }
  long number = -1;
  QueryLevelIniNumber("C:\\ZOVLVL.INI", "ZOV_WUDE", "RELEASE", number);
  EXPECT_EQ(number, 0);
}

// --- ZOVLAN.INI ----------------------------------------------------------------------------------

TEST_F(ServerDetectionTest, TheNamesAreCutTo19CharactersAndUpperCased) {
  LevelProfile("[SERVER]");
  // The blanks and tabs around the key and the value and the comment after the semicolon all go
  // before the cut. NORTH-SERVER-WITH-A and SALES-AND-MARKETING are exactly 19 characters long.
  ZovlanIni("[Requester]\n\tcomputername =\t north-server-with-a-long-name \t; the server\n"
            "  Domain = sales-and-marketing-department\n");
  Detect();
  EXPECT_EQ(config->GetQdServerName(), "NORTH-SERVER-WITH-A");
  EXPECT_EQ(config->GetQdDomain(), "SALES-AND-MARKETING");
}

// An absent file acts like one without entries. The names become empty, and because [SERVER] is
// present the messenger is cleared for want of a WRKSERVICES entry, but net flags are not cleared
// by a detection.
TEST_F(ServerDetectionTest, AMissingZovlanIniEmptiesTheNamesAndKeepsTheNets) {
  LevelProfile("[SERVER]");
  config->SetQdServerName("OLD");
  config->SetQdDomain("OLD");
  config->SetQdNet3(1);
  config->SetQdAutoStartMessenger(1);
  Detect();
  EXPECT_EQ(config->GetQdServerName(), "");
  EXPECT_EQ(config->GetQdDomain(), "");
  EXPECT_EQ(config->IsQdNet3(), 1);
  EXPECT_EQ(config->IsQdAutoStartMessenger(), 0);
}

// Blanks are removed inside section names and keys, so SRV NETS is SRVNETS, but they stay inside
// values. A semicolon ends the value, and the line is split at its first equals sign, so DOMAIN =
// a = b gives A = B.
TEST(ZovlanIniTest, KeysAndSectionsLoseTheirBlanksAndMatchIgnoringCase) {
  ZovlanSettings s = ParseZovlanIni(
      "COMPUTERNAME = BEFORE\n"
      "[ SER VER ]\n"
      "  SRV NETS = net1 , net3 ; net2\n"
      "\tSrvServices\t=\talerter\t\n"
      "[requester] ; the workstation\n"
      "Computer Name = North\n"
      "DOMAIN\n"
      "; DOMAIN = COMMENT\n"
      "DOMAIN = a = b\n");
  EXPECT_EQ(s.srvNets, "NET1 , NET3");
  EXPECT_EQ(s.srvServices, "ALERTER");
  EXPECT_EQ(s.computerName, "NORTH");
  EXPECT_EQ(s.domain, "A = B");
}

TEST(ZovlanIniTest, KeyLinesBeforeTheFirstSectionBelongToNone) {
  // The header lacks its closing bracket and opens no section, so DOMAIN still stands before any
  // section and is dropped with the first line.
  ZovlanSettings s = ParseZovlanIni("COMPUTERNAME = EARLY\n[REQUESTER\nDOMAIN = X\n");
  EXPECT_EQ(s.computerName, "");
  EXPECT_EQ(s.domain, "");
}

TEST(ZovlanIniTest, LinesEndAtCrLfOrTheEndOfFileCharacter) {
  // The literal is split after \x1a because a hex escape takes in all hex digits that follow, and
  // the D of DOMAIN is one. A carriage return alone and the byte 0x1A both end a line here.
  ZovlanSettings s = ParseZovlanIni("[requester]\rCOMPUTERNAME=ONE\x1a" "DOMAIN=TWO\r\n\r\n   \n[server]\x1aSRVNETS=NET2");
  EXPECT_EQ(s.computerName, "ONE");
  EXPECT_EQ(s.domain, "TWO");
  // The last line counts without a line end too.
  EXPECT_EQ(s.srvNets, "NET2");
}

TEST(ZovlanIniTest, ValuesAreCutTo255Characters) {
  // With 250 characters of padding the limit of 255 leaves only ",MESS" of the service name, so it
  // is not found. The 240 of the other value plus ",UPS" make 244 and fit.
  std::string value(250, 'A');
  ZovlanSettings s = ParseZovlanIni("[requester]\nWRKSERVICES = " + value + ",MESSENGER\n[server]\nSRVSERVICES = " +
                                    std::string(240, 'B') + ",UPS\n");
  EXPECT_EQ(s.wrkServices.size(), 255u);
  EXPECT_EQ(s.wrkServices.find("MESSENGER"), std::string::npos);
  EXPECT_NE(s.srvServices.find("UPS"), std::string::npos);
}

// A definition is also held to 19 characters. VERYLONGDRIVERNAME$ fills them all, so its adapter
// number is lost. The blanks around the number in NET2 stay, including the one before the second
// comma.
TEST(ZovlanIniTest, ANetDefinitionIsCutBeforeItsSecondComma) {
  ZovlanSettings s = ParseZovlanIni(
      "[NETWORKS]\n"
      "NET1 = netbeui$,0,LM10,34,50,14\n"
      "NET2 = netbeui$ , 1 ,LM10\n"
      "NET3 = verylongdrivername$,2,LM10\n"
      "NET4 = ipxnb$\n"
      "NET5 = netbeui$,3\n");
  EXPECT_EQ(s.nets[0], "NETBEUI$,0");
  EXPECT_EQ(s.nets[1], "NETBEUI$ , 1 ");
  EXPECT_EQ(s.nets[2], "VERYLONGDRIVERNAME$");
  EXPECT_EQ(s.nets[3], "IPXNB$");
}

// The array counts from 0, so RPL1 is rpl[0] and RPL4 is rpl[3]; a key that is absent leaves an
// empty string. The whole directory is kept here, not just its drive.
TEST(ZovlanIniTest, TheRemoteBootKeysAreKept) {
  ZovlanSettings s = ParseZovlanIni(
      "[remoteboot]\nRPL1 = NETBEUI$,1\nRPL4 = 3\nRPLDIR = e:\\zovlan\\rpl\nRPLUSERDIR = d:\\zovlan\\rpluser\n");
  EXPECT_EQ(s.rpl[0], "NETBEUI$,1");
  EXPECT_EQ(s.rpl[1], "");
  EXPECT_EQ(s.rpl[3], "3");
  EXPECT_EQ(s.rplDir, "E:\\ZOVLAN\\RPL");
  EXPECT_EQ(s.rplUserDir, "D:\\ZOVLAN\\RPLUSER");
}

struct NetCase {
  const char* name;
  const char* networks;
  const char* srvNets;
  // Expected flags by adapter and not by net name: net1 stands for adapter 0 and net4 for adapter
  // 3.
  int net1, net2, net3, net4;
};

class ServedNetTest : public ServerDetectionTest, public ::testing::WithParamInterface<NetCase> {};

TEST_P(ServedNetTest, TheAdapterNumberOfEachServedNetSetsItsFlag) {
  const NetCase& c = GetParam();
  // Without [SERVER] in the list, the served nets are still taken from ZOVLAN.INI.
  LevelProfile("[REQUESTER]");
  ZovlanIni(std::string("[NETWORKS]\n") + c.networks + "[SERVER]\nSRVNETS = " + c.srvNets + "\n");
  Detect();
  EXPECT_EQ(config->IsQdNet1(), c.net1);
  EXPECT_EQ(config->IsQdNet2(), c.net2);
  EXPECT_EQ(config->IsQdNet3(), c.net3);
  EXPECT_EQ(config->IsQdNet4(), c.net4);
}

// The flag set is the adapter number plus one, whatever the net is called: NET2 on adapter 0 sets
// the first flag. A net must be both defined and listed in SRVNETS, and an adapter above 3, such
// as 7, sets nothing. SRVNETS may be in lower case and parted by blanks.
INSTANTIATE_TEST_SUITE_P(
    Nets, ServedNetTest,
    ::testing::Values(
        NetCase{"SecondNetOnAdapter1", "NET2 = NETBEUI$,1,LM10\n", "NET2", 0, 1, 0, 0},
        NetCase{"SecondNetOnAdapter0", "NET2 = NETBEUI$,0,LM10\n", "NET2", 1, 0, 0, 0},
        NetCase{"NotServed", "NET3 = NETBEUI$,2,LM10\n", "NET1", 0, 0, 0, 0},
        NetCase{"ServedButUndefined", "NET1 = NETBEUI$,0\n", "NET4", 0, 0, 0, 0},
        NetCase{"AdapterOutsideTheFour", "NET1 = NETBEUI$,7\n", "NET1", 0, 0, 0, 0},
        NetCase{"AllFour", "NET1 = A$,3\nNET2 = B$,2\nNET3 = C$,1\nNET4 = D$,0\n", "net1 net2 net3 net4", 1, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The fourth flag is set beforehand and no served net uses adapter 3, yet it stays: a detection
// adds nets to those already chosen.
TEST_F(ServerDetectionTest, ServedNetsAreOnlyEverSet) {
  config->SetQdNet4(1);
  LevelProfile("[SERVER]");
  ZovlanIni("[NETWORKS]\nNET1 = NETBEUI$,0\n[SERVER]\nSRVNETS = NET1\n");
  Detect();
  EXPECT_EQ(config->IsQdNet1(), 1);
  EXPECT_EQ(config->IsQdNet4(), 1);
}

// --- Services, remote boot, start-up ---------------------------------------------------------

TEST_F(ServerDetectionTest, TheServicesOfTheServerAreSetAndSomeCleared) {
  // These four are switched on and left out of SRVSERVICES, so a 0 afterwards can only come from
  // the detection. The alerter and the replicator are cleared this way; the other two keep their
  // 1.
  config->SetQdAutoStartAlerter(1);
  config->SetQdAutoStartReplicator(1);
  config->SetQdAutoStartNetRun(1);
  config->SetQdAutoStartUps(1);
  LevelProfile("[SERVER]");
  ZovlanIni("[requester]\nWRKSERVICES = NETPOPUP\n[server]\nSRVSERVICES = NETLOGON,REMOTEBOOT,GENALERT\n");
  Detect();
  EXPECT_EQ(config->IsQdAutoStartMessenger(), 0);
  EXPECT_EQ(config->IsQdAutoStartAlerter(), 0);
  EXPECT_EQ(config->IsQdAutoStartReplicator(), 0);
  EXPECT_EQ(config->IsQdAutoStartNetLogon(), 1);
  EXPECT_EQ(config->IsQdAutoStartRemoteBoot(), 1);
  EXPECT_EQ(config->IsQdAutoStartGenAlert(), 1);
  // Never cleared from an installation.
  EXPECT_EQ(config->IsQdAutoStartNetRun(), 1);
  EXPECT_EQ(config->IsQdAutoStartUps(), 1);
}

// The lists ask for the opposite of the defaults: no messenger, but the alerter and NETRUN. The
// defaults that remain show that the lists are applied only with the [SERVER] token.
TEST_F(ServerDetectionTest, WithoutTheServerTokenTheServicesKeepTheirDefaults) {
  LevelProfile("[REQUESTER]");
  ZovlanIni("[requester]\nWRKSERVICES = NETPOPUP\n[server]\nSRVSERVICES = ALERTER,NETRUN\n");
  Detect();
  EXPECT_EQ(config->IsQdAutoStartMessenger(), 1);
  EXPECT_EQ(config->IsQdAutoStartAlerter(), 0);
  EXPECT_EQ(config->IsQdAutoStartNetRun(), 0);
  EXPECT_EQ(config->IsQdAutoStartNetLogon(), 1);
  EXPECT_EQ(config->IsQdServerAutoStart(), 1);
}

struct StartupCase {
  std::optional<std::string> startup;
  int serverAutoStart;
};

TEST_F(ServerDetectionTest, StartupCmdTellsWhetherTheServerStartsWithTheSystem) {
  // The statement is found in either case and without a line end, but starting the requester does
  // not count. A missing file means that the server does not start by itself.
  const StartupCase cases[] = {{"@echo off\r\nnet start server\r\n", 1},
                               {"NET START SERVER", 1},
                               {"NET START REQUESTER\n", 0},
                               {std::nullopt, 0}};
  LevelProfile("[SERVER]");
  for (const StartupCase& c : cases) {
    // Removes the file of the case before, which the case without a file would otherwise find.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(machine.HostPathOf("C:\\STARTUP.CMD"));
    if (c.startup) machine.WriteFile("C:\\STARTUP.CMD", *c.startup);
    // Starts from the opposite of the expected value, so a detection that leaves the flag alone
    // fails.
    config->SetQdServerAutoStart(c.serverAutoStart ? 0 : 1);
    Detect();
    EXPECT_EQ(config->IsQdServerAutoStart(), c.serverAutoStart) << c.startup.value_or("(none)");
  }
}

// RPL1 gives its adapter after the comma, and RPL2 is a bare adapter number, so adapters 1 and 3
// set the second and fourth remote boot flags. RPL3 names adapter 9, which is outside the four and
// sets none.
const char kRemoteBootIni[] =
    "[remoteboot]\n"
    "RPL1 = NETBEUI$,1\n"
    "RPL2 = 3\n"
    "RPL3 = 9\n"
    "RPLDIR = e:\\zovlan\\rpl\n"
    "RPLUSERDIR = d:\\zovlan\\rpluser\n";

TEST_F(ServerDetectionTest, ARemoteBootComponentTakesTheRemoteBootAdaptersAndDrives) {
  for (const char* components : {"[SERVER][MURRIPL]", "[SERVER][DOSRIPL]"}) {
    // Goes back to the defaults on each pass; otherwise the values left by [MURRIPL] would hide a
    // failure with [DOSRIPL].
    config->SetDefaultSettings();
    LevelProfile(components);
    ZovlanIni(kRemoteBootIni);
    Detect();
    EXPECT_EQ(config->IsQdRiplNet1(), 0) << components;
    EXPECT_EQ(config->IsQdRiplNet2(), 1) << components;
    EXPECT_EQ(config->IsQdRiplNet3(), 0) << components;
    EXPECT_EQ(config->IsQdRiplNet4(), 1) << components;
    EXPECT_EQ(config->GetQdRiplDrive(), 'E') << components;
    EXPECT_EQ(config->GetQdRiplUserDrive(), 'D') << components;
  }
}

// The first list has the server without remote boot, the second both remote boot components
// without the server. Either way the adapters stay off and the drives stay at their default C.
TEST_F(ServerDetectionTest, RemoteBootNeedsTheServerAndARemoteBootComponent) {
  for (const char* components : {"[SERVER]", "[MURRIPL][DOSRIPL]"}) {
    LevelProfile(components);
    ZovlanIni(kRemoteBootIni);
    Detect();
    EXPECT_EQ(config->IsQdRiplNet2() + config->IsQdRiplNet4(), 0) << components;
    EXPECT_EQ(config->GetQdRiplDrive(), 'C') << components;
    EXPECT_EQ(config->GetQdRiplUserDrive(), 'C') << components;
  }
}

TEST_F(ServerDetectionTest, ARemoteBootDirectoryWithoutADriveLetterKeepsTheDrive) {
  LevelProfile("[SERVER][MURRIPL]");
  // One directory begins with a digit and the other is empty, so neither gives a letter to replace
  // the default C.
  ZovlanIni("[remoteboot]\nRPLDIR = 1:\\ZOVLAN\\RPL\nRPLUSERDIR =\n");
  Detect();
  EXPECT_EQ(config->GetQdRiplDrive(), 'C');
  EXPECT_EQ(config->GetQdRiplUserDrive(), 'C');
}

// --- The UPS port ---------------------------------------------------------------------------------

struct UpsCase {
  const char* components;
  const char* configSys;
  int com1;
};

TEST_F(ServerDetectionTest, TheUpsDriverStatementGivesThePort) {
  // Only COM2 in the driver statement gives the second port. A bare 2, a statement behind REM and
  // a missing statement all give COM1.
  const UpsCase cases[] = {
      {"[UPS]", "DEVICE=D:\\ZOVLAN\\UPSDRV.MUR COM2\n", 0},
      {"[UPS]", "DEVICE=D:\\ZOVLAN\\UPSDRV.MUR COM1\n", 1},
      {"[UPS]", "DEVICE=D:\\ZOVLAN\\UPSDRV.MUR 2 \n", 1},
      {"[UPS]", "REM DEVICE=D:\\ZOVLAN\\UPSDRV.MUR COM2\n", 1},
      {"[UPS]", "", 1},
      // Without UPS support the port stays as it was set before.
      {"[SERVER]", "DEVICE=D:\\ZOVLAN\\UPSDRV.MUR COM1\n", 0},
  };
  for (const UpsCase& c : cases) {
    // The second port is set first, so a 1 for COM1 shows that the detection chose it, and the
    // last case shows that the port is kept even though the statement names COM1.
    config->SetQdUpsCom2(1);
    ConfigSys(c.configSys);
    LevelProfile(c.components);
    Detect();
    EXPECT_EQ(config->IsQdUpsCom1(), c.com1) << c.components << " " << c.configSys;
    // The two ports exclude each other, so one is checked as the opposite of the other.
    EXPECT_EQ(server->upsCom2, 1 - c.com1) << c.components << " " << c.configSys;
  }
}

// --- The first-failure component ------------------------------------------------------------------

const char kVpdIni[] = "[HVPD]\nMCT = 8640\nMMN = 0A1\nPOM = 01\nMSN = 1234567\nTID = ABCDEFGHIJ\n";
// These six keys make the profile complete; with MLN alone left out, reading it counts as failed.
const char kErrorLogIni[] =
    "[CFG]\nMSG = ON\nXSD = 1\nSDP = E:\\MUR\\DUMPS\\\nXAD = 0\nADP = E:\\MUR\\ALERTS\nMLN = NORTH\n";
// There is no section for the server, so with this profile only the first-failure component is
// found, and PATH sends the search for its profiles to E:.
const char kWude[] = "[ZOV_WUDE]\nRELEASE = 1\nPATH = E:\\MUR\n";

class FirstFailureTest : public ServerDetectionTest {
 protected:
  // An empty text writes no file, though the folder is made in either case. A test that needs an
  // empty file has to write it itself.
  void Profiles(char letter, const std::string& vpd = kVpdIni, const std::string& errorLog = kErrorLogIni) {
    std::string root(1, letter);
    machine.MakeDirectory(root + ":\\MUR");
    if (!vpd.empty()) machine.WriteFile(root + ":\\MUR\\VPD.INI", vpd);
    if (!errorLog.empty()) machine.WriteFile(root + ":\\MUR\\JYT.INI", errorLog);
  }

  // Names of the files in a folder of the machine.
  std::vector<std::string> Files(const std::string& drivePath) {
    // The order of a directory iterator is unspecified, so the names suit tests for emptiness, not
    // comparison with a fixed list. The folder must exist, or the iterator throws.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(machine.HostPathOf(drivePath))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(FirstFailureTest, FullProfilesPresetTheDriveTheWorkstationAndTheMessages) {
  Profiles('E');
  // The argument 2 of JYTROUT.EXE switches the routing of alerts off, where 1 switches it on. The
  // line for JYT.EXE is what makes the component start automatically.
  ConfigSys("RUN=E:\\MUR\\JYT.EXE\nRUN=E:\\MUR\\JYTROUT.EXE 2\n");
  machine.WriteFile("C:\\ZOVLVL.INI", kWude);
  Detect();
  EXPECT_EQ(config->GetYarbDrive(), 'E');
  // The TID in the profile has ten characters, and the record keeps the first eight.
  EXPECT_EQ(config->GetYarbWorkstationId(), "ABCDEFGH");
  EXPECT_EQ(config->IsYarbDisplayMsg(), 1);
  EXPECT_EQ(config->IsYarbRouteAlertsToQuimble(), 0);
  EXPECT_EQ(config->IsQdAutoStartYarb(), 1);
}

// Both drives hold complete profiles, so C shows that a missing PATH means the boot drive, not
// whichever drive has the files.
TEST_F(FirstFailureTest, WithoutPathTheProfilesAreOnTheBootDrive) {
  Profiles('C');
  Profiles('E', kVpdIni, std::string(kErrorLogIni) + "MSG = OFF\n");
  machine.WriteFile("C:\\ZOVLVL.INI", "[ZOV_WUDE]\nRELEASE = 2\n");
  Detect();
  EXPECT_EQ(config->GetYarbDrive(), 'C');
  EXPECT_EQ(config->IsYarbDisplayMsg(), 1);
}

// The component has no PATH of its own and does not borrow the server's, so the boot drive is
// searched and the profiles on D: are passed over. The search must not create a file there either.
TEST_F(FirstFailureTest, TheServersPathDoesNotMoveTheProfiles) {
  Profiles('D');
  machine.WriteFile("C:\\ZOVLVL.INI", "[ZOV_QD]\nRELEASE = 5\nPATH = D:\\ZOVLAN\n[ZOV_WUDE]\nRELEASE = 1\n");
  Detect();
  EXPECT_EQ(config->GetYarbDrive(), '\0');
  EXPECT_EQ(config->GetYarbWorkstationId(), "");
  EXPECT_FALSE(machine.Exists("C:\\MUR\\VPD.INI"));
}

struct MessageCase {
  const char* msg;
  int display;
};

TEST_F(FirstFailureTest, OnlyExactlyOnShowsTheMessages) {
  // ONX must not be shortened to ON: the field keeps three characters, so the comparison still
  // sees the X. Lower case does not count.
  const MessageCase cases[] = {{"ON", 1}, {"OFF", 0}, {"on", 0}, {"ONX", 0}, {"", 0}};
  machine.WriteFile("C:\\ZOVLVL.INI", kWude);
  for (const MessageCase& c : cases) {
    // The other five keys are filled in because the message setting is taken over only from
    // complete profiles.
    Profiles('E', kVpdIni, std::string("[CFG]\nMSG = ") + c.msg + "\nXSD=1\nSDP=X\nXAD=0\nADP=Y\nMLN=Z\n");
    config->SetYarbDisplayMsg(1 - c.display);
    Detect();
    EXPECT_EQ(config->IsYarbDisplayMsg(), c.display) << c.msg;
  }
}

// Without TID the VPD profile is incomplete, so the drive, the workstation and the message setting
// stay, even though the error log says ON. CONFIG.SYS is applied regardless: the argument 1 turns
// routing on, and the missing JYT.EXE line turns the automatic start off.
TEST_F(FirstFailureTest, AMissingKeyLeavesTheDriveAndWorkstationButRoutesAndStarts) {
  Profiles('E', "[HVPD]\nMCT = 8640\nMMN = 0A1\nPOM = 01\nMSN = 1234567\n");
  ConfigSys("RUN=E:\\MUR\\JYTROUT.EXE 1\n");
  config->SetYarbRouteAlertsToQuimble(0);
  config->SetYarbDisplayMsg(0);
  machine.WriteFile("C:\\ZOVLVL.INI", kWude);
  Detect();
  EXPECT_EQ(config->GetYarbDrive(), '\0');
  EXPECT_EQ(config->GetYarbWorkstationId(), "");
  EXPECT_EQ(config->IsYarbDisplayMsg(), 0);
  EXPECT_EQ(config->IsYarbRouteAlertsToQuimble(), 1);
  EXPECT_EQ(config->IsQdAutoStartYarb(), 0);
}

// Release 9999 counts as not installed. Had CONFIG.SYS been read, both final values would be 0:
// the argument 2 stops the routing, and there is no line for JYT.EXE.
TEST_F(FirstFailureTest, WithoutTheComponentNothingOfItIsRead) {
  Profiles('E');
  ConfigSys("RUN=E:\\MUR\\JYTROUT.EXE 2\n");
  config->SetYarbRouteAlertsToQuimble(1);
  machine.WriteFile("C:\\ZOVLVL.INI", "[ZOV_WUDE]\nRELEASE = 9999\nPATH = E:\\MUR\n");
  Detect();
  EXPECT_EQ(config->GetYarbDrive(), '\0');
  EXPECT_EQ(config->IsYarbRouteAlertsToQuimble(), 1);
  EXPECT_EQ(config->IsQdAutoStartYarb(), 1);
}

// Values that are too long are cut and still count as found, so the result is 0. For example, MCT
// keeps 4 characters, MSN 7 and MSG 3, which makes ONO of ONOFF.
TEST_F(FirstFailureTest, TheRecordKeepsEachFieldToItsSize) {
  Profiles('E', "[HVPD]\nMCT = 86401234\nMMN = 0A1B\nPOM = 012\nMSN = 123456789\nTID = ABCDEFGHIJ\n",
           "[CFG]\nMSG = ONOFF\nXSD = 123\nSDP = E:\\MUR\\DUMPS\\\nXAD = 0\nADP = E:\\\\\nMLN = NORTH\n");
  VpdRecord record;
  ASSERT_EQ(ReadVpdAndErrorLogIni(record, 'E'), 0);
  EXPECT_EQ(record.MCT, "8640");
  EXPECT_EQ(record.MMN, "0A1");
  EXPECT_EQ(record.POM, "01");
  EXPECT_EQ(record.MSN, "1234567");
  EXPECT_EQ(record.TID, "ABCDEFGH");
  EXPECT_EQ(record.MSG, "ONO");
  EXPECT_EQ(record.XSD, "12");
  EXPECT_EQ(record.SDP, "E:\\MUR\\DUMPS");
  EXPECT_EQ(record.XAD, "0");
  // One trailing backslash goes, not two.
  EXPECT_EQ(record.ADP, "E:\\");
  EXPECT_EQ(record.MLN, "NORTH");
}

// MMN is missing, so reading stops there, and POM and TID stay empty although the file has them.
// The error log is read all the same, and the result 1 reports only the VPD profile.
TEST_F(FirstFailureTest, TheVpdKeysAreReadUpToTheFirstMissingOne) {
  Profiles('E', "[HVPD]\nMCT = 8640\nPOM = 01\nMSN = 1234567\nTID = ABCDEFGH\n");
  VpdRecord record;
  EXPECT_EQ(ReadVpdAndErrorLogIni(record, 'E'), 1);
  EXPECT_EQ(record.MCT, "8640");
  EXPECT_EQ(record.POM, "");
  EXPECT_EQ(record.TID, "");
  EXPECT_EQ(record.MSG, "ON");
}

struct ProfileCase {
  const char* name;
  const char* vpd;       // nullptr: no file
  const char* errorLog;  // nullptr: no file
  // The sum of 1 for a failed VPD profile and 2 for a failed error-log profile, so 3 means both
  // and 0 neither.
  int result;
};

TEST_F(FirstFailureTest, TheResultTellsWhichProfileFailedAndTheFilesStayAsTheyWere) {
  const ProfileCase cases[] = {
      {"both", kVpdIni, kErrorLogIni, 0},
      {"no VPD profile", nullptr, kErrorLogIni, 1},
      {"no error-log profile", kVpdIni, nullptr, 2},
      {"neither", nullptr, nullptr, 3},
      {"VPD lacks a key", "[HVPD]\nMCT = 1\n", kErrorLogIni, 1},
      {"error log lacks a key", kVpdIni, "[CFG]\nMSG = ON\nXSD = 1\nSDP = X\nXAD = 0\nADP = Y\n", 2},
      {"both empty", "", "", 3},
  };
  for (const ProfileCase& c : cases) {
    // Empties the folder before each case, so that no profile of the case before is left to be
    // found.
    std::filesystem::remove_all(machine.HostPathOf("E:\\MUR"));
    machine.MakeDirectory("E:\\MUR");
    if (c.vpd != nullptr) machine.WriteFile("E:\\MUR\\VPD.INI", c.vpd);
    if (c.errorLog != nullptr) machine.WriteFile("E:\\MUR\\JYT.INI", c.errorLog);

    VpdRecord record;
    EXPECT_EQ(ReadVpdAndErrorLogIni(record, 'E'), c.result) << c.name;

    EXPECT_EQ(machine.Exists("E:\\MUR\\VPD.INI"), c.vpd != nullptr) << c.name;
    EXPECT_EQ(machine.Exists("E:\\MUR\\JYT.INI"), c.errorLog != nullptr) << c.name;
    // A profile that was there must keep its exact text, also when it was incomplete or empty.
    if (c.vpd != nullptr) {
      EXPECT_EQ(machine.ReadFile("E:\\MUR\\VPD.INI"), c.vpd) << c.name;
    }
    if (c.errorLog != nullptr) {
      EXPECT_EQ(machine.ReadFile("E:\\MUR\\JYT.INI"), c.errorLog) << c.name;
    }
  }
}

// PATH leads to a folder without profiles. The detection must leave it empty, and must not make
// the folder on the boot drive either.
TEST_F(FirstFailureTest, ADetectionWithoutProfilesLeavesNoFileBehind) {
  machine.MakeDirectory("E:\\MUR");
  machine.WriteFile("C:\\ZOVLVL.INI", kWude);
  Detect();
  EXPECT_TRUE(Files("E:\\MUR").empty());
  EXPECT_FALSE(machine.Exists("C:\\MUR"));
}

TEST_F(FirstFailureTest, AMissingProfileIsNotMadeToBeRemovedAgain) {
  machine.MakeDirectory("E:\\MUR");
  const std::filesystem::path folder = machine.HostPathOf("E:\\MUR");
  // The folder's time is moved back an hour, so a change made during the test stands out even
  // where file times are coarse.
  const auto before = std::filesystem::last_write_time(folder) - std::chrono::hours(1);
  std::filesystem::last_write_time(folder, before);
  VpdRecord record;
  EXPECT_EQ(ReadVpdAndErrorLogIni(record, 'E'), 3);
  // A file made and removed in the folder would have changed its time.
  EXPECT_EQ(std::filesystem::last_write_time(folder), before);
  EXPECT_TRUE(Files("E:\\MUR").empty());
}

// The profiles on E: are complete, so the 3 comes from the letter: not a letter, or a drive that
// does not exist. A lower-case letter is accepted.
TEST_F(FirstFailureTest, NoDriveLetterReadsNoProfile) {
  Profiles('E');
  VpdRecord record;
  for (char letter : {'\0', '1', 'Q'}) EXPECT_EQ(ReadVpdAndErrorLogIni(record, letter), 3) << letter;
  EXPECT_EQ(ReadVpdAndErrorLogIni(record, 'e'), 0);
}

// --- Text routines --------------------------------------------------------------------------------

TEST(ServerTextRoutinesTest, NextLineSkipsBlanksAndLineEndsBetweenLines) {
  // position is carried from call to call and moves past each line. Blanks before a line are
  // skipped, but those at its end stay, as in "first line ", and so does a tab inside it. A rest
  // of blanks alone gives no further line.
  const std::string text = "  first line \r\n\r\n\x1a  second\tline\n\n   ";
  std::size_t position = 0;
  std::string line;
  ASSERT_TRUE(NextLine(text, position, line));
  EXPECT_EQ(line, "first line ");
  ASSERT_TRUE(NextLine(text, position, line));
  EXPECT_EQ(line, "second\tline");
  EXPECT_FALSE(NextLine(text, position, line));
  position = 0;
  EXPECT_FALSE(NextLine("", position, line));
  position = 0;
  ASSERT_TRUE(NextLine("last", position, line));
  EXPECT_EQ(line, "last");
}

// SqueezeIniLine removes blanks in values too, but only up to the semicolon. ShiftString puts
// blanks in front for a positive count and drops characters for a negative one; a count beyond the
// length leaves an empty string. DropTrailingBackslash takes one backslash and accepts an empty
// text.
TEST(ServerTextRoutinesTest, TheSmallEditsOfALine) {
  std::string text = " \t key = a b";
  TrimLeadingBlanks(text);
  EXPECT_EQ(text, "key = a b");
  text = "\t SRV NETS = net1 net2 ; a comment";
  SqueezeIniLine(text);
  EXPECT_EQ(text, "SRVNETS=net1net2; a comment");
  text = "abc";
  ShiftString(text, 2);
  EXPECT_EQ(text, "  abc");
  ShiftString(text, -3);
  EXPECT_EQ(text, "bc");
  ShiftString(text, -9);
  EXPECT_EQ(text, "");
  text = "C:\\MUR\\\\";
  DropTrailingBackslash(text);
  EXPECT_EQ(text, "C:\\MUR\\");
  text = "";
  DropTrailingBackslash(text);
  EXPECT_EQ(text, "");
}

// Paths match in either case, and an absent drive or an empty path counts as not found.
TEST_F(ServerDetectionTest, PathExistsFindsFilesAndDirectories) {
  machine.WriteFile("D:\\ZOVLAN\\RTVB\\DATA\\RTVB.A", "a");
  EXPECT_TRUE(PathExists("D:\\ZOVLAN\\RTVB\\DATA\\RTVB.A"));
  EXPECT_TRUE(PathExists("d:\\zovlan\\rtvb\\data"));
  EXPECT_FALSE(PathExists("D:\\ZOVLAN\\RTVB\\DATA\\RTVB.M"));
  EXPECT_FALSE(PathExists("Q:\\ZOVLAN"));
  EXPECT_FALSE(PathExists(""));
}

TEST_F(ServerDetectionTest, ReadWholeFileGivesTheHostsCode) {
  // The length 4 is given because the text holds a zero byte, which would end a plain literal.
  // Neither that byte nor 0x1A may stop the reading.
  machine.WriteFile("D:\\ZOVLAN\\ZOVLAN.INI", std::string("a\0b\x1a", 4));
  std::string out;
  EXPECT_EQ(ReadWholeFile("D:\\ZOVLAN\\ZOVLAN.INI", out), platform::kNoError);
  EXPECT_EQ(out, std::string("a\0b\x1a", 4));
  // A failed read must leave the output as it was, so it is filled here and checked after all
  // three failures.
  out = "kept";
  EXPECT_NE(ReadWholeFile("D:\\ZOVLAN\\MISSING.INI", out), platform::kNoError);
  EXPECT_NE(ReadWholeFile("Q:\\ZOVLAN\\ZOVLAN.INI", out), platform::kNoError);
  EXPECT_NE(ReadWholeFile("", out), platform::kNoError);
  EXPECT_EQ(out, "kept");
}

}  // namespace
