// Whole runs of the program on a machine with several products installed: what the run
// detects and reads of them reaches VELMORAD.CFG's product lists and sections, in the
// order of the product registry.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/config_object.h"
#include "core/main_flow.h"
#include "core/modem_table.h"
#include "core/texts.h"
#include "support/whole_run.h"
#include "platform/message_box.h"
#include "platform/test_driver.h"
#include "support/transport_machine.h"
#include "support/transport_section_text.h"
#include "ui/help_instance.h"

namespace {

// The level a product's level file carries, in the record's three level bytes.
struct Level {
  unsigned char b300;
  unsigned char b301;
  unsigned char b409;
};

// The installed levels that differ between the machines; the CD carries the transport at
// 5.10.0, the server, TCP/IP and remote access at 5.00.0, the browser at 4.61.0 and
// first-failure support at 1.00.0.
struct InstalledLevels {
  Level transport;
  Level server;
  Level tcpip;
  Level ppp;
  Level browser;
  Level firstFailure;
};

// Every one of them below the CD's level; the browser older than the oldest one kept.
constexpr InstalledLevels kOlderLevels = {
    {0x50, 0x00, 0x00}, {0x45, 0x00, 0x01}, {0x45, 0x00, 0x01},
    {0x45, 0x00, 0x01}, {0x45, 0x00, 0x00}, {0x09, 0x00, 0x00},
};

using ProductChoice = bool (ConfigObject::*)(bool);

// A machine on which a run can finish (boot drive C:, the installation tree on D:, the
// install CD on E:, stand-in tools that succeed), with these products installed:
//   the base system, the transport (C:\ZOVCOM) with its PROTOCOL.INI and NIF files,
//   the server on D: with its level profile, account file, ZOVLAN.INI and UPS driver,
//   TCP/IP (D:\TCPIP\BIN) with a static address in SETUP.CMD and a resolv file,
//   remote access (D:\PYL) with PYXNET.INI and the LAN frame type in PROTOCOL.INI,
//   the LDAP client on C: found by its marker file, the browser (D:\WEB),
//   the management agent (D:\PEZ) at the CD's level, the NetWare client by LSL.SYS,
//   backup at the CD's level in the directory of its boot program, print services by
//   its directory on the PATH, and first-failure support with its VPD and error-log
//   profiles.
class InstalledProductsRunTest : public WholeRunTest {
 protected:
  void SetUp() override {
    WholeRunTest::SetUp();
    // The detection tool finds no adapter type, so the adapter's title decides it.
    for (const char* tool : {"D:\\ZOVINST\\TOLPA", "D:\\ZOVINST\\TORKSCAN.EXE", "E:\\HNE\\FARDOMEU\\MEBOLINK.EXE"}) {
      machine.WriteScript(tool, "exit 0\n");
    }
  }

  static std::string Record(char drive, Level level) {
    return transport_machine::LevelRecord(drive, level.b300, level.b301, level.b409);
  }

