/*
 * Builds a configuration on a simulated machine and checks what the server product makes of it:
 * its section text, default names, texts for being unavailable and the room check for remote IPL.
 * Drives and clock are set on the machine first, then comes ResetState, then MakeConfig, because
 * the configuration is built on that state. Settings go in through the setters of the
 * configuration or straight into fields of the server, and Section() renders them anew at each
 * call. The random source behind the default server name is shared by the whole run and is reset
 * around each test.
 */
#include "products/qd_product.h"

#include <gtest/gtest.h>

#include <string>

#include "core/config_object.h"
#include "core/product_option.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "platform/text.h"
#include "support/product_machine.h"

namespace {

// The configuration of a run with its defaults in place, the server product among its
// products and the random source seeded from a fixed clock.
class QdProductTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    // The seed comes from minutes, seconds and hundredths, so a fixed clock fixes the digits of
    // the default server name: 72,000 + 3,400 + 56 = 75,456.
    machine.Set("host", "clock", "2026-12-27 10:12:34.56");
    ResetState();
    // Makes the next draw seed itself from the clock just set; without it the digits would depend
    // on tests that ran before.
    ResetRandomCharacter();
  }

  void TearDown() override {
    ResetRandomCharacter();
    ProductTest::TearDown();
  }

  void MakeConfig() {
    // Gives both pointers their values, so a test has to call this, directly or through a helper,
    // before it touches config or server.
    config = PublishConfig();
    config->SetDefaultSettings();
    server = config->qdProduct;
  }

  // The identity a run without the user-information dialog gives the server.
  void GiveDefaultIdentity() {
    config->SetQdDomain(QdProduct::DefaultDomainName());
    // A new server has empty names. DefaultServerName draws three random digits, so the name
    // depends on how many draws came before.
    config->SetQdServerName(QdProduct::DefaultServerName());
    config->SetQdAdminUserId(QdProduct::DefaultAdminUserId());
  }

  // The server placed on a drive D: with room for both remote IPL options.
  void PlaceOnARoomyDrive() {
    // The server takes 16,000,000 bytes and the options 10,000,000 and 24,000,000, which
    // 200,000,000 free bytes hold with ease.
    machine.AddDrive('D', "QAPL", true, kTotal, 200000000);
    ResetState();
    MakeConfig();
    // A failed ASSERT leaves this helper alone, not the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(config->SelectQd(true));
    ASSERT_EQ(config->SetQdDrive('D'), 'D');
  }

  std::string Section() { return SectionOf(*server); }

  ConfigObject* config = nullptr;
  QdProduct* server = nullptr;
};

// The keys after QD_AutoStart of a server with the default option flags.
const std::string kDefaultOptionKeys =
    "\nQD_InstallDosLanApi=0"
    "\nQD_InstallGenericAlerter=0"
    "\nQD_InstallLoopBackDriver=0"
    "\nQD_InstallMigration=0";

// The part of the section up to QD_AutoStart with the default flags; the five values that tests
// vary are passed in. "NONE" stands for a missing drive.
std::string Head(const std::string& adapters, const std::string& drive, const std::string& name,
                 const std::string& domain, const std::string& type) {
  return "\n\n; QD (QDSERVER) Section\n"
         "\nQD_Adapters=" + adapters +
         "\nQD_Drive=" + drive +
         "\nQD_Name=" + name +
         "\nQD_Domain=" + domain +
         "\nQD_ServerType=" + type +
         "\nQD_ConfigInitializeRTVB=0"
         "\nQD_InstallGUI=1"
         "\nQD_InstallAPI=0"
         "\nQD_InstallClipboard=0"
         "\nQD_InstallMSGPopup=1"
         "\nQD_InstallKOJ=1"
         "\nQD_InstallInstallProgram=1";
}

