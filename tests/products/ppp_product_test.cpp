/*
 * Checks how the PPP product takes over the settings of an installed dial-in server and how it
 * writes its own section. Reading follows two separate paths: a directory on the PATH of
 * CONFIG.SYS leads to PYXNET.INI with port and modem, and the drive of the installed transport
 * leads to PROTOCOL.INI with the LAN type. A test therefore writes the files and sets the
 * transport's drive before it calls ReadExistingConfiguration, and compares the three fields
 * afterwards. The section tests set the fields directly or read them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/config_object.h"
#include "products/kelt_product.h"
#include "products/ppp_product.h"
#include "tests/products/network_product_fixture.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

using Files = std::vector<std::pair<std::string, std::string>>;

// The port is found in two steps: PCMNAME in the dial-in section names another section, here
// PORT1, and PortName in that one gives COM2. The modem comes directly from PIF, without its
// quotes.
constexpr const char* kPyxnet =
    "[REMOTELAN01]\r\nPIF = \"usr28k.pif\"\r\nPCMNAME = PORT1\r\n\r\n[PORT1]\r\nPortName = COM2\r\n";

struct ReadCase {
  const char* name;
  std::vector<std::string> configSys;
  Files files;
  // The drive the installed transport is on; 0: none.
  char transportDrive;
  // The transport has been given that drive as its target already.
  bool transportPlaced;
  // An empty expected value means the file was read but held no such value; an old value means the
  // field was left alone.
  const char* comPort;
  const char* modem;
  const char* lanType;
};

// Every case starts with these, so a file that is not read shows as the field unchanged.
constexpr const char* kOldPort = "COM9";
constexpr const char* kOldModem = "old.pif";
constexpr const char* kOldLanType = "old";

// Since the two files are found independently, a row can change port and modem and leave the LAN
// type, or the reverse. A PATH entry of D:\PYL\BIN also leads to the file in D:\PYL, but a file in
// the root or in another product's directory is not taken. A missing file keeps the old values,
// while a file without the wanted section empties them.
const ReadCase kReadCases[] = {
    {"ModemPortAndLanType",
     {"SET PATH=C:\\MUR;D:\\PYL;"},
     {{"D:\\PYL\\PYXNET.INI", kPyxnet},
      {"C:\\ZOVCOM\\PROTOCOL.INI", "[VLAN_KERNEL]\r\n  DRIVERNAME = VLANKRNL$\r\n  LANTYPE = 802.3\r\n"}},
     'C', false, "COM2", "usr28k.pif", "802.3"},
    {"LanTypeOfATransportGivenItsDrive",
     {"SET PATH=C:\\MUR"},
     {{"D:\\ZOVCOM\\PROTOCOL.INI", "[VLAN_KERNEL]\r\nLANTYPE = 802.3\r\n"}},
     'D', true, kOldPort, kOldModem, "802.3"},
    {"DirectoryBelowTheProductsOnThePath",
     {"SET PATH=D:\\PYL\\BIN;C:\\MUR"},
     {{"D:\\PYL\\PYXNET.INI", kPyxnet}},
     0, false, "COM2", "usr28k.pif", kOldLanType},
    {"NoProductDirectoryOnThePathReadsNoFileOfTheRoot",
     {"SET PATH=C:\\MUR;C:\\MUR\\SYSTEM"},
     {{"C:\\PYXNET.INI", kPyxnet}, {"C:\\MUR\\PYXNET.INI", kPyxnet}},
     0, false, kOldPort, kOldModem, kOldLanType},
    {"DirectoryWithoutTheFileChangesNothing",
     {"SET PATH=D:\\PYL"},
     {{"D:\\PYL\\OTHER.INI", kPyxnet}},
     0, false, kOldPort, kOldModem, kOldLanType},
    {"ProfileNamingAMissingSectionLeavesThePortEmpty",
     {"SET PATH=D:\\PYL"},
     {{"D:\\PYL\\PYXNET.INI", "[REMOTELAN01]\nPIF = a.pif\nPCMNAME = PORT7\n[PORT1]\nPortName = COM2\n"}},
     0, false, "", "a.pif", kOldLanType},
    {"NoProfileNameTakesNoPortOfAnotherProfile",
     {"SET PATH=D:\\PYL"},
     {{"D:\\PYL\\PYXNET.INI", "[REMOTELAN01]\nPIF = a.pif\n[PORT1]\nPortName = COM2\n"}},
     0, false, "", "a.pif", kOldLanType},
    {"NoDialInSectionEmptiesBoth",
     {"SET PATH=D:\\PYL"},
     {{"D:\\PYL\\PYXNET.INI", "[PORT1]\nPortName = COM2\n"}},
     0, false, "", "", kOldLanType},
    {"BlanksAndQuotesAroundValuesAreDropped",
     {"SET PATH=D:\\PYL"},
     {{"D:\\PYL\\PYXNET.INI", "[REMOTELAN01]\nPIF=\" usr 28k.pif \"  \nPCMNAME=  PORT1\n[PORT1]\nPortName=\"COM3\""}},
     0, false, "COM3", "usr 28k.pif", kOldLanType},
    {"TokenRingFrameType",
     {"SET PATH=C:\\MUR"},
     {{"C:\\ZOVCOM\\PROTOCOL.INI", "[VLAN_KERNEL]\nLANTYPE = 802.5\n"}},
     'C', false, kOldPort, kOldModem, "802.5"},
    {"ProtocolIniWithoutTheKernelSectionEmptiesTheLanType",
     {"SET PATH=C:\\MUR"},
     {{"C:\\ZOVCOM\\PROTOCOL.INI", "[PROT_MAN]\nDRIVERNAME = PROTMAN$\nLANTYPE = 802.3\n"}},
     'C', false, kOldPort, kOldModem, ""},
    {"NoTransportDriveReadsNoProtocolIni",
     {"SET PATH=C:\\MUR"},
     {{"C:\\ZOVCOM\\PROTOCOL.INI", "[VLAN_KERNEL]\nLANTYPE = 802.3\n"}},
     0, false, kOldPort, kOldModem, kOldLanType},
    {"TransportDriveWithoutProtocolIni", {"SET PATH=C:\\MUR"}, {{"D:\\ZOVCOM\\X", ""}}, 'D', false, kOldPort, kOldModem,
     kOldLanType},
};

class PppReadTest : public NetworkProductTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(PppReadTest, ReadsTheInstalledDialInSettings) {
  const ReadCase& c = GetParam();
  WriteConfigSys(machine, c.configSys);
  for (const auto& [path, content] : c.files) machine.WriteFile(path, content);
  if (c.transportDrive != 0) {
    // The drive letter in the record is what tells the reader where to look for PROTOCOL.INI, so
    // this has to come before the reading.
    config->keltProduct->ApplyInstalledLevel(LevelRecord(c.transportDrive, 0x51, 0x00, 0x00));
    // An installed product stands on the drive it is installed on, its own directories there.
    ASSERT_EQ(config->GetKeltDrive(), c.transportDrive);
    if (c.transportPlaced) {
      // Setting the same drive explicitly must be accepted and must not change where the file is
      // looked for.
      ASSERT_EQ(config->SetKeltDrive(c.transportDrive), c.transportDrive);
    }
  }
  PppProduct& ppp = *config->pppProduct;
  // The fields get values that no file contains, so that untouched fields can be told from emptied
  // ones.
  ppp.comPort = kOldPort;
  ppp.modem = kOldModem;
  ppp.lanType = kOldLanType;
  ppp.ReadExistingConfiguration();
  EXPECT_EQ(ppp.comPort, c.comPort);
  EXPECT_EQ(ppp.modem, c.modem);
  EXPECT_EQ(ppp.lanType, c.lanType);
}

INSTANTIATE_TEST_SUITE_P(Ppp, PppReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The section ----------------------------------------------------------------------------

struct EthernetCase {
  const char* lanType;
  const char* flag;
};

class PppEthernetTest : public NetworkProductTest, public ::testing::WithParamInterface<EthernetCase> {};

// The comparison is exact: 802.3 writes 1, but the same text with a blank or a further digit
// behind it writes 0, as does an empty type.
TEST_P(PppEthernetTest, OnlyTheEthernetFrameTypeWritesOne) {
  PppProduct& ppp = *config->pppProduct;
  ppp.lanType = GetParam().lanType;
  ppp.comPort = "COM1";
  ppp.modem = "modem.pif";
  EXPECT_EQ(SectionOf(ppp), std::string("\n\n; PPP (PPPSERVER) Section\n\nPPP_Drive=NONE\nPPP_Ethernet=") +
                                GetParam().flag + "\nPPP_ComPort=COM1\nPPP_Modem=modem.pif");
}

INSTANTIATE_TEST_SUITE_P(Ppp, PppEthernetTest,
                         ::testing::Values(EthernetCase{"802.3", "1"}, EthernetCase{"802.5", "0"},
                                           EthernetCase{"", "0"}, EthernetCase{"802.3 ", "0"},
                                           EthernetCase{"802.30", "0"}));

// The choice works as a yes or no. Any value other than 0, such as 7, gives 802.3, and 0 empties
// the type instead of naming another one.
TEST_F(NetworkProductTest, PppLanTypeFromTheFrameTypeChoice) {
  PppProduct& ppp = *config->pppProduct;
  ppp.SetLanType(1);
  EXPECT_EQ(ppp.lanType, "802.3");
  ppp.SetLanType(0);
  EXPECT_EQ(ppp.lanType, "");
  ppp.SetLanType(7);
  EXPECT_EQ(ppp.lanType, "802.3");
}

TEST_F(NetworkProductTest, PppNoProductDirectoryWritesPortAndModemEmpty) {
  WriteConfigSys(machine, {"SET PATH=C:\\MUR"});
  PppProduct& ppp = *config->pppProduct;
  // The PATH leads to no dial-in directory, so the reading changes nothing and the fields keep the
  // empty values they started with.
  ppp.ReadExistingConfiguration();
  ppp.Select(true, false);
  // The settings are written even when empty, and an empty LAN type counts as not Ethernet.
  EXPECT_EQ(SectionOf(ppp), "\n\n; PPP (PPPSERVER) Section\n\nPPP_Drive=C:\nPPP_Ethernet=0\nPPP_ComPort=\nPPP_Modem=");
}

// Each line-end character becomes one blank, so two of them leave two blanks. Otherwise [EXTRA]
// would start a section and X=1 a setting of its own.
TEST_F(NetworkProductTest, PppLineEndsInValuesBecomeBlanks) {
  PppProduct& ppp = *config->pppProduct;
  ppp.comPort = "COM1\n\n[EXTRA]";
  ppp.modem = "m\r\nX=1";
  EXPECT_EQ(SectionOf(ppp),
            "\n\n; PPP (PPPSERVER) Section\n\nPPP_Drive=NONE\nPPP_Ethernet=0\nPPP_ComPort=COM1  [EXTRA]\nPPP_Modem=m  X=1");
}

}  // namespace