  // The host's own files end their lines with CR LF, as an installed machine's do.
  void InstallProducts(const InstalledLevels& levels) {
    machine.WriteFile("C:\\CONFIG.SYS",
                      "SET HOSTNAME=office1\r\n"
                      "SET PATH=C:\\MUR;C:\\MUR\\INSTALL;C:\\ZOVCOM;D:\\ZOVLAN\\NETPROG;D:\\TCPIP\\BIN;D:\\PYL;"
                      "D:\\GXT2\\BIN;D:\\PEZ\\BIN\\MUR\\MRT;D:\\WEB;\r\n"
                      "SET DPATH=C:\\MUR\\SYSTEM;D:\\ZOVLAN\\NETPROG;\r\n"
                      "SET ETC=D:\\MPTN\\ETC\r\n"
                      "DEVICE=C:\\NETWARE\\LSL.SYS\r\n"
                      "RUN=D:\\BOWK\\BOWKBOOT.EXE /Q\r\n"
                      "RUN=C:\\MUR\\JYT.EXE\r\n"
                      "RUN=C:\\MUR\\JYTROUT.EXE 2\r\n"
                      "DEVICE=D:\\ZOVLAN\\NETPROG\\UPSDRV.MUR 2\r\n");
    machine.WriteFile("C:\\MUR\\INSTALL\\KEPPANIS.BAS", transport_machine::LevelRecord('C', 0x45, 0x00, 0x00));
    // The user data of the earlier run.
    machine.WriteFile("C:\\MUR\\INSTALL\\VELMORAD.CFG",
                      "; General product information\r\nFirstName=Ada\r\nLastName=Quill\r\nDepartment=Systems\r\n"
                      "Company=Example Works\r\nProducts=QDSERVER \r\n");

    machine.WriteFile("C:\\ZOVCOM\\KEPPANIS.KLT", Record('C', levels.transport));
    transport_machine::WriteInstalledTransport(
        machine, 'C', std::string(transport_machine::kOneAdapterProtocolIni) + "[VLAN_KERNEL]\r\n   LANTYPE = 802.3\r\n");

    machine.WriteFile("D:\\ZOVLAN\\NETPROG\\KEPPANIS.QDS", Record('D', levels.server));
    machine.WriteFile("C:\\ZOVLVL.INI",
                      "[ZOV_QD]\nRELEASE = 4\nPATH = D:\\ZOVLAN\nCOMPONENTS = [SERVER][UPS][GUI][MSGPOPUP][LOOPDRV]\n"
                      "[ZOV_WUDE]\nRELEASE = 1\nPATH = C:\\MUR\n");
    std::string account(180, '\0');
    account[42] = 3;  // the domain controller
    machine.WriteFile("D:\\ZOVLAN\\ACCOUNTS\\NET.ACC", account);
    machine.WriteFile("D:\\ZOVLAN\\ZOVLAN.INI",
                      "[requester]\r\n  COMPUTERNAME = officesrv\r\n  DOMAIN = officedom\r\n"
                      "  WRKSERVICES = MESSENGER\r\n"
                      "[networks]\r\n  NET1 = NETBEUI$,0,LM10,34,70,14\r\n"
                      "[server]\r\n  SRVSERVICES = ALERTER,NETLOGON\r\n  SRVNETS = NET1\r\n");
    machine.WriteFile("C:\\STARTUP.CMD", "NET START SERVER\n");
    // The installed server's UPS needs a serial port, and remote access its port COM3 and
    // its modem in the CD's table.
    machine.Set("host", "serialports", "3");
    machine.WriteFile("E:\\ZOVINST\\TABLES\\MODEMS.FIL", "ISDN adapter ^isdn.pif^1\n");
    // Part of the server's update is on the drive already.
    machine.WriteFile("C:\\ZOVINST\\TABLES\\VQDASD.INI", "[QDSERVER]\n4.50.1=6000000\n");

    machine.WriteFile("D:\\TCPIP\\BIN\\KEPPANIS.TCP", Record('D', levels.tcpip));
    machine.WriteFile("D:\\TCPIP\\BIN\\SETUP.CMD",
                      "route add default 9.3.1.1 1\r\nifconfig lan0 9.3.1.20 netmask 255.255.255.0\r\n");
    machine.WriteFile("D:\\MPTN\\ETC\\RESOLV2", "domain example.org\r\nnameserver 9.3.1.2\r\n");

    machine.WriteFile("D:\\PYL\\KEPPANIS.PPP", Record('D', levels.ppp));
    machine.WriteFile("D:\\PYL\\PYXNET.INI",
                      "[REMOTELAN01]\r\nPIF = isdn.pif\r\nPCMNAME = P2\r\n[P2]\r\nPortName = COM3\r\n");

    machine.WriteFile("C:\\ldapvex\\keppanis.ldp", transport_machine::LevelRecord('C', 0x21, 0x00, 0x00));
    machine.WriteFile("D:\\WEB\\KEPPANIS.WEB", Record('D', levels.browser));
    machine.WriteFile("D:\\PEZ\\BIN\\MUR\\MRT\\PEZD.EXE", "agent");
    machine.WriteFile("D:\\PEZ\\INSTALL\\GORPEZ.ICF", "NAME=agent,VRM='1.10.0',PORT=9494");
    machine.WriteFile("D:\\BOWK\\KEPPANIS.BWK", transport_machine::LevelRecord('D', 0x20, 0x00, 0x00));
    machine.MakeDirectory("D:\\GXT2\\BIN");

    machine.WriteFile("C:\\MUR\\KEPPANIS.YRB", Record('C', levels.firstFailure));
    machine.WriteFile("C:\\MUR\\VPD.INI", "[HVPD]\nMCT = 8641\nMMN = 0MX\nPOM = 01\nMSN = 23A4567\nTID = 00420042\n");
    machine.WriteFile("C:\\MUR\\JYT.INI",
                      "[CFG]\nMSG = ON\nXSD = 1\nSDP = C:\\DUMPS\\\nXAD = 0\nADP = C:\\ALERTS\\\nMLN = 3\n");
  }