TEST_F(QdProductTest, AFreshMachineWritesTheDefaultSectionWithTheGeneratedNames) {
  MakeConfig();
  GiveDefaultIdentity();
  ASSERT_TRUE(config->SelectQd(true));

  // Seed 12 * 6000 + 34 * 100 + 56 gives the digits 9, 8 and 7.
  EXPECT_EQ(Section(), Head("", "C:", "SERVER987", "DOMAIN", "DomainController") +
                           "\nQD_AutoStart=QDSERVER MESSENGER NETLOGON YARB TIMESOURCE " + kDefaultOptionKeys);
}

TEST_F(QdProductTest, AServerWithoutADriveWritesNone) {
  MakeConfig();
  // The server was never selected, yet the section is written in full: the drive reads NONE and
  // both names are empty.
  EXPECT_EQ(Section(), Head("", "NONE", "", "", "DomainController") +
                           "\nQD_AutoStart=QDSERVER MESSENGER NETLOGON YARB TIMESOURCE " + kDefaultOptionKeys);
}

TEST_F(QdProductTest, TheRemoteBootOptionsAddTheirKeys) {
  ASSERT_NO_FATAL_FAILURE(PlaceOnARoomyDrive());
  EXPECT_EQ(config->SetQdInstallMurRemoteIpl(1), 1);
  EXPECT_EQ(config->SetQdInstallDosRemoteIpl(1), 1);
  config->SetRiplMurNet(1);
  config->SetQdRiplDrive('D');
  // The adapters for remote IPL are a list of their own, so QD_Adapters stays empty while
  // RIPL_Adapters gets "net2 net4 ".
  config->SetQdRiplNet2(1);
  config->SetQdRiplNet4(1);
  config->SetQdAutoStartRemoteBoot(1);
  config->SetQdServerName("NORTH");
  config->SetQdDomain("SALES");

  EXPECT_EQ(Section(), Head("", "D:", "NORTH", "SALES", "DomainController") +
                           "\nQD_AutoStart=QDSERVER MESSENGER NETLOGON YARB REMOTEBOOT TIMESOURCE " +
                           kDefaultOptionKeys +
                           "\nQD_InstallMURRemoteIPL=1"
                           "\nQD_InstallDOSRemoteIPL=1"
                           "\nRIPL_RiplDrive=D:"
                           "\nRIPL_UserDrive=C:"
                           "\nRIPL_InstMURNet=1"
                           "\nRIPL_InstDOSNet=0"
                           "\nRIPL_Adapters=net2 net4 ");
}

TEST_F(QdProductTest, OneRemoteBootOptionIsEnoughForTheRemoteBootKeys) {
  ASSERT_NO_FATAL_FAILURE(PlaceOnARoomyDrive());
  ASSERT_EQ(config->SetQdInstallDosRemoteIpl(1), 1);
  std::string section = Section();
  // The option that is off is written too, with 0, once the other one is on.
  EXPECT_NE(section.find("\nQD_InstallMURRemoteIPL=0\nQD_InstallDOSRemoteIPL=1\nRIPL_RiplDrive=C:"),
            std::string::npos);
  EXPECT_TRUE(section.ends_with("\nRIPL_Adapters="));
}

TEST_F(QdProductTest, ARemoteBootDriveKeyHoldsALetterOrNothing) {
  ASSERT_NO_FATAL_FAILURE(PlaceOnARoomyDrive());
  ASSERT_EQ(config->SetQdInstallDosRemoteIpl(1), 1);
  // A lower-case letter is raised; a zero byte, a line end and a digit leave the bare colon, so
  // the value cannot break its line.
  const std::pair<char, const char*> cases[] = {{'d', "D:"}, {'\0', ":"}, {'\n', ":"}, {'1', ":"}};
  for (const auto& [letter, written] : cases) {
    config->SetQdRiplDrive(letter);
    config->SetQdRiplUserDrive(letter);
    std::string expected = std::string("\nRIPL_RiplDrive=") + written + "\nRIPL_UserDrive=" + written + "\n";
    EXPECT_NE(Section().find(expected), std::string::npos) << static_cast<int>(letter);
  }
}

