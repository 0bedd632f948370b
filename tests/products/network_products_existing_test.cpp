/*
 * Checks how products that are already on the machine influence a run. The first test writes an
 * installation to disk, lets the config object read it in one call, and compares the resulting
 * Tcpip and Ppp sections. The table after it marks the server as installed or not, runs the
 * prerequisite check and then tries to select peer services. In both, the existing state must be
 * in place before the call that evaluates it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config_object.h"
#include "products/base_system_product.h"
#include "products/kelt_product.h"
#include "products/mur_peer_product.h"
#include "products/qd_product.h"
#include "products/nw_product.h"
#include "products/ppp_product.h"
#include "products/tcpip_product.h"
#include "tests/products/network_product_fixture.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// The run's own reading of an existing installation: the level files along the PATH, then
// every product's existing configuration, in registry order.
TEST_F(NetworkProductTest, ExistingInstallationReadByTheRunReachesTheSections) {
  // Each directory with a level file below is on this PATH. The Nw client gets no level file; its
  // driver line is what makes it count as installed.
  WriteConfigSys(machine, {"SET HOSTNAME=office1", "SET PATH=C:\\MUR;C:\\ZOVCOM;D:\\TCPIP\\BIN;D:\\PYL;",
                           "SET ETC=D:\\MPTN\\ETC", "DEVICE=C:\\NETWARE\\LSL.SYS"});
  machine.WriteFile("C:\\ZOVCOM\\keppanis.KLT", LevelRecord('C', 0x51, 0x00, 0x00));
  machine.WriteFile("C:\\ZOVCOM\\PROTOCOL.INI", "[VLAN_KERNEL]\r\n  LANTYPE = 802.3\r\n");
  machine.WriteFile("D:\\TCPIP\\BIN\\keppanis.TCP", LevelRecord('D', 0x45, 0x00, 0x01));
  // An address obtained through dhcpstrt gives TCPIP_DHCP=1, and the section then has no address,
  // router, host or domain lines.
  machine.WriteFile("D:\\TCPIP\\BIN\\SETUP.CMD", "dhcpstrt -i lan0\r\n");
  machine.WriteFile("D:\\MPTN\\ETC\\RESOLV", "domain example.org\r\nnameserver 9.3.1.2\r\n");
  machine.WriteFile("D:\\PYL\\keppanis.PPP", LevelRecord('D', 0x45, 0x00, 0x01));
  machine.WriteFile("D:\\PYL\\PYXNET.INI", "[REMOTELAN01]\r\nPIF = isdn.pif\r\nPCMNAME = P2\r\n[P2]\r\nPortName = COM3\r\n");

  config->LoadExistingConfiguration(true);

  EXPECT_TRUE(config->keltProduct->IsInstalled());
  EXPECT_TRUE(config->tcpipProduct->IsInstalled());
  EXPECT_TRUE(config->pppProduct->IsInstalled());
  EXPECT_TRUE(config->nwProduct->IsInstalled());
  // An installed product stands on the drive it is installed on, its own directories there.
  EXPECT_EQ(config->GetKeltDrive(), 'C');
  // The host name is checked on the product because the section of a DHCP installation leaves it
  // out.
  EXPECT_EQ(config->tcpipProduct->hostName, "OFFICE1");
  config->tcpipProduct->ddns = 1;
  for (NotifyingProduct* product :
       {static_cast<NotifyingProduct*>(config->tcpipProduct), static_cast<NotifyingProduct*>(config->pppProduct)}) {
    // The casts in the list above are needed because a braced list must have a single element type
    // for the loop to deduce.
    product->Select(true, false);
    ASSERT_TRUE(product->IsPlaced());
  }
  EXPECT_EQ(SectionOf(*config->tcpipProduct),
            "\n\n; TCPIP (TCPIP) Section\n"
            "\nTCPIP_Drive=D:\nTCP_DHCP_DDNS_Server=0\nTCP_NFS=0\nTCP_VPN=0\nTCPIP_DDNS=1\nTCPIP_DHCP=1");
  EXPECT_EQ(SectionOf(*config->pppProduct),
            "\n\n; PPP (PPPSERVER) Section\n\nPPP_Drive=D:\nPPP_Ethernet=1\nPPP_ComPort=COM3\nPPP_Modem=isdn.pif");
}

}  // namespace

namespace {

using testsupport::PrintTo;

// Peer services beside the server: the prerequisite check rules them out when the server is
// installed, with the message that names the server.
struct PeerBesideServerCase {
  const char* name;
  std::vector<std::string> arguments;
  bool serverInstalled;
  bool peerPlaced;
  // The reason bits and text expected after the check and before the selection.
  unsigned peerReasons;
  const char* peerText;
};

const PeerBesideServerCase kPeerBesideServerCases[] = {
    {"ServerInstalled", {"-NS"}, true, false, kReasonExcluded,
     "File and Print Server is already installed on this workstation.\n\n"
     "Peer services cannot be installed beside the server.\n"
     "The server already shares files and printers with the network."},
    {"ServerNotInstalled", {"-NS"}, false, true, 0, ""},
    {"ServerInstalledWithoutPrerequisiteCheck", {"-NS", "-NP"}, true, true, 0, ""},
};

class PeerBesideServerTest : public NetworkProductTest,
                             public ::testing::WithParamInterface<PeerBesideServerCase> {};

TEST_P(PeerBesideServerTest, PrerequisiteCheckDecidesWhetherPeerServicesCanBePlaced) {
  const PeerBesideServerCase& c = GetParam();
  // Replaces the config that SetUp published, since the arguments differ from row to row. The
  // defaults have to be set again on the new object.
  config = PublishConfig(c.arguments);
  config->SetDefaultSettings();
  config->baseSystemProduct->ApplyInstalledLevel(LevelRecord('C', 0x45, 0x00, 0x00));
  if (c.serverInstalled) config->qdProduct->ApplyInstalledLevel(LevelRecord('D', 0x45, 0x00, 0x01));
  // The check returns 0 even in the row where it excludes peer services; the exclusion is recorded
  // on the peer product, not in the return value.
  ASSERT_EQ(config->CheckPrerequisites(), 0);
  MurPeerProduct& peer = *config->murPeerProduct;
  EXPECT_EQ(peer.GetReasonBits(), c.peerReasons);
  EXPECT_EQ(peer.GetUnavailableText(), c.peerText);
  // Selecting an excluded product still sets its selected flag but gives it no drive, so the flag
  // is expected in all three rows.
  peer.Select(true, false);
  EXPECT_EQ(peer.IsPlaced(), c.peerPlaced);
  EXPECT_TRUE(peer.GetSelectedFlag());
}

INSTANTIATE_TEST_SUITE_P(Peer, PeerBesideServerTest, ::testing::ValuesIn(kPeerBesideServerCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