  // A whole run: `messagesFirst` boxes answered before the product selection (the default
  // selection reports what it cannot place), the products ticked in the product selection
  // (through the configuration object, as the dialog's check boxes select them), OK in
  // the configuration window with the administrator's password (the remote-access product
  // asks for one) and its confirmation, the tuning's message and the final one answered.
  int Run(const std::vector<ProductChoice>& ticked, int messagesFirst = 0) {
    platform::TestDriver driver;
    for (int i = 0; i < messagesFirst; ++i) driver.Answer(platform::kAnswerOk);
    driver.ExpectDialog(8100)
        .Do([ticked](platform::FrameWindow&) {
          for (ProductChoice choice : ticked) (configObject()->*choice)(true);
        })
        .Press(1)
        .ExpectDialog(8200)
        .Select(8202, "Administrator")
        .SetText(8411, "SECRET1")
        .SetText(8412, "SECRET1")
        .Press(1)
        .Answer(platform::kAnswerOk, "The configuration is complete.")
        .Answer(platform::kAnswerOk)
        .Answer(platform::kAnswerOk);
    int exitCode = RunWithDriver(driver);
    EXPECT_TRUE(driver.Finished()) << driver.StepsLeft() << " steps left";
    return exitCode;
  }


  // After `first` earlier boxes: the configuration window's confirmation, the tuning's
  // message (the installed NetBEUI gets its resources fitted), then the final one.
  void ExpectTheClosingMessages(std::size_t first) {
    ASSERT_EQ(Boxes().size(), first + 3);
    EXPECT_NE(Boxes()[first].text.find(LoadResString(842)), std::string::npos) << Boxes()[first].text;
    EXPECT_EQ(Boxes()[first + 1].title, LoadResString(849));
    EXPECT_NE(Boxes()[first + 1].text.find(LoadResString(850)), std::string::npos) << Boxes()[first + 1].text;
    EXPECT_EQ(Boxes()[first + 2].text, LoadResString(904));
  }
};

// The line of the file that begins with the key, without its line end; empty when none.
std::string LineOf(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) == 0) return line;
  }
  return "";
}

// Every section header line of the file, in order.
std::vector<std::string> SectionHeaders(const std::string& text) {
  std::vector<std::string> headers;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::string end = " Section";
    if (line.rfind("; ", 0) == 0 && line.size() > end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0)
      headers.push_back(line);
  }
  return headers;
}

// The part of the file before the transport section.
std::string BeforeTransportSection(const std::string& text) {
  std::size_t at = text.find("\n\n; KELT Section\n");
  return at == std::string::npos ? text : text.substr(0, at);
}