TEST_F(QdProductTest, WithoutARemoteBootOptionNoRemoteBootKeyIsWritten) {
  MakeConfig();
  // These settings have no effect while both install options are 0, since those decide whether the
  // block is written.
  config->SetRiplMurNet(1);
  config->SetQdRiplNet1(1);
  std::string section = Section();
  EXPECT_EQ(section.find("RemoteIPL"), std::string::npos);
  EXPECT_EQ(section.find("RIPL_"), std::string::npos);
}

TEST_F(QdProductTest, TheUpsOnCom2AddsItsTokenAndPort) {
  MakeConfig();
  ASSERT_TRUE(config->SelectQd(true));
  config->SetQdServerName("NORTH");
  config->SetQdDomain("SALES");
  config->SetQdInstallUps(1);
  config->SetQdUpsCom2(1);
  // The UPS token needs this flag as well as SetQdInstallUps, and it goes between YARB and
  // TIMESOURCE.
  config->SetQdAutoStartUps(1);

  EXPECT_EQ(Section(), Head("", "C:", "NORTH", "SALES", "DomainController") +
                           "\nQD_AutoStart=QDSERVER MESSENGER NETLOGON YARB UPS TIMESOURCE " + kDefaultOptionKeys +
                           "\nQD_InstallUPS=1"
                           "\nUPS_ComPort=COM2");
}

TEST_F(QdProductTest, UpsSupportOffWritesNoUpsKeysNorToken) {
  MakeConfig();
  // Asking for the start and a port is not enough: with the install flag at 0 the token and both
  // keys stay out.
  config->SetQdAutoStartUps(1);
  config->SetQdUpsCom2(1);
  std::string section = Section();
  EXPECT_EQ(section.find("UPS"), std::string::npos);
}

TEST_F(QdProductTest, UpsSupportWithNeitherPortWritesAnEmptyPort) {
  MakeConfig();
  config->SetQdInstallUps(1);
  // Set on the fields directly so that neither port is chosen; the key is still written, with
  // nothing behind it.
  server->upsCom1 = 0;
  server->upsCom2 = 0;
  EXPECT_TRUE(Section().ends_with("\nQD_InstallUPS=1\nUPS_ComPort="));
}

struct AdapterCase {
  int net1, net2, net3, net4;
  // Includes the start of the next key, so a surplus token after the expected ones would break the
  // match.
  const char* written;
};

TEST_F(QdProductTest, EachAdapterTokenEndsWithABlank) {
  const AdapterCase cases[] = {
      {0, 0, 0, 0, "\nQD_Adapters=\nQD_Drive="},
      {1, 0, 1, 0, "\nQD_Adapters=net1 net3 \nQD_Drive="},
      {0, 1, 0, 1, "\nQD_Adapters=net2 net4 \nQD_Drive="},
      {1, 1, 1, 1, "\nQD_Adapters=net1 net2 net3 net4 \nQD_Drive="},
  };
  MakeConfig();
  for (const AdapterCase& c : cases) {
    config->SetQdNet1(c.net1);
    config->SetQdNet2(c.net2);
    config->SetQdNet3(c.net3);
    config->SetQdNet4(c.net4);
    EXPECT_NE(Section().find(c.written), std::string::npos) << c.written;
  }
}

struct RoleCase {
  int domainController, backupDomainController;
  const char* type;
  bool timeSource;
};

