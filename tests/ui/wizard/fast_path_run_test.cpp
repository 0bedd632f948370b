// Whole runs of the built program with "/FASTPATH" on copies of the sample machine and of
// a fresh one without the transport: the wizard's pages worked by a script, checked in the
// trace log, the transcript and VELMORAD.CFG.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/sample_run.h"

namespace {

using sample_run::Block;

using sample_run::InOrder;

// Scripts work the pages by dialog and control numbers: "press 1" is Next or OK and "press 2" is
// Back or Cancel. The helpers that change the machine work on the copy in the test's folder, so
// they must be called before the run.
class FastPathRunTest : public SampleRunTest {
 protected:
  // The switch is in small letters here and in capitals in the sample's own run, so both spellings
  // are covered.
  int Run(const std::string& script) { return RunProgram(script, "/fastpath"); }
  std::string TraceLog() { return Drive("c/dump.out"); }
  // The templates of the modal windows shown, in order.
  std::vector<std::string> Pages() {
    // A dialog is noted when it opens. Returning from a dialog opened on top of a page adds no
    // second entry for that page.
    std::vector<std::string> pages;
    for (const std::string& line : sample_run::LinesOf(Transcript())) {
      // "dialog " has seven characters, and the number runs to the next space. If no space
      // follows, the length becomes very large and substr stops at the end of the line.
      if (line.rfind("dialog ", 0) == 0) pages.push_back(line.substr(7, line.find(' ', 7) - 7));
    }
    return pages;
  }
  std::string Said() { return Output() + Transcript(); }
  // The machine without the installed transport.
  void RemoveTransport() { std::filesystem::remove_all(folder / "examples" / "c" / "ZOVCOM"); }
  // The detection tool finds no adapter.
  void DetectNothing() {
    // Writes a script in place of the tool that prints its heading and no adapter line.
    std::ofstream(folder / "examples" / "d" / "ZOVINST" / "TORKSCAN.EXE", std::ios::binary)
        << "#!/bin/bash\necho \"TORKSCAN adapter detection\"\n";
  }
};

// The end of every run: the adapter page, the summary and the final message.
constexpr const char* kFinish =
    "dialog 2900\npress 1\n"
    "dialog 3200\npress 1\n"
    "answer ok \"The network configuration is complete.\"\n";

// Peer services' identity, typed as a person would.
constexpr const char* kIdentity =
    "dialog 1400\npress 1\n"
    "dialog 1600\nset 1608 \"\"\ntype 1608 filesrv1\npress 1\n"
    "dialog 1700\nset 1702 \"\"\ntype 1702 office\npress 1\n"
    "dialog 2000\nset 2001 \"\"\ntype 2001 boss\ntype 2002 secret\ntype 2010 secret\npress 1\n"
    "dialog 25100\npress 1\n";

// What kIdentity types in small letters is expected in capitals: filesrv1 becomes FILESRV1 and
// office becomes OFFICE. The identity script empties each field before typing, since a value
// already in it would otherwise mix with the typed one.
constexpr const char* kPeerSection =
    "MURPeer_Drive=C:\n"
    "MURPeer_Name=FILESRV1\n"
    "MURPeer_Domain=OFFICE\n";

// The counterpart to the runs below: without the switch the trace names the other path, and none
// of the wizard's pages is shown.
TEST_F(FastPathRunTest, WithoutTheSwitchTheConfigurationDialogsComeAsBefore) {
  ASSERT_EQ(RunProgram(), 0) << Said();
  EXPECT_NE(TraceLog().find("\nAdvance Path\n"), std::string::npos) << TraceLog();
  EXPECT_EQ(TraceLog().find("Fast Path"), std::string::npos) << TraceLog();
  EXPECT_EQ(Pages(), (std::vector<std::string>{"8100", "4800", "8200"})) << Transcript();
}

// The sample's own script of the wizard, as examples/run.sh /FASTPATH runs it.
TEST_F(FastPathRunTest, TheSampleRunWithTheSwitchFinishesWithItsOwnScript) {
  ASSERT_EQ(RunProgram(Drive("fastpath.txt"), "/FASTPATH"), 0) << Said();
  // The order matters here, not just the presence: the arguments are logged first, then the path
  // taken, then the line on leaving the program.
  EXPECT_TRUE(InOrder(TraceLog(), {"1 : CmdLineArgs: /FASTPATH  argv: /FASTPATH", "Fast Path",
                                   "--------------------", "Leaving VELMORAD.EXE"}));
  EXPECT_EQ(TraceLog().find("Advance Path"), std::string::npos);
  const std::string configuration = Configuration();
  // The surrounding line breaks make this a match of the whole line, so an additional product
  // would fail it.
  EXPECT_NE(configuration.find("\nProducts=PPPSERVER TCPIP FILESYNC FIRSTFAILURE PEERSERVICES \n"), std::string::npos)
      << configuration;
  EXPECT_NE(configuration.find("\nMURPeer_Name=VQSERVER\nMURPeer_Domain=DOMAIN\n"), std::string::npos)
      << configuration;
  EXPECT_NE(configuration.find("\nPPP_ComPort=COM2\n"), std::string::npos) << configuration;
  // The installed copy must be the same as the generated configuration.
  EXPECT_EQ(Drive("c/MUR/INSTALL/VELMORAD.CFG"), configuration);
  // The sample's password never in the clear.
  for (const char* password : {"sample1", "SAMPLE1"}) {
    // Both the typed form and the form in capitals are looked for, in the output, the trace and
    // the identity file.
    EXPECT_EQ(Said().find(password), std::string::npos) << password;
    EXPECT_EQ(TraceLog().find(password), std::string::npos) << password;
    EXPECT_EQ(Drive("c/MUR/INSTALL/enc").find(password), std::string::npos) << password;
  }
}

// The drives dialog of the last page, opened from the sample's own script: the first row's
// product moved to D: and kept with OK.
TEST_F(FastPathRunTest, TheDrivesDialogOfTheLastPageMovesAProductAndTheRunFinishes) {
  // The script is extended, not rewritten: the new steps go in right after the line that waits for
  // the summary. They open the drives dialog, choose D and close it, so that the sample's
  // remaining steps meet the summary page again.
  std::string script = Drive("fastpath.txt");
  const std::string summary = "dialog 3200\n";
  const std::size_t at = script.find(summary);
  // If the sample's script no longer waits for the summary there is no place to insert, and the
  // test stops here.
  ASSERT_NE(at, std::string::npos) << script;
  script.insert(at + summary.size(), "press 3205\ndialog 3300\nselect 3348 \"D\"\npress 1\n");
  ASSERT_EQ(RunProgram(script, "/FASTPATH"), 0) << Said();
  // 3300 comes last because the summary is only uncovered again, not opened anew.
  EXPECT_EQ(Pages(), (std::vector<std::string>{"13000", "1400", "1600", "1700", "2000", "25100", "2600", "2400",
                                               "2500", "2900", "3200", "3300"}));
  // The first row of the dialog belongs to remote access, so its drive is the one that changes.
  EXPECT_NE(Configuration().find("\nPPP_Drive=D:\n"), std::string::npos) << Configuration();
}

// Box 13007 alone selects TCP/IP without a page of its own, so the adapter page follows the first
// page directly.
TEST_F(FastPathRunTest, TheInternetAnswerChoosesTcpipWithoutAskingAndGoesToTheAdapter) {
  ASSERT_EQ(Run(std::string("dialog 13000\ncheck 13007 on\npress 1\n") + kFinish), 0) << Said();
  EXPECT_EQ(Pages(), (std::vector<std::string>{"13000", "2900", "3200"}));
  EXPECT_TRUE(InOrder(TraceLog(), {"DumpData of ComputerObj", "Fast Path", "--------------------",
                                   "Leaving VELMORAD.EXE"}));
  EXPECT_EQ(TraceLog().find("Advance Path"), std::string::npos);
  const std::string configuration = Configuration();
  EXPECT_NE(configuration.find("\nProducts=TCPIP FIRSTFAILURE \n"), std::string::npos) << configuration;
  // The prefix covers every key of the peer services section, so the section must be absent as a
  // whole.
  EXPECT_EQ(configuration.find("MURPeer_"), std::string::npos) << configuration;
  EXPECT_EQ(Drive("c/MUR/INSTALL/VELMORAD.CFG"), configuration);
}

// Box 13008 brings in peer services and TCP/IP along with NetWare. TCP/IP is set up on its method
// and address pages here, which the internet and remote answers do not show.
TEST_F(FastPathRunTest, TheNetWareAnswerSetsUpPeerServicesNetWareAndTcpipOnTheirPages) {
  const std::string script = std::string("dialog 13000\ncheck 13008 on\npress 1\n") + kIdentity +
                             "dialog 5200\npress 1\n"
                             "dialog 13200\ntype 13209 SALES.EXAMPLE\ntype 13205 NWSERVER\npress 1\n"
                             "dialog 2600\npress 1\n"
                             "dialog 15700\npress 1\n"
                             "dialog 2800\ntype 2804 192.168.1.10\ntype 2808 255.255.255.0\n"
                             "type 2812 192.168.1.1\ntype 2806 filesrv1\npress 1\n" +
                             kFinish;
  ASSERT_EQ(Run(script), 0) << Said();
  EXPECT_EQ(Pages(), (std::vector<std::string>{"13000", "1400", "1600", "1700", "2000", "25100", "5200", "13200",
                                               "2600", "15700", "2800", "2900", "3200"}));
  const std::string configuration = Configuration();
  EXPECT_NE(configuration.find("\nProducts=TCPIP NWCLIENT FIRSTFAILURE PEERSERVICES \n"), std::string::npos)
      << configuration;
  // The context typed on the settings page is written in quotation marks and the server name
  // without them.
  EXPECT_EQ(Block(configuration, "NW_Drive="),
            "NW_Drive=C:\nNW_PrefSrv=NWSERVER\nNW_Version=4\nNW_Context=\"SALES.EXAMPLE\"\n");
  // The host name keeps its small letters, although the same text typed as the peer server name is
  // stored in capitals. The two fields left empty still get their keys, with nothing after the
  // equals sign.
  EXPECT_EQ(Block(configuration, "TCPIP_IPAddress="),
            "TCPIP_IPAddress=192.168.1.10\nTCPIP_SubNetMask=255.255.255.0\nTCPIP_Router=192.168.1.1\n"
            "TCPIP_Hostname=filesrv1\nTCPIP_DomName=\nTCPIP_NameServer=\n");
  EXPECT_NE(configuration.find(kPeerSection), std::string::npos) << configuration;
  EXPECT_NE(configuration.find("\nYARB_WorkstationID=00000001\n"), std::string::npos) << configuration;
  // The adapter carries what the chosen products need, NetBIOS for peer services on
  // logical adapter 0.
  EXPECT_TRUE(InOrder(configuration, {"      NIF = LANDD.NIF", "      NIF = NETBEUI.NIF", "      NIF = TCPIP.NIF",
                                      "      NIF = ODI2NDI.NIF", "      ADAPTER0 = netbeui$,0",
                                      "      NIF = ETHLAN.NIF"}));
  EXPECT_NE(configuration.find("\nMURPeer_Adapters=net1 \n"), std::string::npos) << configuration;
  // The administrator typed on the user ID page; the password never in the clear.
  const std::string identity = Drive("c/MUR/INSTALL/enc");
  // Five characters are the four letters of the name and the line break, so a longer name
  // beginning with BOSS would not pass.
  EXPECT_EQ(identity.substr(0, 5), "BOSS\n") << identity;
  EXPECT_EQ(identity.find("SECRET"), std::string::npos);
  EXPECT_EQ(Said().find("SECRET"), std::string::npos);
  EXPECT_EQ(TraceLog().find("SECRET"), std::string::npos);
}

// Box 13009 shows the TCP/IP page but not its method and address pages, then the two remote access
// pages. File synchronisation is placed without being asked about: FILESYNC is in the products
// although dialog 13100 never opens.
TEST_F(FastPathRunTest, TheRemoteAnswerAsksForTcpipAndRemoteAccess) {
  const std::string script = std::string("dialog 13000\ncheck 13009 on\npress 1\n") + kIdentity +
                             "dialog 2600\npress 1\n"
                             "dialog 2400\npress 1\n"
                             "dialog 2500\nselect 2504 \"COM1\"\nselect 2528 0\npress 1\n" + kFinish;
  ASSERT_EQ(Run(script), 0) << Said();
  EXPECT_EQ(Pages(), (std::vector<std::string>{"13000", "1400", "1600", "1700", "2000", "25100", "2600", "2400",
                                               "2500", "2900", "3200"}));
  const std::string configuration = Configuration();
  // FILESYNC and PEERSERVICES are there because the bundle chose them, not because a step of the
  // script did.
  EXPECT_NE(configuration.find("\nProducts=PPPSERVER TCPIP FILESYNC FIRSTFAILURE PEERSERVICES \n"), std::string::npos)
      << configuration;
  EXPECT_NE(configuration.find("\nPPP_ComPort=COM1\n"), std::string::npos) << configuration;
  EXPECT_NE(configuration.find(kPeerSection), std::string::npos) << configuration;
}

// With box 13006 the pages themselves decide. Box 5205 takes NetWare in, which also brings its
// settings page 13200. Boxes 13106 and 2604 take file synchronisation and TCP/IP out again, so
// neither is in the products line and the TCP/IP method and address pages do not come.
TEST_F(FastPathRunTest, AskingForEveryProductShowsEveryProductPage) {
  const std::string script = std::string("dialog 13000\ncheck 13006 on\npress 1\n") + kIdentity +
                             "dialog 5200\ncheck 5205 on\npress 1\n"
                             "dialog 13200\npress 1\n"
                             "dialog 13100\ncheck 13106 on\npress 1\n"
                             "dialog 6600\npress 1\n"
                             "dialog 2600\ncheck 2604 on\npress 1\n"
                             "dialog 2400\npress 1\n"
                             "dialog 2500\npress 1\n" + kFinish;
  ASSERT_EQ(Run(script), 0) << Said();
  EXPECT_EQ(Pages(), (std::vector<std::string>{"13000", "1400", "1600", "1700", "2000", "25100", "5200", "13200",
                                               "13100", "6600", "2600", "2400", "2500", "2900", "3200"}));
  EXPECT_NE(Configuration().find("\nProducts=PPPSERVER SYSMONITOR NWCLIENT FIRSTFAILURE PEERSERVICES MGMTSERVICES \n"), std::string::npos)
      << Configuration();
}

// Leaving at the first page is a normal end: the exit code is 0 and the trace is closed as usual,
// but no configuration is written.
TEST_F(FastPathRunTest, BackOnTheFirstPageEndsTheRunWithoutAConfiguration) {
  ASSERT_EQ(Run("dialog 13000\npress 2\n"), 0) << Said();
  EXPECT_TRUE(InOrder(TraceLog(), {"Fast Path", "--------------------", "Leaving VELMORAD.EXE"}));
  EXPECT_FALSE(std::filesystem::exists(folder / "examples" / "d" / "ZOVINST" / "TABLES" / "VELMORAD.CFG"));
}

// Goes to the summary, all the way back and forward again. On the second way nothing but the
// password is entered, so the bundle box, the names and COM1 in the configuration must have been
// kept by the pages.
TEST_F(FastPathRunTest, BackOnEveryPageReturnsToThePageBeforeWithWhatWasEntered) {
  // Ends while waiting for the summary, with no button pressed, because the way back begins with
  // the press on that page.
  const std::string forward = std::string("dialog 13000\ncheck 13009 on\npress 1\n") + kIdentity +
                              "dialog 2600\npress 1\n"
                              "dialog 2400\npress 1\n"
                              "dialog 2500\nselect 2504 \"COM1\"\npress 1\n"
                              "dialog 2900\npress 1\n"
                              "dialog 3200\n";
  // Back from the summary to the first page, the information page passed over; then Next
  // through every page again with nothing typed but the password, which is never shown.
  const std::string back =
      "press 2\ndialog 2900\npress 2\ndialog 2500\npress 2\ndialog 2400\npress 2\ndialog 2600\npress 2\n"
      "dialog 2000\npress 2\ndialog 1700\npress 2\ndialog 1600\npress 2\ndialog 1400\npress 2\n"
      "dialog 13000\npress 1\n"
      "dialog 1400\npress 1\ndialog 1600\npress 1\ndialog 1700\npress 1\n"
      "dialog 2000\ntype 2002 secret\ntype 2010 secret\npress 1\n"
      "dialog 25100\npress 1\ndialog 2600\npress 1\ndialog 2400\npress 1\ndialog 2500\npress 1\n";
  // The second way forward stops after the remote access settings; kFinish then takes over at the
  // adapter page.
  ASSERT_EQ(Run(forward + back + kFinish), 0) << Said();
  const std::string configuration = Configuration();
  EXPECT_NE(configuration.find(kPeerSection), std::string::npos) << configuration;
  EXPECT_NE(configuration.find("\nPPP_ComPort=COM1\n"), std::string::npos) << configuration;
  EXPECT_NE(configuration.find("\nProducts=PPPSERVER TCPIP FILESYNC FIRSTFAILURE PEERSERVICES \n"), std::string::npos)
      << configuration;
}

// The NetBIOS resources are tuned after the summary only for peer services: the sample's
// NetBEUI binding (130 sessions as installed) is bound in both runs.
struct TuningCase {
  const char* name;
  // The control's number as text, put into the script's check line.
  const char* answer;  // the bundle box of the first page
  bool peerServices;
  // Given without line breaks; the test adds them on both sides to match the whole line.
  const char* tuned;   // the KZTune line of VELMORAD.CFG
};

// Gives failure messages the case's name. The test names themselves come from the function passed
// when the table is instantiated.
void PrintTo(const TuningCase& c, std::ostream* out) { *out << c.name; }

class FastPathTuningTest : public FastPathRunTest, public ::testing::WithParamInterface<TuningCase> {};

// Both runs carry the same NetBEUI binding, so the difference can only come from the choice of
// products. With peer services the line is KZTune=1 and the 130 sessions are replaced; without
// them it is KZTune=0 and SESSIONS=130 stays.
TEST_P(FastPathTuningTest, TheNetbiosResourcesAreTunedOnlyWhenPeerServicesArePlaced) {
  const TuningCase& c = GetParam();
  std::string script = std::string("dialog 13000\ncheck ") + c.answer + " on\npress 1\n";
  // These pages come only with the remote bundle; in the internet run the script would wait for
  // dialogs that never open.
  if (c.peerServices) {
    script += std::string(kIdentity) + "dialog 2600\npress 1\ndialog 2400\npress 1\ndialog 2500\npress 1\n";
  }
  ASSERT_EQ(Run(script + kFinish), 0) << Said();
  const std::string configuration = Configuration();
  EXPECT_EQ(configuration.find("MURPeer_Drive=") != std::string::npos, c.peerServices) << configuration;
  EXPECT_NE(configuration.find(std::string("\n") + c.tuned + "\n"), std::string::npos) << configuration;
  // Without this section the session count would be missing for the wrong reason and the check
  // below would pass with nothing to look at.
  ASSERT_TRUE(InOrder(configuration, {"      NIF = NETBEUI.NIF"})) << configuration;
  // Compares two truth values: the old count must be gone exactly when peer services are placed.
  EXPECT_EQ(configuration.find("      SESSIONS=130\n") == std::string::npos, c.peerServices) << configuration;
}

INSTANTIATE_TEST_SUITE_P(Table, FastPathTuningTest,
                         ::testing::Values(TuningCase{"PeerServicesPlaced", "13009", true, "KZTune=1"},
                                           TuningCase{"PeerServicesNotChosen", "13007", false, "KZTune=0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the wizard's TCP/IP method and remote-access settings pages store, as VELMORAD.CFG
// writes it.
struct WizardSettingCase {
  const char* name;
  const char* answer;    // the bundle box of the first page
  // Each step ends in a line break, because the press that leaves the page is added directly
  // behind it.
  const char* steps;     // on the page that decides the setting
  // Block looks the section up by this key, so it must be the first key of the expected text as
  // well.
  const char* section;   // the first key of the section compared
  const char* expected;  // that section of VELMORAD.CFG
};

void PrintTo(const WizardSettingCase& c, std::ostream* out) { *out << c.name; }

class FastPathSettingTest : public FastPathRunTest, public ::testing::WithParamInterface<WizardSettingCase> {};

// The steps are placed on the one page that decides the setting; the other pages are left with
// what they show. The whole section is compared, so a setting changed by accident fails the test
// too.
TEST_P(FastPathSettingTest, TheWizardsChoiceReachesTheConfiguration) {
  const WizardSettingCase& c = GetParam();
  std::string script = std::string("dialog 13000\ncheck ") + c.answer + " on\npress 1\n" + kIdentity;
  // Made into a string to compare the text; two character pointers would compare addresses. In
  // this branch the address page is left without typing anything, and the answer to the message
  // that follows is part of the script.
  if (std::string(c.answer) == "13008") {
    // The NetWare bundle asks for the TCP/IP method and address.
    script += std::string("dialog 5200\npress 1\ndialog 13200\npress 1\ndialog 2600\npress 1\n") +
              "dialog 15700\n" + c.steps + "press 1\ndialog 2800\npress 1\nanswer ok\n";
  } else {
    // The remote bundle asks for the remote-access settings.
    script += std::string("dialog 2600\npress 1\ndialog 2400\npress 1\ndialog 2500\n") + c.steps + "press 1\n";
  }
  ASSERT_EQ(Run(script + kFinish), 0) << Said();
  EXPECT_EQ(Block(Configuration(), c.section), c.expected) << Configuration();
}

// The list positions count from 0: row 1 of 2508 is the second modem, HALDISDN. For 2528 it is row
// 0 that gives PPP_Ethernet=1, and row 1 gives 0. None of the steps touches the port, so COM2 is
// expected throughout.
INSTANTIATE_TEST_SUITE_P(
    Table, FastPathSettingTest,
    ::testing::Values(
        WizardSettingCase{"Dhcp", "13008", "check 15703 on\n",
                          "TCPIP_Drive=", "TCPIP_Drive=C:\nTCP_DHCP_DDNS_Server=0\nTCP_NFS=0\nTCP_VPN=0\n"
                                          "TCPIP_DDNS=0\nTCPIP_DHCP=1\n"},
        WizardSettingCase{"DhcpAndDynamicDns", "13008", "check 15703 on\ncheck 15708 on\n",
                          "TCPIP_Drive=", "TCPIP_Drive=C:\nTCP_DHCP_DDNS_Server=0\nTCP_NFS=0\nTCP_VPN=0\n"
                                          "TCPIP_DDNS=1\nTCPIP_DHCP=1\n"},
        WizardSettingCase{"EthernetFrameAndTheSecondModem", "13009", "select 2528 0\nselect 2508 1\n", "PPP_Drive=",
                          "PPP_Drive=C:\nPPP_Ethernet=1\nPPP_ComPort=COM2\nPPP_Modem=HALDISDN\n"},
        WizardSettingCase{"OtherFrameAndTheThirdModem", "13009", "select 2528 1\nselect 2508 2\n", "PPP_Drive=",
                          "PPP_Drive=C:\nPPP_Ethernet=0\nPPP_ComPort=COM2\nPPP_Modem=MIREL336\n"},
        WizardSettingCase{"EthernetFrameAndTheFirstModem", "13009", "select 2528 0\nselect 2508 0\n", "PPP_Drive=",
                          "PPP_Drive=C:\nPPP_Ethernet=1\nPPP_ComPort=COM2\nPPP_Modem=CORV56K\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no transport installed the wizard also has to ask about the adapter's parameters. Box 4402
// leads to the parameter list, where row 0 is opened and set to 5. Of the two presses in a row the
// first closes the value dialog and the second the list. The 5 appears as INTERRUPT=5, while
// IOADDRESS keeps a value the script never enters.
TEST_F(FastPathRunTest, AFreshMachineGetsTheTransportWithTheAdapterAndItsMeasuredParameter) {
  RemoveTransport();
  const std::string script =
      "dialog 13000\ncheck 13007 on\npress 1\n"
      "dialog 2900\npress 1\n"
      "dialog 4400\ncheck 4402 on\npress 1\n"
      "dialog 3100\nopen 3108 0\ndialog 5000\nset 5006 5\npress 1\npress 1\n"
      "dialog 3200\npress 1\n"
      "answer ok \"The network configuration is complete.\"\n";
  ASSERT_EQ(Run(script), 0) << Said();
  const std::string configuration = Configuration();
  // TRANSPORT is added to the products here; the runs on the machine that already has it do not
  // list it.
  EXPECT_NE(configuration.find("\nProducts=TCPIP TRANSPORT FIRSTFAILURE \n"), std::string::npos) << configuration;
  // Takes everything from the section's heading to the end of the file, so the comparison also
  // shows that nothing follows the closing brace.
  const std::string transport = configuration.substr(configuration.find("\n\n; KELT Section"));
  EXPECT_EQ(transport,
            "\n\n; KELT Section\n\nKZTune=0\nReWriteProtocol=1\n\nKELT = {\n\n"
            "   PROTOCOL_SECTION = (\n      NIF = TCPIP.NIF\n      SECTION_NAME = TCPIP_nif\n"
            "      DriverName=TCPIP$\n      Bindings=ETHLAN_nif\n   )\n\n"
            "   NETBIOS_SECTION = (\n      SECTION_NAME = NETBIOS\n      DRIVER_NAME = NETBIOS$\n   )\n\n"
            "   ADAPTER_SECTION =  (\n      NIF = ETHLAN.NIF\n      SECTION_NAME = ETHLAN_nif\n"
            "      ADAPTERCARDTYPE = Ethernet\n      DriverName=ETHLAN$\n      IOADDRESS=0x300\n"
            "      INTERRUPT=5\n   )\n}");
  // The log of tools called shows that the detection tool was run for the adapter's own NIF file.
  EXPECT_NE(Drive("tools.log").find("TORKSCAN.EXE -l ETHLAN.NIF\n"), std::string::npos);
}

// The order of the script is the point: dialog 4100 has to come before the adapter page. The
// adapter is picked by its text, and its file FASTETH.NIF must then appear in the adapter section
// and in the TCP/IP binding. Box 4402 is left alone, so the parameter list is not shown and the
// summary follows.
TEST_F(FastPathRunTest, WithoutADetectedAdapterTheWizardAsksForOneBeforeTheAdapterPage) {
  RemoveTransport();
  DetectNothing();
  const std::string script =
      "dialog 13000\ncheck 13007 on\npress 1\n"
      "dialog 4100\nselect 4107 \"Fast Ethernet PCI Adapter\"\npress 1\n"
      "dialog 2900\npress 1\n"
      "dialog 4400\npress 1\n"
      "dialog 3200\npress 1\n"
      "answer ok \"The network configuration is complete.\"\n";
  ASSERT_EQ(Run(script), 0) << Said();
  EXPECT_TRUE(InOrder(Configuration(), {"      NIF = TCPIP.NIF", "      Bindings=FASTETH_nif", "      NIF = FASTETH.NIF"}))
      << Configuration();
}

// The internet answer puts no page between the first one and the adapter page, so cancelling leads
// back to the first page. Back from there ends the run with exit code 0 and no configuration.
TEST_F(FastPathRunTest, CancellingTheChoiceOfAnAdapterReturnsToThePageBefore) {
  RemoveTransport();
  DetectNothing();
  ASSERT_EQ(Run("dialog 13000\ncheck 13007 on\npress 1\ndialog 4100\npress 2\ndialog 13000\npress 2\n"), 0)
      << Said();
  EXPECT_EQ(Pages(), (std::vector<std::string>{"13000", "4100", "13000"}));
  EXPECT_FALSE(std::filesystem::exists(folder / "examples" / "d" / "ZOVINST" / "TABLES" / "VELMORAD.CFG"));
}

// In an install pass the wizard is not the first thing shown, so Back leads out of it to the names
// dialog and from there to the welcome. Leaving the welcome with button 2 gives exit code 1, where
// Back on the wizard's first page gives 0 in a run without the pass.
TEST_F(FastPathRunTest, InAnInstallPassBackOnTheFirstPageReturnsToTheUserInformation) {
  const std::string script =
      "dialog 1200\npress 1\n"
      "dialog 17280\npress 1\n"
      "dialog 13000\npress 2\n"
      "dialog 17280\npress 2\n"
      "dialog 1200\npress 2\n";
  EXPECT_EQ(RunProgram(script, "/PASS1 /FASTPATH"), 1) << Said();
  EXPECT_EQ(Pages(), (std::vector<std::string>{"1200", "17280", "13000", "17280", "1200"}));
}

}  // namespace