const char kGeneralSections[] =
    "; General drive variables\n"
    "\nKELT_Drive=C:"
    "\nMUR_Drive=C:"
    "\nCD_Drive=E:"
    // Peer services are neither installed nor placed; the installed server is on D:.
    "\nLAN_Drive=D:"
    "\n\n; General product information\n"
    "\nFirstName=Ada"
    "\nLastName=Quill"
    "\nDepartment=Systems"
    "\nCompany=Example Works"
    "\n";

const char kServerSection[] =
    "\n\n; QD (QDSERVER) Section\n"
    "\nQD_Adapters=net1 "
    "\nQD_Drive=D:"
    "\nQD_Name=OFFICESRV"
    "\nQD_Domain=OFFICEDOM"
    "\nQD_ServerType=DomainController"
    "\nQD_ConfigInitializeRTVB=0"
    "\nQD_InstallGUI=1"
    "\nQD_InstallAPI=0"
    "\nQD_InstallClipboard=0"
    "\nQD_InstallMSGPopup=1"
    "\nQD_InstallKOJ=1"
    "\nQD_InstallInstallProgram=0"
    "\nQD_AutoStart=QDSERVER MESSENGER ALERTER NETLOGON YARB "
    "\nQD_InstallDosLanApi=0"
    "\nQD_InstallGenericAlerter=0"
    "\nQD_InstallLoopBackDriver=1"
    "\nQD_InstallMigration=0"
    "\nQD_InstallUPS=1"
    "\nUPS_ComPort=COM2";

const char kRemoteAccessSection[] =
    "\n\n; PPP (PPPSERVER) Section\n"
    "\nPPP_Drive=D:"
    "\nPPP_Ethernet=1"
    "\nPPP_ComPort=COM3"
    "\nPPP_Modem=isdn.pif";

const char kTcpipSection[] =
    "\n\n; TCPIP (TCPIP) Section\n"
    "\nTCPIP_Drive=D:"
    "\nTCP_DHCP_DDNS_Server=0"
    "\nTCP_NFS=0"
    "\nTCP_VPN=0"
    "\nTCPIP_IPAddress=9.3.1.20"
    "\nTCPIP_SubNetMask=255.255.255.0"
    "\nTCPIP_Router=9.3.1.1"
    "\nTCPIP_Hostname=OFFICE1"
    "\nTCPIP_DomName=example.org"
    "\nTCPIP_NameServer=9.3.1.2";

const char kBrowserSection[] =
    "\n\n; Netscape (WEBBROWSER) Section\n"
    "\nNetscape_Drive=D:"
    "\nNetscape_NSCONVERTBROWSER=1"
    "\nNetscape_NSCONVERTQL=1"
    "\nNetscape_NSASSOCIATEHTML=1";

const char kBackupSection[] =
    "\n\n; BOWK (BACKUP) Section\n"
    "\nBOWK_Drive=D:"
    "\nBOWK_OPTICAL=1"
    "\nBOWK_LAN=1"
    "\nBOWK_PRM=1"
    "\nBOWK_FRUV=1"
    "\nBOWK_TAPE=1"
    "\nBOWK_REMDRV=1";

const char kFirstFailureSection[] =
    "\n\n; FIRSTFAILURE Section\n"
    "\nYARB_DisplayMsg=ON"
    "\nYARB_RouteAlerts=ZOVLANMANAGER"
    "\nYARB_WorkstationID=00420042";