TEST_F(QdProductTest, TheServerTypeAndTheTimeSourceFollowTheRole) {
  // The backup flag decides the type ahead of the controller flag, while the time source looks at
  // the controller flag alone: 1 and 1 give BackupDC with TIMESOURCE, 0 and 1 give BackupDC
  // without it.
  const RoleCase cases[] = {
      {1, 0, "DomainController", true},
      {1, 1, "BackupDC", true},
      {0, 1, "BackupDC", false},
      {0, 0, "AdditionalServer", false},
  };
  MakeConfig();
  for (const RoleCase& c : cases) {
    config->SetQdDomainController(c.domainController);
    config->SetQdBackupDomainController(c.backupDomainController);
    std::string section = Section();
    EXPECT_NE(section.find(std::string("\nQD_ServerType=") + c.type + "\n"), std::string::npos) << c.type;
    EXPECT_EQ(section.find("TIMESOURCE ") != std::string::npos, c.timeSource) << c.type;
  }
  config->SetQdDomainController(1);
  // Being domain controller is needed but not enough; the start flag can still switch the time
  // source off.
  config->SetQdAutoStartTimeSource(0);
  EXPECT_EQ(Section().find("TIMESOURCE"), std::string::npos);
}

TEST_F(QdProductTest, EveryServiceTokenComesInItsOrder) {
  MakeConfig();
  // The writer fixes the order: tokens from these calls land among the default ones, such as
  // ALERTER between MESSENGER and NETLOGON.
  config->SetQdAutoStartAlerter(1);
  config->SetQdAutoStartNetRun(1);
  config->SetQdAutoStartReplicator(1);
  config->SetQdAutoStartGenAlert(1);
  config->SetQdAutoStartRemoteBoot(1);
  config->SetQdInstallUps(1);
  config->SetQdAutoStartUps(1);
  EXPECT_NE(Section().find("\nQD_AutoStart=QDSERVER MESSENGER ALERTER NETRUN REPLICATOR NETLOGON YARB GENALERT "
                           "REMOTEBOOT UPS TIMESOURCE \n"),
            std::string::npos);
  config->SetQdAutoStartMessenger(0);
  config->SetQdAutoStartNetLogon(0);
  config->SetQdAutoStartYarb(0);
  config->SetQdDomainController(0);
  config->SetQdAutoStartUps(0);
  EXPECT_NE(Section().find("\nQD_AutoStart=QDSERVER ALERTER NETRUN REPLICATOR GENALERT REMOTEBOOT \n"),
            std::string::npos);
}

TEST_F(QdProductTest, TheOptionFlagsAndTheInitialisationValueAreWritten) {
  MakeConfig();
  config->SetQdInstallGui(0);
  config->SetQdInstallMsgPopup(0);
  config->SetQdInstallKoj(0);
  config->SetQdInstallInstallProgram(0);
  // The 5 comes out as 1: the key holds a flag, not the number passed in.
  config->SetQdInstallDosLanApi(5);
  config->SetQdInstallGenericAlerter(1);
  config->SetQdInstallLoopBackDriver(1);
  config->SetQdInstallMigration(1);
  config->SetQdInstallClipboard(1);
  server->rtvbInitialize = 1;
  std::string section = Section();
  EXPECT_NE(section.find("\nQD_ConfigInitializeRTVB=1"
                         "\nQD_InstallGUI=0"
                         "\nQD_InstallAPI=0"
                         "\nQD_InstallClipboard=0"
                         "\nQD_InstallMSGPopup=0"
                         "\nQD_InstallKOJ=0"
                         "\nQD_InstallInstallProgram=0"),
            std::string::npos);
  // ends_with also shows that no remote IPL or UPS key follows while those options are off.
  EXPECT_TRUE(section.ends_with("\nQD_InstallDosLanApi=1"
                                "\nQD_InstallGenericAlerter=1"
                                "\nQD_InstallLoopBackDriver=1"
                                "\nQD_InstallMigration=1"));
}

