/*
 * Checks both directions of the TCP/IP product: taking over the addressing a machine already has,
 * and writing its own section. For reading, a row's CONFIG.SYS lines and files are put on the
 * machine, ReadExistingConfiguration runs, and the product's fields are compared with the row. For
 * writing, the fields are set directly and the text from SectionOf is compared. The files must be
 * in place before the read, as it takes its values from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/config_object.h"
#include "products/tcpip_product.h"
#include "tests/products/network_product_fixture.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

using Files = std::vector<std::pair<std::string, std::string>>;

// The values expected after a read; an empty string or a dhcp of 0 means that nothing was found
// for that field.
struct Addressing {
  std::string ipAddress;
  std::string subnetMask;
  std::string router;
  std::string hostName;
  std::string domainName;
  std::string nameServer;
  int dhcp = 0;
};

// One machine to read: the lines of CONFIG.SYS, whose PATH and ETC statements lead to the other
// files, and those files as pairs of path and content.
struct ReadCase {
  const char* name;
  std::vector<std::string> configSys;
  Files files;
  Addressing expected;
};

// Defined above the table because the rows copy it while the table is initialised, which happens
// in order of definition. The last word of the route line is not part of the router, which is read
// as 9.3.1.1.
const std::string kSetup = "ifconfig lan0 9.3.1.20 netmask 255.255.255.0\nroute add default 9.3.1.1 1\n";

// Setup lines are read by word position. With lan0 as second word, the third is the address and
// the fifth the mask, whatever the command: "dhcpstrt lan0 x netmask y" gives x and y. Otherwise
// default as third word makes the fourth the router. A missing word reads as empty and still
// overwrites, so a bare "route add default" clears 9.9.9.9. The order of PATH does not decide
// between two setup files: C:\TCPIP\BIN is used although D:\ROLV\BIN stands first.
const ReadCase kReadCases[] = {
    {"AddressMaskAndRouterFromSetup",
     {"SET PATH=C:\\MUR;C:\\TCPIP\\BIN;"},
     {{"C:\\TCPIP\\BIN\\SETUP.CMD", kSetup}},
     {"9.3.1.20", "255.255.255.0", "9.3.1.1", "", "", "", 0}},
    {"DhcpStartTurnsDhcpOn",
     {"SET PATH=C:\\TCPIP\\BIN"},
     {{"C:\\TCPIP\\BIN\\SETUP.CMD", "route -fh\r\ndhcpstrt -i lan0 -d 0\r\n"}},
     {"", "", "", "", "", "", 1}},
    {"DhcpStartOnALan0LineSetsBoth",
     {"SET PATH=C:\\TCPIP\\BIN"},
     {{"C:\\TCPIP\\BIN\\SETUP.CMD", "dhcpstrt lan0 x netmask y\n"}},
     {"x", "y", "", "", "", "", 1}},
    {"Lan0IsComparedExactly",
     {"SET PATH=C:\\TCPIP\\BIN"},
     {{"C:\\TCPIP\\BIN\\SETUP.CMD", "ifconfig LAN0 1.1.1.1 netmask 2.2.2.2\nifconfig lan01 3.3.3.3 netmask 4.4.4.4\n"}},
     {"", "", "", "", "", "", 0}},
    {"Lan0TakesPrecedenceOverDefault",
     {"SET PATH=C:\\TCPIP\\BIN"},
     {{"C:\\TCPIP\\BIN\\SETUP.CMD", "ifconfig lan0 default 5.5.5.5 netmask\n"}},
     {"default", "netmask", "", "", "", "", 0}},
    {"LaterLinesOverwrite",
     {"SET PATH=C:\\TCPIP\\BIN"},
     {{"C:\\TCPIP\\BIN\\SETUP.CMD",
       "ifconfig lan0 1.1.1.1 netmask 255.0.0.0\nroute add default 1.1.1.254\n"
       "ifconfig lan0 2.2.2.2 netmask 255.255.0.0\nroute add default 2.2.2.254\n"}},
     {"2.2.2.2", "255.255.0.0", "2.2.2.254", "", "", "", 0}},
    {"ShortLinesReadNoWordTheyDoNotHave",
     {"SET PATH=C:\\TCPIP\\BIN"},
     {{"C:\\TCPIP\\BIN\\SETUP.CMD", "route add default 9.9.9.9\nifconfig lan0 7.7.7.7\nroute add default\n"}},
     {"7.7.7.7", "", "", "", "", "", 0}},
    {"LastLineWithoutLineEndIsRead",
     {"SET PATH=C:\\TCPIP\\BIN"},
     {{"C:\\TCPIP\\BIN\\SETUP.CMD", "ifconfig lan0 9.3.1.20 netmask 255.255.255.0"}},
     {"9.3.1.20", "255.255.255.0", "", "", "", "", 0}},
    {"SecondBinDirectoryWhenTheFirstHasNoSetup",
     {"SET PATH=C:\\TCPIP\\BIN;D:\\ROLV\\BIN;"},
     {{"C:\\TCPIP\\BIN\\OTHER.CMD", "ifconfig lan0 1.1.1.1 netmask 1\n"},
      {"D:\\ROLV\\BIN\\SETUP.CMD", "ifconfig lan0 6.6.6.6 netmask 255.255.255.128\n"}},
     {"6.6.6.6", "255.255.255.128", "", "", "", "", 0}},
    {"FirstBinDirectoryWinsWhenBothHaveSetup",
     {"SET PATH=D:\\ROLV\\BIN;C:\\TCPIP\\BIN;"},
     {{"C:\\TCPIP\\BIN\\SETUP.CMD", "ifconfig lan0 1.1.1.1 netmask 255.0.0.0\n"},
      {"D:\\ROLV\\BIN\\SETUP.CMD", "ifconfig lan0 6.6.6.6 netmask 255.255.255.128\n"}},
     {"1.1.1.1", "255.0.0.0", "", "", "", "", 0}},
    {"NoBinDirectoryOnThePathReadsNoSetupOfTheRoot",
     {"SET PATH=C:\\MUR;C:\\MUR\\SYSTEM;"},
     {{"C:\\SETUP.CMD", kSetup}, {"C:\\MUR\\SETUP.CMD", kSetup}},
     {"", "", "", "", "", "", 0}},
    {"NoPathStatement", {"SET HOSTNAME=srv"}, {{"C:\\SETUP.CMD", kSetup}}, {"", "", "", "SRV", "", "", 0}},
    {"HostNameUpperCasedFromConfigSys",
     {"SET HOSTNAME=MyHost", "SET PATH=C:\\TCPIP\\BIN"},
     {},
     {"", "", "", "MYHOST", "", "", 0}},
    {"ResolverDomainAndLastNameServer",
     {"SET ETC=C:\\MPTN\\ETC"},
     {{"C:\\MPTN\\ETC\\RESOLV", "domain example.org\nnameserver 9.3.1.2\nnameserver 9.3.1.3\n"}},
     {"", "", "", "", "example.org", "9.3.1.3", 0}},
    {"FirstResolverFileInNameOrder",
     {"SET ETC=C:\\MPTN\\ETC"},
     {{"C:\\MPTN\\ETC\\resolv2", "domain second.org\n"}, {"C:\\MPTN\\ETC\\RESOLV", "domain first.org\n"}},
     {"", "", "", "", "first.org", "", 0}},
    {"ResolverWordsAreComparedExactly",
     {"SET ETC=C:\\MPTN\\ETC"},
     {{"C:\\MPTN\\ETC\\RESOLV", "DOMAIN x.org\nNameServer 1.1.1.1\nsearch y.org\nnameserver\n"}},
     {"", "", "", "", "", "", 0}},
    {"NoEtcStatementReadsNoResolverOfTheRoot",
     {"SET PATH=C:\\MUR"},
     {{"C:\\RESOLV", "domain root.org\nnameserver 1.2.3.4\n"}},
     {"", "", "", "", "", "", 0}},
    {"EtcDirectoryWithoutResolver",
     {"SET ETC=C:\\MPTN\\ETC"},
     {{"C:\\MPTN\\ETC\\HOSTS", "127.0.0.1 localhost\n"}},
     {"", "", "", "", "", "", 0}},
};

class TcpipReadTest : public NetworkProductTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(TcpipReadTest, ReadsTheExistingAddressing) {
  const ReadCase& c = GetParam();
  // PATH, ETC and HOSTNAME come from here; a row without one of them checks that a like-named file
  // in the root directory is not picked up instead.
  WriteConfigSys(machine, c.configSys);
  for (const auto& [path, content] : c.files) machine.WriteFile(path, content);
  TcpipProduct& tcpip = *config->tcpipProduct;
  // One call fills all seven fields, so each row checks them all and also catches a value that
  // lands in the wrong field.
  tcpip.ReadExistingConfiguration();
  EXPECT_EQ(tcpip.ipAddress, c.expected.ipAddress);
  EXPECT_EQ(tcpip.subnetMask, c.expected.subnetMask);
  EXPECT_EQ(tcpip.router, c.expected.router);
  EXPECT_EQ(tcpip.hostName, c.expected.hostName);
  EXPECT_EQ(tcpip.domainName, c.expected.domainName);
  EXPECT_EQ(tcpip.nameServer, c.expected.nameServer);
  EXPECT_EQ(tcpip.dhcp, c.expected.dhcp);
}

INSTANTIATE_TEST_SUITE_P(Tcpip, TcpipReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The host name is replaced on each read, even when CONFIG.SYS has no HOSTNAME statement, so the
// old value must not survive.
TEST_F(NetworkProductTest, TcpipHostNameBecomesEmptyWithoutAStatement) {
  WriteConfigSys(machine, {"SET PATH=C:\\MUR"});
  config->tcpipProduct->hostName = "OLD";
  config->tcpipProduct->ReadExistingConfiguration();
  EXPECT_EQ(config->tcpipProduct->hostName, "");
}

// Unlike the host name, these fields change only when a file supplies a value. Here PATH has no
// TCP/IP directory and there is no ETC statement, so neither a setup nor a resolver file is found.
TEST_F(NetworkProductTest, TcpipReadingWithoutSetupKeepsWhatTheFieldsHeld) {
  WriteConfigSys(machine, {"SET PATH=C:\\MUR"});
  TcpipProduct& tcpip = *config->tcpipProduct;
  tcpip.ipAddress = "1.2.3.4";
  tcpip.nameServer = "5.6.7.8";
  tcpip.ReadExistingConfiguration();
  EXPECT_EQ(tcpip.ipAddress, "1.2.3.4");
  EXPECT_EQ(tcpip.nameServer, "5.6.7.8");
}

// --- The section's three branches ---------------------------------------------------------

struct BranchCase {
  // The three switches that choose which keys close the section: migrate is decided first, then
  // dhcp, and the static address is what remains.
  const char* name;
  int migrate;
  int dhcp;
  int ddns;
  const char* keys;  // what follows the three option flags
};

// With migrate at 1 the DHCP flag is written but DDNS is not, even where ddns is 1. With migrate
// at 0 and dhcp at 1, DDNS appears and the Migrate key does not. With both at 0, six address keys
// are written and neither DHCP nor DDNS.
const BranchCase kBranchCases[] = {
    {"MigrateWritesNoAddressKeys", 1, 0, 1, "\nTCPIP_Migrate=1\nTCPIP_DHCP=0"},
    {"MigrateWithDhcp", 1, 1, 1, "\nTCPIP_Migrate=1\nTCPIP_DHCP=1"},
    {"DhcpWritesDdnsAndNoMigrate", 0, 1, 1, "\nTCPIP_DDNS=1\nTCPIP_DHCP=1"},
    {"DhcpWithoutDdns", 0, 1, 0, "\nTCPIP_DDNS=0\nTCPIP_DHCP=1"},
    {"StaticAddressKeysAsStored", 0, 0, 1,
     "\nTCPIP_IPAddress=9.3.1.20\nTCPIP_SubNetMask=255.255.255.0\nTCPIP_Router=9.3.1.1"
     "\nTCPIP_Hostname=BOX\nTCPIP_DomName=example.org\nTCPIP_NameServer=9.3.1.2"},
};

class TcpipBranchTest : public NetworkProductTest, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(TcpipBranchTest, WritesTheKeysOfItsAddressing) {
  const BranchCase& c = GetParam();
  TcpipProduct& tcpip = *config->tcpipProduct;
  tcpip.migrate = c.migrate;
  tcpip.dhcp = c.dhcp;
  tcpip.ddns = c.ddns;
  // Two of the three option flags are set and NFS is left alone, so the expected 1, 0, 1 shows
  // that each key follows its own field.
  tcpip.dhcpDdnsServer = 1;
  tcpip.vpn = 1;
  // The address fields are filled for every row, so the migrate and DHCP rows prove that stored
  // addresses are held back, not merely empty.
  tcpip.ipAddress = "9.3.1.20";
  tcpip.subnetMask = "255.255.255.0";
  tcpip.router = "9.3.1.1";
  tcpip.hostName = "BOX";
  tcpip.domainName = "example.org";
  tcpip.nameServer = "9.3.1.2";
  // The drive is NONE because no drive has been chosen in this test. The explicit std::string is
  // needed, as two C strings cannot be joined with +.
  EXPECT_EQ(SectionOf(tcpip), std::string("\n\n; TCPIP (TCPIP) Section\n\nTCPIP_Drive=NONE"
                                          "\nTCP_DHCP_DDNS_Server=1\nTCP_NFS=0\nTCP_VPN=1") +
                                  c.keys);
}

INSTANTIATE_TEST_SUITE_P(Tcpip, TcpipBranchTest, ::testing::ValuesIn(kBranchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A line end inside a value would start a new line in the section, and the rest of the value would
// then read as a key of its own. Both switches must be 0 by default here, since only the static
// branch writes these two keys.
TEST_F(NetworkProductTest, TcpipLineEndsInValuesBecomeBlanks) {
  TcpipProduct& tcpip = *config->tcpipProduct;
  tcpip.hostName = "BOX\nQD_Drive=Z:";
  tcpip.domainName = "a\r\nb";
  std::string section = SectionOf(tcpip);
  // The closing line end in the pattern shows that the value stays whole on one line, with the
  // next key following it.
  EXPECT_NE(section.find("\nTCPIP_Hostname=BOX QD_Drive=Z:\n"), std::string::npos) << section;
  // Each character is replaced separately, so the pair \r\n leaves two blanks.
  EXPECT_NE(section.find("\nTCPIP_DomName=a  b\n"), std::string::npos) << section;
  EXPECT_EQ(section.find("\nQD_Drive"), std::string::npos);
}

}  // namespace