TEST_F(InstalledProductsRunTest, TheInstalledProductsReachTheListsAndTheirSectionsInRegistryOrder) {
  InstallProducts(kOlderLevels);
  // Ticked in another order than the registry's.
  ASSERT_EQ(Run({&ConfigObject::SelectBowk, &ConfigObject::SelectPpp}), 0);

  const std::string configuration = Configuration();
  // Selected: the server, TCP/IP and the browser by default, the transport and
  // first-failure support for their older levels, remote access and backup by the user,
  // the books of the three on the books page. Installed: all the detected products but
  // the browser, which is too old to count.
  // The two lists together, the selected first, the installed twice.
  const std::string products =
      "\nProducts=QDSERVER PPPSERVER TCPIP WEBBROWSER TRANSPORT BOOKS BACKUP FIRSTFAILURE "
      "\nPrevious_Products=QDSERVER PPPSERVER TCPIP LDAPCLIENT TRANSPORT MGMTAGENT NWCLIENT BACKUP PRINTSERVICES "
      "FIRSTFAILURE BASESYSTEM "
      "\nAll_Products=QDSERVER PPPSERVER TCPIP WEBBROWSER TRANSPORT BOOKS BACKUP FIRSTFAILURE QDSERVER PPPSERVER TCPIP "
      "LDAPCLIENT TRANSPORT MGMTAGENT NWCLIENT BACKUP PRINTSERVICES FIRSTFAILURE BASESYSTEM "
      "\nIntegrated_Install=0\n";
  // Bytes still needed: the server's update less what VQDASD.INI says is on the drive,
  // nothing for backup at the CD's level; every product on the drive it is installed on.
  const std::string deltaSize =
      "DELTASIZE=QDSERVER:10000000 D PPPSERVER:5866840 D TCPIP:35000000 D WEBBROWSER:11916380 D "
      "TRANSPORT:22000000 C BOOKS:10000000 C BACKUP:0 D FIRSTFAILURE:1 C \n";
  EXPECT_EQ(BeforeTransportSection(configuration),
            kGeneralSections + products + deltaSize + kServerSection + kRemoteAccessSection + kTcpipSection +
                kBrowserSection + "\n\n; KELT (TRANSPORT) Section\n" +
                "\n\n; Books (BOOKS) Section\n\nBooks_Drive=C:\nBOOKS=PPPServer Fenwerker Kelt Bowk " + kBackupSection +
                kFirstFailureSection);

  // The transport section follows, from the installed PROTOCOL.INI: remote access's frame
  // type section is carried over as it stands.
  std::size_t transport = configuration.find("\n\n; KELT Section\n");
  ASSERT_NE(transport, std::string::npos) << configuration;
  const std::string head = transport_text::Heading(1, 0);
  EXPECT_EQ(configuration.substr(transport, head.size()), head);
  EXPECT_NE(configuration.find(transport_text::AdapterBlock("ABC.NIF", "ABC_nif", "Ethernet",
                                                            {"DriverName=ABC$", "INTERRUPT=5"}),
                               transport),
            std::string::npos)
      << configuration.substr(transport);
  EXPECT_NE(configuration.find(transport_text::AdapterBlock(" ", "VLAN_KERNEL", "Ethernet", {"LANTYPE=802.3"}) + "\n}",
                               transport),
            std::string::npos)
      << configuration.substr(transport);
  EXPECT_EQ(configuration.substr(configuration.size() - 2), "\n}");

  EXPECT_EQ(machine.ReadFile("C:\\MUR\\INSTALL\\VELMORAD.CFG"), configuration);
  // The server is placed, so the administrator identity file is written.
  EXPECT_TRUE(machine.Exists("C:\\mur\\install\\enc"));
  ExpectTheClosingMessages(0);
}

// Machines that differ in their installed levels and what the user ticks: the three
// product lists, the sizes and the section headers in registry order.
struct ListsCase {
  const char* name;
  InstalledLevels levels;
  std::vector<ProductChoice> ticked;
  int messagesFirst;
  const char* products;
  const char* previousProducts;
  const char* allProducts;
  const char* deltaSize;
  std::vector<std::string> headers;
};

void PrintTo(const ListsCase& c, std::ostream* out) { *out << c.name; }