TEST_F(QdProductTest, ALineEndInANameCannotAddAKey) {
  MakeConfig();
  config->SetQdServerName("NORTH\nQD_Drive=Z:");
  // Each line-end character becomes one blank, so CR and LF leave two blanks before "[X]".
  config->SetQdDomain("SALES\r\n[X]");
  std::string section = Section();
  EXPECT_NE(section.find("\nQD_Name=NORTH QD_Drive=Z:\nQD_Domain=SALES  [X]\n"), std::string::npos);
  // The text may appear within the name but not at the start of a line, where it would count as a
  // key.
  EXPECT_EQ(section.find("\nQD_Drive=Z:"), std::string::npos);
}

TEST_F(QdProductTest, TheDefaultServerNameIsItsTextAndThreeDigits) {
  // With the formula minutes * 6000 + seconds * 100 + hundredths, the first two clocks give the
  // smallest and largest seeds, 0 and 359,999.
  for (const char* clock : {"2026-12-27 10:00:00.00", "2026-12-27 10:59:59.99", "2026-12-27 10:07:01.02"}) {
    machine.Set("host", "clock", clock);
    ResetRandomCharacter();
    std::string name = QdProduct::DefaultServerName();
    std::string prefix = LoadResString(QdProduct::kTextDefaultServerName);
    ASSERT_FALSE(prefix.empty());
    ASSERT_EQ(name.size(), prefix.size() + 3) << clock;
    EXPECT_EQ(name.substr(0, prefix.size()), prefix);
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
      EXPECT_TRUE(name[i] >= '0' && name[i] <= '9') << name;
    }
  }
  // With seed 0 the generator stays unseeded and starts from 13849: 9, then 2, then 3.
  machine.Set("host", "clock", "2026-12-27 10:00:00.00");
  ResetRandomCharacter();
  EXPECT_EQ(QdProduct::DefaultServerName(), LoadResString(QdProduct::kTextDefaultServerName) + "923");
}

TEST_F(QdProductTest, TheOtherDefaultsAreTheirTexts) {
  EXPECT_EQ(QdProduct::DefaultDomainName(), "DOMAIN");
  EXPECT_EQ(QdProduct::DefaultAdminUserId(), "ADMIN");
  // The fixed words above pin the wording, these two pin the source; comparing with the library
  // alone would pass if both were empty.
  EXPECT_EQ(QdProduct::DefaultDomainName(), LoadResString(QdProduct::kTextDefaultDomainName));
  EXPECT_EQ(QdProduct::DefaultAdminUserId(), LoadResString(QdProduct::kTextDefaultAdminUserId));
}

TEST_F(QdProductTest, ANewServerHasTheDefaultPasswordOfTheResourceLibraryAndEmptyNames) {
  MakeConfig();
  std::string password = LoadResString(QdProduct::kTextDefaultAdminPassword);
  ASSERT_FALSE(password.empty());
  EXPECT_EQ(config->GetQdAdminPassword(), password);
  EXPECT_TRUE(config->GetQdServerName().empty());
  EXPECT_TRUE(config->GetQdDomain().empty());
  EXPECT_TRUE(config->GetQdAdminUserId().empty());
  EXPECT_FALSE(server->dosRemoteIplOption->IsReserved());
  EXPECT_FALSE(server->murRemoteIplOption->IsReserved());
  EXPECT_EQ(server->dosRemoteIplOption->GetBytes(), 10000000u);
  EXPECT_EQ(server->murRemoteIplOption->GetBytes(), 24000000u);
  EXPECT_EQ(server->dosRemoteIplOption->GetName(), LoadResString(QdProduct::kTextDosRemoteIpl));
  EXPECT_EQ(server->murRemoteIplOption->GetName(), LoadResString(QdProduct::kTextMurRemoteIpl));
}

