/*
 * Runs the Tcpip, Ppp, Qapl386, Nw and MurPeer products through three tables of cases on a
 * temporary test machine. The first table compares the text of a product's section on a fresh
 * machine and on one where the product is installed. The second selects a product, follows its
 * drive, reserved bytes, reason bits and message, and then deselects it. The third applies a level
 * record and checks what the default selection does with it. The rows reach their product through
 * a function on the config object, because SetUp creates the config only after the tables exist.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/config_object.h"
#include "products/kelt_product.h"
#include "products/mur_peer_product.h"
#include "products/nw_product.h"
#include "products/ppp_product.h"
#include "products/qapl386_product.h"
#include "products/tcpip_product.h"
#include "tests/products/network_product_fixture.h"
#include "tests/products/section_case.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// Joins the machine and config of the base fixture with one row of the table. Run dereferences
// config, which is null until SetUp has filled it.
class NetworkProductSectionTest : public NetworkProductTest,
                                  public ::testing::WithParamInterface<SectionCase> {
 protected:
  std::string Run(bool installed) { return SectionOfCase(GetParam(), machine, *config, installed); }
};

// A row holds, in order, a name, the product, a function that lays down an existing installation,
// a function that changes settings, and the sections expected on a fresh and on an installed
// machine. A null fourth entry means that the case sets nothing by hand.
const SectionCase kSectionCases[] = {
    {"Tcpip", [](ConfigObject& c) -> NotifyingProduct* { return c.tcpipProduct; },
     [](TempMachine& m, ConfigObject& c) {
       // The section shows the host name in upper case, so mybox is expected as MYBOX. PATH and
       // ETC name the directories that receive SETUP.CMD and RESOLV below.
       WriteConfigSys(m, {"SET HOSTNAME=mybox", "SET PATH=C:\\MUR;D:\\TCPIP\\BIN;", "SET ETC=D:\\MPTN\\ETC"});
       m.WriteFile("D:\\TCPIP\\BIN\\SETUP.CMD",
                   "route -fh\r\nifconfig lan0 9.3.1.20 netmask 255.255.255.0\r\nroute add default 9.3.1.1 1\r\n");
       m.WriteFile("D:\\MPTN\\ETC\\RESOLV", "domain example.org\nnameserver 9.3.1.2\nnameserver 9.3.1.3\n");
       // Both sections of this case expect D:, the installed one because of this record, the fresh
       // one because Tcpip does not fit on C:.
       c.tcpipProduct->ApplyInstalledLevel(LevelRecord('D', 0x45, 0x00, 0x01));
     },
     nullptr,
     "\n\n; TCPIP (TCPIP) Section\n"
     "\nTCPIP_Drive=D:\nTCP_DHCP_DDNS_Server=0\nTCP_NFS=0\nTCP_VPN=0"
     "\nTCPIP_IPAddress=\nTCPIP_SubNetMask=\nTCPIP_Router=\nTCPIP_Hostname=\nTCPIP_DomName=\nTCPIP_NameServer=",
     "\n\n; TCPIP (TCPIP) Section\n"
     "\nTCPIP_Drive=D:\nTCP_DHCP_DDNS_Server=0\nTCP_NFS=0\nTCP_VPN=0"
     "\nTCPIP_IPAddress=9.3.1.20\nTCPIP_SubNetMask=255.255.255.0\nTCPIP_Router=9.3.1.1"
     "\nTCPIP_Hostname=MYBOX\nTCPIP_DomName=example.org\nTCPIP_NameServer=9.3.1.3"},
    {"Ppp", [](ConfigObject& c) -> NotifyingProduct* { return c.pppProduct; },
     [](TempMachine& m, ConfigObject& c) {
       WriteConfigSys(m, {"SET PATH=C:\\MUR;D:\\PYL;"});
       // The port is found in two steps: PCMNAME = PORT1 names another section, and PortName in
       // that section gives COM2. The quotes round usr28k.pif are dropped on the way to PPP_Modem.
       m.WriteFile("D:\\PYL\\PYXNET.INI",
                   "[REMOTELAN01]\r\nPIF = \"usr28k.pif\"\r\nPCMNAME = PORT1\r\n[PORT1]\r\nPortName = COM2\r\n");
       // LANTYPE = 802.3 is the input behind PPP_Ethernet=1; nothing in PYXNET.INI speaks of a LAN
       // type.
       m.WriteFile("C:\\ZOVCOM\\PROTOCOL.INI", "[VLAN_KERNEL]\r\n  DRIVERNAME = VLANKRNL$\r\n  LANTYPE = 802.3\r\n");
       // The case needs two products, Kelt on C: with the PROTOCOL.INI written above and Ppp on
       // D:, though only the section of Ppp is compared.
       c.keltProduct->ApplyInstalledLevel(LevelRecord('C', 0x51, 0x00, 0x00));
       c.pppProduct->ApplyInstalledLevel(LevelRecord('D', 0x45, 0x00, 0x01));
     },
     nullptr,
     "\n\n; PPP (PPPSERVER) Section\n"
     "\nPPP_Drive=C:\nPPP_Ethernet=0\nPPP_ComPort=\nPPP_Modem=",
     "\n\n; PPP (PPPSERVER) Section\n"
     "\nPPP_Drive=D:\nPPP_Ethernet=1\nPPP_ComPort=COM2\nPPP_Modem=usr28k.pif"},
    {"Qapl386", [](ConfigObject& c) -> NotifyingProduct* { return c.qapl386Product; },
     [](TempMachine&, ConfigObject& c) {
       c.qapl386Product->ApplyInstalledLevel(LevelRecord('D', 0x45, 0x00, 0x01));
     },
     [](ConfigObject& c, bool installed) {
       // The fresh run stops here so that its section shows the defaults.
       if (!installed) return;
       // Both flags appear inverted in the section: an explicit cache size of 1 gives
       // KZDetermineCacheSize=0, and lazy write off as 1 gives LazyWrite=0. With lazy writing off,
       // the MaxcacheAge and MinBufferIdle lines are left out altogether.
       c.SetQapl386ExplicitCacheSize(1);
       c.SetQapl386Cache("2048");
       c.SetQapl386LazyWriteOff(1);
     },
     "\n\n; QAPL386 (QAPL386) Section\n"
     "\nInstallLocalSecurity=0\nInstall386QAPL=1\nInstallFaultTolerance=0\nQAPL386_Drive=C:"
     "\nQAPL386_KZDetermineCacheSize=1\nQAPL386_Cache=0"
     "\nQAPL386_LazyWrite=1\nQAPL386_MaxcacheAge=5000\nQAPL386_MinBufferIdle=500"
     "\nQAPL386_KZDetermineHeapSize=1\nQAPL386_Heap=0\nQAPL386_UseAllMem=Yes",
     "\n\n; QAPL386 (QAPL386) Section\n"
     "\nInstallLocalSecurity=0\nInstall386QAPL=1\nInstallFaultTolerance=0\nQAPL386_Drive=D:"
     "\nQAPL386_KZDetermineCacheSize=0\nQAPL386_Cache=2048"
     "\nQAPL386_LazyWrite=0"
     "\nQAPL386_KZDetermineHeapSize=1\nQAPL386_Heap=0\nQAPL386_UseAllMem=Yes"},
    {"Nw", [](ConfigObject& c) -> NotifyingProduct* { return c.nwProduct; },
     [](TempMachine& m, ConfigObject& c) {
       // The level record alone would not make the client count as installed, and the IsInstalled
       // check of the second test would then fail.
       WriteConfigSys(m, {"DEVICE=D:\\NETWARE\\LSL.SYS"});
       c.nwProduct->ApplyInstalledLevel(LevelRecord('D', 0x21, 0x00, 0x00));
     },
     [](ConfigObject& c, bool installed) {
       if (!installed) return;
       c.nwProduct->preferredServer = "NWSRV1";
       // The section puts the context in quotes even when it is empty, as the fresh text shows,
       // while the preferred server is written bare.
       c.nwProduct->context = "OU=SALES.O=ACME";
     },
     "\n\n; NW (NWCLIENT) Section\n"
     "\nNW_Drive=C:\nNW_PrefSrv=\nNW_Version=4\nNW_Context=\"\"",
     "\n\n; NW (NWCLIENT) Section\n"
     "\nNW_Drive=D:\nNW_PrefSrv=NWSRV1\nNW_Version=4\nNW_Context=\"OU=SALES.O=ACME\""},
    {"MurPeer", [](ConfigObject& c) -> NotifyingProduct* { return c.murPeerProduct; },
     [](TempMachine&, ConfigObject& c) {
       c.murPeerProduct->ApplyInstalledLevel(LevelRecord('D', 0x45, 0x00, 0x01));
     },
     [](ConfigObject& c, bool installed) {
       // Unlike the Qapl386 and Nw settings, these are given in both runs, with different values.
       // They go through the config object; only the comment is set on the product itself.
       c.SetQdServerName(installed ? "PEER01" : "SRV001");
       c.SetQdDomain(installed ? "HOME" : "DOMAIN1");
       c.SetQdNet1(1);
       c.SetQdNet2(0);
       // Adapters set to 1 are listed with a space after each, so the fresh run ends in "net1 "
       // and the installed run, with the third one on as well, in "net1 net3 ".
       c.SetQdNet3(installed ? 1 : 0);
       c.SetQdNet4(0);
       if (installed) c.murPeerProduct->comment = "Peer of the office";
     },
     "\n\n; MURPeer (PEERSERVICES) Section\n"
     "\nMURPeer_Drive=C:\nMURPeer_Name=SRV001\nMURPeer_Domain=DOMAIN1\nMURPeer_Comment="
     "\nMURPeer_ReplaceNetAcc=0\nMURPeer_InstallInstallProgram=1\nMURPeer_InstallGUI=1"
     "\nMURPeer_InstallAPI=1\nMURPeer_InstallClipboard=1\nMURPeer_InstallMsgPopup=1"
     "\nMURPeer_InstallAdminGUI=1\nMURPeer_InstallPeerService=1\nMURPeer_Adapters=net1 \n",
     "\n\n; MURPeer (PEERSERVICES) Section\n"
     "\nMURPeer_Drive=D:\nMURPeer_Name=PEER01\nMURPeer_Domain=HOME\nMURPeer_Comment=Peer of the office"
     "\nMURPeer_ReplaceNetAcc=0\nMURPeer_InstallInstallProgram=1\nMURPeer_InstallGUI=1"
     "\nMURPeer_InstallAPI=1\nMURPeer_InstallClipboard=1\nMURPeer_InstallMsgPopup=1"
     "\nMURPeer_InstallAdminGUI=1\nMURPeer_InstallPeerService=1\nMURPeer_Adapters=net1 net3 \n"},
};

TEST_P(NetworkProductSectionTest, SectionOnAFreshMachine) { EXPECT_EQ(Run(false), GetParam().fresh); }

TEST_P(NetworkProductSectionTest, SectionWhereTheProductIsInstalled) {
  EXPECT_EQ(Run(true), GetParam().installed);
  // The drive in the text is no proof of an installation, since Tcpip shows D: on a fresh machine
  // too. The check has to follow Run, which sets the installation up.
  EXPECT_TRUE(GetParam().product(*config)->IsInstalled());
}

// The row's name becomes the suffix of the test name, so it must be unique within the table and
// hold only characters that GoogleTest accepts in names, with no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(NetworkProducts, NetworkProductSectionTest, ::testing::ValuesIn(kSectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Where a selection places each product -------------------------------------------------

struct PlacementCase {
  const char* name;
  std::function<NotifyingProduct*(ConfigObject&)> product;
  // Directories that exist before the selection (they keep the product off their drive).
  std::vector<std::string> directories;
  char drive;  // 0: not placed
  // Expected to be 0 where a drive was found and kReasonNoDrive where none was.
  unsigned reasons;
  const char* message;  // shown at once, the selection being interactive; empty: none
};

// Tcpip does not fit in the 30,000,000 bytes of C:, so a single directory on D: is enough to leave
// it without a drive. The other products take C: first: a directory there moves Ppp to D:, and Nw
// is refused only when both drives hold its directory.
const PlacementCase kPlacementCases[] = {
    {"TcpipNeedsTheLargerDrive", [](ConfigObject& c) -> NotifyingProduct* { return c.tcpipProduct; }, {}, 'D', 0,
     ""},
    {"TcpipKeptOffTheDriveThatHoldsItsDirectory",
     [](ConfigObject& c) -> NotifyingProduct* { return c.tcpipProduct; }, {"D:\\TCPIP\\BIN"}, 0, kReasonNoDrive,
     "No drive has enough free disk space for TCP/IP Services without already holding TCPIP\\BIN."},
    {"PppOnTheBootDrive", [](ConfigObject& c) -> NotifyingProduct* { return c.pppProduct; }, {}, 'C', 0, ""},
    {"PppBesideAnotherDrivesDirectory", [](ConfigObject& c) -> NotifyingProduct* { return c.pppProduct; },
     {"C:\\PYL"}, 'D', 0, ""},
    {"Qapl386OnTheBootDrive", [](ConfigObject& c) -> NotifyingProduct* { return c.qapl386Product; }, {}, 'C', 0,
     ""},
    {"NwOnTheBootDrive", [](ConfigObject& c) -> NotifyingProduct* { return c.nwProduct; }, {}, 'C', 0, ""},
    {"NwWithItsDirectoryOnBothDrives", [](ConfigObject& c) -> NotifyingProduct* { return c.nwProduct; },
     {"C:\\NETWARE", "D:\\NETWARE"}, 0, kReasonNoDrive,
     "No drive has enough free disk space for NetWare Client without already holding NETWARE."},
    {"PeerOnTheBootDrive", [](ConfigObject& c) -> NotifyingProduct* { return c.murPeerProduct; }, {}, 'C', 0, ""},
};

class NetworkProductPlacementTest : public NetworkProductTest,
                                    public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(NetworkProductPlacementTest, SelectionPlacesTheProductOrSaysWhyNot) {
  const PlacementCase& c = GetParam();
  for (const std::string& directory : c.directories) machine.MakeDirectory(directory);
  NotifyingProduct* product = c.product(*config);
  product->Select(true, true);
  // The selected flag is set even where no drive was found; whether the product got a place shows
  // only in IsPlaced.
  EXPECT_TRUE(product->GetSelectedFlag());
  EXPECT_EQ(product->IsPlaced(), c.drive != 0);
  // Letter is expected to give 0 when there is no target drive, so rows without a placement use
  // the same comparison.
  EXPECT_EQ(Letter(product->GetTargetDrive()), c.drive);
  EXPECT_EQ(product->GetReasonBits(), c.reasons);
  if (c.drive != 0) {
    // This is the only product the test selects, so the room reserved on its drive must be exactly
    // its requirement.
    EXPECT_EQ(Reserved(c.drive), product->GetRequiredBytes());
    EXPECT_EQ(product->GetDriveText(), std::string(1, c.drive) + ":");
  }
  std::vector<std::string> expected;
  // The whole list is compared, so a row with an empty text also proves that no message was shown.
  if (*c.message != '\0') expected.push_back(c.message);
  EXPECT_EQ(messages, expected);
  // Deselecting gives the room back and keeps the drive for the next selection.
  product->Select(false, false);
  EXPECT_FALSE(product->IsPlaced());
  EXPECT_EQ(Reserved('C') + Reserved('D'), 0u);
  EXPECT_EQ(Letter(product->GetTargetDrive()), c.drive);
}

INSTANTIATE_TEST_SUITE_P(NetworkProducts, NetworkProductPlacementTest, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Installed levels against the CD's -------------------------------------------------------

struct LevelCase {
  const char* name;
  std::function<NotifyingProduct*(ConfigObject&)> product;
  // The half-bytes of b300 give the digits on either side of the point, and b301 gives the one
  // after them: 0x49 and 0x09 read "4.99.0".
  unsigned char b300, b301;
  const char* level;
  // Of the product's own bytes, what is still needed; reason bits.
  bool needsItsBytes;
  unsigned reasons;
  // The default selection installs it (again).
  bool placed;
};

// Named functions convert to the std::function member just as lambdas do and keep the rows of the
// table short.
NotifyingProduct* Tcpip(ConfigObject& c) { return c.tcpipProduct; }
NotifyingProduct* Ppp(ConfigObject& c) { return c.pppProduct; }
NotifyingProduct* Qapl386(ConfigObject& c) { return c.qapl386Product; }
NotifyingProduct* Nw(ConfigObject& c) { return c.nwProduct; }
NotifyingProduct* Peer(ConfigObject& c) { return c.murPeerProduct; }

// The Same rows show the CD's levels: 5.00.0 for Tcpip, Ppp, Qapl386 and Peer, 2.12.0 for Nw. An
// equal level leaves no bytes to install and an older one leaves the full amount. A newer one also
// leaves the full amount, but its conflict bit keeps the default selection from placing the
// product.
const LevelCase kLevelCases[] = {
    {"TcpipOlder", Tcpip, 0x45, 0x00, "4.50.0", true, 0, true},
    {"TcpipSame", Tcpip, 0x50, 0x00, "5.00.0", false, 0, false},
    {"TcpipNewer", Tcpip, 0x50, 0x01, "5.01.0", true, kReasonLevelConflict, false},
    // Levels compare as text: a release half-byte of 10 reads "10", which sorts before "5".
    {"TcpipReleaseTenCountsAsOlder", Tcpip, 0xA0, 0x00, "10.00.0", true, 0, true},
    {"PppSame", Ppp, 0x50, 0x00, "5.00.0", false, 0, false},
    {"PppNewer", Ppp, 0x51, 0x00, "5.10.0", true, kReasonLevelConflict, false},
    {"Qapl386Older", Qapl386, 0x49, 0x09, "4.99.0", true, 0, true},
    {"Qapl386Same", Qapl386, 0x50, 0x00, "5.00.0", false, 0, false},
    {"NwOlder", Nw, 0x21, 0x01, "2.11.0", true, 0, true},
    // Without LSL.SYS in CONFIG.SYS the client counts as not installed, whatever its level.
    {"NwSame", Nw, 0x21, 0x02, "2.12.0", false, 0, true},
    {"NwNewer", Nw, 0x21, 0x03, "2.13.0", true, kReasonLevelConflict, false},
    {"PeerSame", Peer, 0x50, 0x00, "5.00.0", false, 0, false},
    {"PeerNewer", Peer, 0x60, 0x00, "6.00.0", true, kReasonLevelConflict, false},
};

class NetworkProductLevelTest : public NetworkProductTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(NetworkProductLevelTest, InstalledLevelAgainstTheCdsLevel) {
  const LevelCase& c = GetParam();
  NotifyingProduct* product = c.product(*config);
  // Read before the record is applied, because an equal level brings the requirement down to 0.
  const std::uint64_t bytes = product->GetRequiredBytes();
  product->ApplyInstalledLevel(LevelRecord('D', c.b300, c.b301, 0x00));
  EXPECT_EQ(product->GetInstalledLevel(), c.level);
  EXPECT_EQ(product->GetRequiredBytes(), c.needsItsBytes ? bytes : 0u);
  EXPECT_EQ(product->GetReasonBits(), c.reasons);
  product->ApplyDefaultSelection(false);
  // Placement does not follow from the byte count: NwSame needs 0 bytes and is placed, while
  // TcpipNewer needs all of its bytes and is not.
  EXPECT_EQ(product->IsPlaced(), c.placed);
}

INSTANTIATE_TEST_SUITE_P(NetworkProducts, NetworkProductLevelTest, ::testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