const ListsCase kListsCases[] = {
    // The transport, the server, TCP/IP, remote access and first-failure support at the
    // CD's level, the browser newer than the oldest kept and older than the CD's: the
    // transport and first-failure support stay as they are, the others need no room.
    {"AtTheCdLevel",
     {{0x51, 0x00, 0x00}, {0x50, 0x00, 0x00}, {0x50, 0x00, 0x00}, {0x50, 0x00, 0x00}, {0x46, 0x00, 0x05},
      {0x10, 0x00, 0x00}},
     {&ConfigObject::SelectPpp, &ConfigObject::SelectBowk},
     0,
     "Products=QDSERVER PPPSERVER TCPIP WEBBROWSER BOOKS BACKUP ",
     "Previous_Products=QDSERVER PPPSERVER TCPIP LDAPCLIENT WEBBROWSER TRANSPORT MGMTAGENT NWCLIENT BACKUP "
     "PRINTSERVICES FIRSTFAILURE BASESYSTEM ",
     "All_Products=QDSERVER PPPSERVER TCPIP WEBBROWSER BOOKS BACKUP QDSERVER PPPSERVER TCPIP LDAPCLIENT WEBBROWSER "
     "TRANSPORT MGMTAGENT NWCLIENT BACKUP PRINTSERVICES FIRSTFAILURE BASESYSTEM ",
     "DELTASIZE=QDSERVER:0 D PPPSERVER:0 D TCPIP:0 D WEBBROWSER:11916380 D BOOKS:10000000 C BACKUP:0 D ",
     {"; QD (QDSERVER) Section", "; PPP (PPPSERVER) Section", "; TCPIP (TCPIP) Section",
      "; Netscape (WEBBROWSER) Section", "; Books (BOOKS) Section", "; BOWK (BACKUP) Section", "; KELT Section"}},
    // TCP/IP newer than the CD's: the default selection reports it and leaves it out; it
    // still counts as installed.
    {"TcpipNewerThanTheCd",
     {{0x50, 0x00, 0x00}, {0x45, 0x00, 0x01}, {0x51, 0x00, 0x00}, {0x45, 0x00, 0x01}, {0x45, 0x00, 0x00},
      {0x09, 0x00, 0x00}},
     {&ConfigObject::SelectBowk, &ConfigObject::SelectPpp},
     1,
     "Products=QDSERVER PPPSERVER WEBBROWSER TRANSPORT BOOKS BACKUP FIRSTFAILURE ",
     "Previous_Products=QDSERVER PPPSERVER TCPIP LDAPCLIENT TRANSPORT MGMTAGENT NWCLIENT BACKUP PRINTSERVICES "
     "FIRSTFAILURE BASESYSTEM ",
     "All_Products=QDSERVER PPPSERVER WEBBROWSER TRANSPORT BOOKS BACKUP FIRSTFAILURE QDSERVER PPPSERVER TCPIP LDAPCLIENT "
     "TRANSPORT MGMTAGENT NWCLIENT BACKUP PRINTSERVICES FIRSTFAILURE BASESYSTEM ",
     "DELTASIZE=QDSERVER:10000000 D PPPSERVER:5866840 D WEBBROWSER:11916380 D TRANSPORT:22000000 C "
     "BOOKS:10000000 C BACKUP:0 D FIRSTFAILURE:1 C ",
     {"; QD (QDSERVER) Section", "; PPP (PPPSERVER) Section", "; Netscape (WEBBROWSER) Section",
      "; KELT (TRANSPORT) Section", "; Books (BOOKS) Section", "; BOWK (BACKUP) Section", "; FIRSTFAILURE Section", "; KELT Section"}},
    // Everything the user can tick besides: sixteen selected and eleven installed make
    // more than the 25 entries the combined list holds, so it ends after the ninth
    // installed product. The monitor brings the management services with it.
    {"MoreThanTheCombinedListHolds",
     kOlderLevels,
     {&ConfigObject::SelectGxt, &ConfigObject::SelectQapl386, &ConfigObject::SelectNw, &ConfigObject::SelectBooks,
      &ConfigObject::SelectPez, &ConfigObject::SelectHobr, &ConfigObject::SelectDuq, &ConfigObject::SelectLdap,
      &ConfigObject::SelectBowk, &ConfigObject::SelectPpp},
     0,
     "Products=QDSERVER PPPSERVER TCPIP LDAPCLIENT WEBBROWSER FILESYNC TRANSPORT SYSMONITOR MGMTAGENT BOOKS NWCLIENT "
     "QAPL386 BACKUP PRINTSERVICES FIRSTFAILURE MGMTSERVICES ",
     "Previous_Products=QDSERVER PPPSERVER TCPIP LDAPCLIENT TRANSPORT MGMTAGENT NWCLIENT BACKUP PRINTSERVICES "
     "FIRSTFAILURE BASESYSTEM ",
     "All_Products=QDSERVER PPPSERVER TCPIP LDAPCLIENT WEBBROWSER FILESYNC TRANSPORT SYSMONITOR MGMTAGENT BOOKS "
     "NWCLIENT QAPL386 BACKUP PRINTSERVICES FIRSTFAILURE MGMTSERVICES QDSERVER PPPSERVER TCPIP LDAPCLIENT TRANSPORT "
     "MGMTAGENT NWCLIENT BACKUP PRINTSERVICES ",
     "DELTASIZE=QDSERVER:10000000 D PPPSERVER:5866840 D TCPIP:35000000 D LDAPCLIENT:0 C WEBBROWSER:11916380 D "
     "FILESYNC:3654998 C TRANSPORT:22000000 C SYSMONITOR:7341429 C MGMTAGENT:0 D BOOKS:10000000 C "
     "NWCLIENT:5976883 C QAPL386:2000000 C BACKUP:0 D PRINTSERVICES:54000000 D FIRSTFAILURE:1 C "
     "MGMTSERVICES:5290650 C ",
     {"; QD (QDSERVER) Section", "; PPP (PPPSERVER) Section", "; TCPIP (TCPIP) Section",
      "; LDAP (LDAPCLIENT) Section", "; Netscape (WEBBROWSER) Section", "; DUQ (FILESYNC) Section",
      "; KELT (TRANSPORT) Section", "; Hobr (SYSMONITOR) Section", "; PEZ (MGMTAGENT) Section",
      "; Books (BOOKS) Section", "; NW (NWCLIENT) Section", "; QAPL386 (QAPL386) Section", "; BOWK (BACKUP) Section",
      "; GXT (PRINTSERVICES) Section", "; FIRSTFAILURE Section", "; MGMTSERVICES Section", "; KELT Section"}},
};