TEST_F(QdProductTest, TheDefaultPasswordReachesNeitherTheTraceLogNorOutputNorAnyMessage) {
  // Opened before the configuration is built so that the lines of its constructor are in the log;
  // the check on "Leaving ConfigObject::ConfigObject()" below relies on it.
  ASSERT_EQ(traceLog().Open(), 0);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  MakeConfig();
  GiveDefaultIdentity();
  config->SelectQd(true);
  server->ReadExistingConfiguration();
  server->riplDrive = 'C';
  server->riplUserDrive = 'C';
  // This check and the reported reason after it run the paths that build messages, so the search
  // over messages has something to look at.
  server->CheckRemoteIplSpace(true);
  server->MarkUnavailableById(kReasonExcluded, QdProduct::kMsgPeerBesideServer, true);
  std::string section = Section();
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  ResetTraceLog();

  std::string password = LoadResString(QdProduct::kTextDefaultAdminPassword);
  // The password must really be held by the configuration, or its absence elsewhere would mean
  // nothing.
  ASSERT_EQ(config->GetQdAdminPassword(), password);
  std::string log = machine.ReadFile("C:\\dump.out");
  ASSERT_NE(log.find("Leaving ConfigObject::ConfigObject()"), std::string::npos);
  EXPECT_EQ(log.find(password), std::string::npos);
  EXPECT_EQ(out.find(password), std::string::npos);
  EXPECT_EQ(err.find(password), std::string::npos);
  EXPECT_EQ(section.find(password), std::string::npos);
  ASSERT_FALSE(messages.empty());
  for (const std::string& message : messages) EXPECT_EQ(message.find(password), std::string::npos);
}

TEST_F(QdProductTest, PeerServicesBesideTheServerNameTheirReasonsAndTheServer) {
  MakeConfig();
  server->MarkUnavailableById(kReasonExcluded, QdProduct::kMsgPeerBesideServer, false);
  // Text 32175 has three placeholders; the two reasons and the server name are loaded from texts
  // of their own.
  std::string expected = LoadAndSubstitute(32175, {{"%REASON_PEER1", LoadResString(847)},
                                                    {"%REASON_PEER2", LoadResString(848)},
                                                    {"%Product", LoadResString(32220)}});
  EXPECT_EQ(server->GetUnavailableText(), expected);
  EXPECT_EQ(server->GetUnavailableText().find('%'), std::string::npos);
  EXPECT_NE(server->GetUnavailableText().find(LoadResString(847)), std::string::npos);
  EXPECT_EQ(server->GetReasonBits(), static_cast<unsigned>(kReasonExcluded));
  EXPECT_TRUE(messages.empty());
}

TEST_F(QdProductTest, OtherUnavailableMessagesAreLoadedAsForEveryNotifyingProduct) {
  MakeConfig();
  server->MarkUnavailableById(kReasonLevelConflict, kMsgInstalledLevelNewer, true);
  // Here %Product is the one placeholder replaced, and true as the last argument shows the text
  // once.
  std::string expected = platform::ReplaceAll(LoadResString(kMsgInstalledLevelNewer), "%Product",
                                              LoadResString(QdProduct::kTextDisplayName));
  EXPECT_EQ(server->GetUnavailableText(), expected);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], expected);
}

// Remote IPL room: the directory drive by its available bytes, the user drive by its free
// bytes as last read.
class RemoteIplSpaceTest : public QdProductTest {
 protected:
  // The remote IPL directory on C:, its user directories on D:.
  void Machine(std::uint64_t freeC, std::uint64_t freeD) {
    machine.AddDrive('C', "QAPL", true, kTotal, freeC);
    machine.AddDrive('D', "QAPL", true, kTotal, freeD);
    ResetState();
    MakeConfig();
    server->riplDrive = 'C';
    server->riplUserDrive = 'D';
  }

  std::string DirectoryMessage(char letter, std::int64_t available) {
    // Integer division drops the rest, so 30,000,000 bytes read as 28 MB.
    return LoadAndSubstitute(32178, {{"%Directory", std::string(1, letter) + ":\\ZOVLAN\\RPL"},
                                     {"%Megs", std::to_string(available / 1048576)}}) +
           "\n\n" + LoadResString(32179) + "\n\n" + LoadResString(32180);
  }
  std::string UserMessage(char letter, std::int64_t available) {
    return LoadAndSubstitute(32178, {{"%Directory", std::string(1, letter) + ":\\ZOVLAN\\RPLUSER"},
                                     {"%Megs", std::to_string(available / 1048576)}}) +
           "\n\n" + LoadResString(32181);
  }
};

TEST_F(RemoteIplSpaceTest, BothDrivesWithRoomPass) {
  // Both limits are met: 70 MB is 73,400,320 bytes for the directory drive and 40 MB is 41,943,040
  // for the user drive.
  Machine(100000000, 50000000);
  EXPECT_TRUE(server->CheckRemoteIplSpace(true));
  EXPECT_TRUE(messages.empty());
}

TEST_F(RemoteIplSpaceTest, BothDrivesShortShowTwoMessages) {
  Machine(60000000, 30000000);
  EXPECT_FALSE(server->CheckRemoteIplSpace(true));
  // The user drive is checked even after the directory drive has failed, so both shortages are
  // reported in one go.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], DirectoryMessage('C', Drive('C')->GetAvailableBytes()));
  // The message quotes the available bytes although the check itself goes by the free bytes.
  EXPECT_EQ(messages[1], UserMessage('D', Drive('D')->GetAvailableBytes()));
  // 60,000,000 bytes are 57 whole MB.
  EXPECT_NE(messages[0].find("C:\\ZOVLAN\\RPL needs more room than its drive has: 57 MB"), std::string::npos);
}

TEST_F(RemoteIplSpaceTest, WithoutReportNothingIsShown) {
  Machine(60000000, 30000000);
  EXPECT_FALSE(server->CheckRemoteIplSpace(false));
  EXPECT_TRUE(messages.empty());
}

TEST_F(RemoteIplSpaceTest, TheDirectoryDriveCountsItsReservations) {
  // 90,000,000 free, but the server's 16,000,000 and the base reserve leave less than 70 MB.
  Machine(90000000, 50000000);
  EXPECT_TRUE(server->CheckRemoteIplSpace(false));
  ASSERT_TRUE(config->SelectQd(true));
  ASSERT_EQ(config->GetQdDrive(), 'C');
  // 90,000,000 - 16,000,000 leaves 74,000,000, just above the 73,400,320 needed; the base reserve
  // takes it below.
  EXPECT_FALSE(server->CheckRemoteIplSpace(true));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], DirectoryMessage('C', Drive('C')->GetAvailableBytes()));
}

TEST_F(RemoteIplSpaceTest, TheUserDriveCountsOnlyItsFreeBytes) {
  // 45,000,000 free bytes lie above 41,943,040, but 16,000,000 of them are reserved for the server
  // once it moves to D:.
  Machine(100000000, 45000000);
  ASSERT_TRUE(config->SelectQd(true));
  config->SetQdDrive('D');
  ASSERT_EQ(config->GetQdDrive(), 'D');
  ASSERT_LT(Drive('D')->GetAvailableBytes(), 41943040);
  EXPECT_TRUE(server->CheckRemoteIplSpace(true));
  EXPECT_TRUE(messages.empty());
}

TEST_F(RemoteIplSpaceTest, ADriveThatIsNotListedFailsWithoutAMessage) {
  Machine(100000000, 50000000);
  // Both listed drives have enough room, so each failure comes from the missing letter: first the
  // directory drive, then the user drive, then a zero letter for the directory.
  for (auto [ripl, user] : {std::pair{'Q', 'C'}, std::pair{'C', 'Q'}, std::pair{'\0', 'C'}}) {
    server->riplDrive = ripl;
    server->riplUserDrive = user;
    EXPECT_FALSE(server->CheckRemoteIplSpace(true));
  }
  EXPECT_TRUE(messages.empty());
}

}  // namespace