class InstalledProductsListsTest : public InstalledProductsRunTest,
                                   public ::testing::WithParamInterface<ListsCase> {};

TEST_P(InstalledProductsListsTest, ListsAndSectionsFollowTheRegistry) {
  const ListsCase& c = GetParam();
  InstallProducts(c.levels);
  ASSERT_EQ(Run(c.ticked, c.messagesFirst), 0);

  const std::string configuration = Configuration();
  EXPECT_EQ(LineOf(configuration, "Products="), c.products);
  EXPECT_EQ(LineOf(configuration, "Previous_Products="), c.previousProducts);
  EXPECT_EQ(LineOf(configuration, "All_Products="), c.allProducts);
  EXPECT_EQ(LineOf(configuration, "DELTASIZE="), c.deltaSize);
  EXPECT_EQ(SectionHeaders(configuration), c.headers);
  // The sections of the products that both lists name read back what is installed.
  for (const char* section : {kServerSection, kRemoteAccessSection, kBackupSection}) {
    EXPECT_NE(configuration.find(section), std::string::npos) << section << "\n" << configuration;
  }
  ExpectTheClosingMessages(c.messagesFirst);
  if (c.messagesFirst == 1) {
    EXPECT_EQ(Boxes()[0].text, LoadAndSubstitute(32301, {{"%Product", LoadResString(32270)}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Machines, InstalledProductsListsTest, ::testing::ValuesIn(kListsCases),
                         [](const ::testing::TestParamInfo<ListsCase>& info) { return std::string(info.param.name); });

}  // namespace
