// Whole runs of the built program on a copy of the sample machine, its windows worked by a
// script through the configuration window's adapter and protocol page and the dialogs it
// opens, checked in VELMORAD.CFG's transport section and on the drives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/sample_run.h"
#include "ui/adapters/sample_page_steps.h"

namespace fs = std::filesystem;

namespace {

void WriteHostFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// An adapter driver on a diskette, in a folder of its own below the one the user names.
const char kNewCardNif[] =
    "[NEWCARD]\n"
    "Type = NDIS\n"
    "Title = \"NewCard Token Ring Adapter\"\n"
    "DriverName = NEWCARD$\n"
    "\n"
    "[FILE]\n"
    "Name = NEWCARD.MUR\n"
    "\n"
    "[IOBASE]\n"
    "display = \"I/O base\"\n"
    "type = hexadecimal\n"
    "default = \"0xA20\"\n"
    "range = A20-A2F\n";

// A driver whose file names climb out of the diskette's folder to the boot drive.
const char kHostileNif[] =
    "[BAD]\n"
    "Title = \"Bad Adapter\"\n"
    "DriverName = BAD$\n"
    "\n"
    "[FILE]\n"
    "Name = ..\\..\\c\\CONFIG.MUR\n";

class NifDialogsRunTest : public SampleRunTest {
 protected:
  // A diskette in A: (the folder "a" of the sample).
  void AddDiskette() {
    fs::path host = folder / "examples" / "host.ini";
    std::string text = sample_run::ReadHostFile(host);
    std::size_t drives = text.find("[drives]\n");
    ASSERT_NE(drives, std::string::npos);
    text.insert(drives + 9, "A = local, FAT, a\n");
    WriteHostFile(host, text);
    fs::create_directories(folder / "examples" / "a");
  }

  bool Exists(const std::string& relative) { return fs::exists(folder / "examples" / relative); }
  std::string Failure() { return Output() + Transcript(); }
  // The transport section: from its header to the end of the file.
  std::string TransportSection() {
    std::string configuration = Configuration();
    std::size_t start = configuration.find("; KELT Section");
    return start == std::string::npos ? std::string() : configuration.substr(start);
  }
  // The block of a section in the transport section, from its opening line to its ")".
  std::string Block(const std::string& sectionName) {
    std::string section = TransportSection();
    std::size_t name = section.find("SECTION_NAME = " + sectionName + "\n");
    if (name == std::string::npos) return "";
    std::size_t start = section.rfind('\n', section.rfind("_SECTION =", name)) + 4;
    std::size_t end = section.find("\n   )", name);
    return section.substr(start, end - start);
  }
};

// The sample's adapter with the protocols it has installed and the TCP/IP protocol that
// the chosen TCP/IP product adds.
const char kLanddBlock[] =
    "PROTOCOL_SECTION = (\n"
    "      NIF = LANDD.NIF\n"
    "      SECTION_NAME = LANDD_nif\n"
    "      DriverName=LANDD$\n"
    "      ETHERAND_TYPE=\"I\"\n"
    "      SYSTEM_KEY=0x0\n"
    "      OPEN_OPTIONS=0x2000\n"
    "      TRACE=0x0\n"
    "      LINKS=8\n"
    "      MAX_SAPS=3\n"
    "      MAX_G_SAPS=0\n"
    "      USERDATA=0\n"
    "      Bindings=ETHLAN_nif";

// NetBIOS over TCP/IP bound to the sample's adapter through the add-protocol dialog.
const char kBindNetbiosOverTcpip[] =
    "select 9502 \"Ethernet LAN Adapter\"\n"
    "press 9507\n"
    "dialog 9800\n"
    "select 9809 \"NetBIOS over TCP/IP\"\n"
    "press 1\n";

TEST_F(NifDialogsRunTest, NetbiosOverTcpipIsBoundAtTheNextNetbiosNumberAndMoved) {
  ASSERT_EQ(RunProgram(std::string(kToTheAdapterPage) + kBindNetbiosOverTcpip +
                "select 9502 \"1 - NetBIOS over TCP/IP\"\n"
                "press 9511\n"
                "dialog 12600\n"
                "select 12603 1\n"
                "press 1\n"
                "answer ok \"has this logical adapter number already\"\n"
                "select 12603 2\n"
                "press 1\n"
                "select 9502 \"Ethernet LAN Adapter\"\n"
                "press 9507\n"
                "dialog 9800\n"
                "select 9809 \"NetBIOS Protocol (NetBEUI)\"\n"
                "press 1\n"
                "answer ok \"NetBIOS Protocol (NetBEUI) is bound to this adapter already.\"\n" +
                kDhcp + kFinish),
            0)
      << Failure();
  EXPECT_EQ(Block("TCPBEUI_nif"),
            "PROTOCOL_SECTION = (\n"
            "      NIF = TCPBEUI.NIF\n"
            "      SECTION_NAME = TCPBEUI_nif\n"
            "      DriverName=TCPBEUI$\n"
            "      SESSIONS=,,225\n"
            "      NCBS=,,219\n"
            "      NAMES=,,40\n"
            "      PACKETS=,,100\n"
            "      DATAGRAMPACKETS=,,21\n"
            "      Bindings=,,ETHLAN_nif")
      << TransportSection();
  EXPECT_EQ(Block("NETBIOS"),
            "NETBIOS_SECTION = (\n"
            "      SECTION_NAME = NETBIOS\n"
            "      DRIVER_NAME = NETBIOS$\n"
            "      ADAPTER0 = netbeui$,0\n"
            "      ADAPTER2 = TCPBEUI$,2")
      << TransportSection();
  // The refused second NetBEUI left the first one alone.
  EXPECT_EQ(TransportSection().find("NIF = NETBEUI.NIF"), TransportSection().rfind("NIF = NETBEUI.NIF"));
}

TEST_F(NifDialogsRunTest, ParametersAreTakenWithinTheirRulesAndHexadecimalValuesKeepTheirForm) {
  ASSERT_EQ(RunProgram(std::string(kToTheAdapterPage) +
                // The page fits NetBEUI's resources before its parameters are shown.
                "select 9502 \"0 - NetBIOS Protocol (NetBEUI)\"\n"
                "press 9506\n"
                "answer ok \"NetBIOS resources of the protocols were fitted\"\n"
                "dialog 9700\n"
                "open 9702 \"Memory selectors\"\n"
                "dialog 5000\n"
                "set 5006 60\n"
                "press 1\n"
                "answer ok \"Memory selectors takes a whole number from 1 to 50.\"\n"
                "set 5006 twelve\n"
                "press 1\n"
                "answer ok \"Memory selectors takes a whole number from 1 to 50.\"\n"
                "set 5006 20\n"
                "press 1\n"
                "press 1\n"
                "select 9502 \"Ethernet LAN Adapter\"\n"
                "press 9506\n"
                "dialog 9700\n"
                "open 9702 \"I/O port base address\"\n"
                "dialog 5000\n"
                "set 5006 320\n"
                "press 1\n"
                "answer ok \"0x300, 0x320, 0x340, 0x360\"\n"
                "set 5006 0x320\n"
                "press 1\n"
                "press 1\n" +
                // Edited by hand, NetBEUI is not tuned again.
                kFinishUntuned),
            0)
      << Failure();
  const std::string section = TransportSection();
  EXPECT_EQ(section.rfind("; KELT Section\n\nKZTune=0\nReWriteProtocol=0\n", 0), 0u) << section;
  EXPECT_EQ(Block("NETBEUI_nif"),
            "PROTOCOL_SECTION = (\n"
            "      NIF = NETBEUI.NIF\n"
            "      SECTION_NAME = NETBEUI_nif\n"
            "      DriverName=netbeui$\n"
            "      SESSIONS=254\n"
            "      NCBS=254\n"
            "      NAMES=42\n"
            "      SELECTORS=20\n"
            "      PACKETS=264\n"
            "      DATAGRAMPACKETS=2\n"
            "      LOOPPACKETS=8\n"
            "      Bindings=ETHLAN_nif")
      << section;
  EXPECT_EQ(Block("ETHLAN_nif"),
            "ADAPTER_SECTION =  (\n"
            "      NIF = ETHLAN.NIF\n"
            "      SECTION_NAME = ETHLAN_nif\n"
            "      ADAPTERCARDTYPE = Ethernet\n"
            "      DriverName=ETHLAN$\n"
            "      IOADDRESS=0x320\n"
            "      INTERRUPT=10")
      << section;
  EXPECT_EQ(Block("LANDD_nif"), kLanddBlock);
}

TEST_F(NifDialogsRunTest, AnAdapterDriverFromADisketteFolderIsInstalledAndAdded) {
  AddDiskette();
  WriteHostFile(folder / "examples" / "a" / "DRIVERS" / "NEWCARD" / "NEWCARD.NIF", kNewCardNif);
  WriteHostFile(folder / "examples" / "a" / "DRIVERS" / "NEWCARD" / "NEWCARD.MUR", "the driver");
  ASSERT_EQ(RunProgram(std::string(kToTheAdapterPage) +
                "press 9508\n"
                "dialog 4100\n"
                "press 4105\n"
                "dialog 4200\n"
                "set 4208 A:\\DRIVERS\n"
                "press 1\n"
                "dialog 4300\n"
                "press 1\n"
                "answer ok \"The adapter driver is installed.\"\n"
                // A hexadecimal value typed without its prefix is written with it.
                "select 9502 \"NewCard Token Ring Adapter\"\n"
                "press 9506\n"
                "dialog 9700\n"
                "open 9702 \"I/O base\"\n"
                "dialog 5000\n"
                "set 5006 A30\n"
                "press 1\n"
                "answer ok \"I/O base takes a whole number from A20 to A2F.\"\n"
                "set 5006 A25\n"
                "press 1\n"
                "press 1\n" +
                kFinish),
            0)
      << Failure();
  EXPECT_EQ(Block("NEWCARD_nif"),
            "ADAPTER_SECTION =  (\n"
            "      NIF = NEWCARD.NIF\n"
            "      SECTION_NAME = NEWCARD_nif\n"
            "      ADAPTERCARDTYPE = TokenRing\n"
            "      DriverName=NEWCARD$\n"
            "      IOBASE=0xA25")
      << TransportSection();
  // The installed transport and the tables get the NIF, the tables the driver.
  EXPECT_EQ(Drive("c/ZOVCOM/MACS/NEWCARD.NIF"), kNewCardNif);
  EXPECT_EQ(Drive("d/ZOVINST/TABLES/ZOVCOM/MACS/NEWCARD.NIF"), kNewCardNif);
  EXPECT_EQ(Drive("d/ZOVINST/TABLES/ZOVCOM/MACS/NEWCARD.MUR"), "the driver");
  EXPECT_FALSE(Exists("c/ZOVCOM/MACS/NEWCARD.MUR"));
}

TEST_F(NifDialogsRunTest, AHostileNifIsRefusedAndEveryCancelLeavesTheConfigurationAsItWas) {
  ASSERT_EQ(RunProgram(std::string(kToTheAdapterPage) + kFinish), 0) << Failure();
  const std::string untouched = Configuration();
  ASSERT_FALSE(untouched.empty());
  fs::remove(folder / "examples" / "d" / "ZOVINST" / "TABLES" / "VELMORAD.CFG");

  AddDiskette();
  WriteHostFile(folder / "examples" / "a" / "BAD" / "BAD.NIF", kHostileNif);
  const std::string config = Drive("c/CONFIG.SYS");
  ASSERT_EQ(RunProgram(std::string(kToTheAdapterPage) +
                // The hostile driver: refused, then Cancel in the three dialogs.
                "press 9508\n"
                "dialog 4100\n"
                "press 4105\n"
                "dialog 4200\n"
                "set 4208 A:\\BAD\n"
                "press 1\n"
                "dialog 4300\n"
                "press 1\n"
                "answer ok \"names ..\\..\\C\\CONFIG.MUR, which lies outside\"\n"
                "press 2\n"
                "press 2\n"
                "press 2\n"
                // A value refused, then Cancel in the editor and in the parameters dialog.
                "select 9502 \"Ethernet LAN Adapter\"\n"
                "press 9506\n"
                "dialog 9700\n"
                "open 9702 \"Interrupt level\"\n"
                "dialog 5000\n"
                "set 5006 4\n"
                "press 1\n"
                "answer ok \"3, 5, 9, 10, 11, 15\"\n"
                "press 2\n"
                "open 9702 \"Interrupt level\"\n"
                "dialog 5000\n"
                "set 5006 5\n"
                "press 1\n"
                "press 2\n"
                // Cancel in the protocol and logical number dialogs.
                "press 9507\n"
                "dialog 9800\n"
                "select 9809 \"NetBIOS over TCP/IP\"\n"
                "press 2\n"
                "select 9502 \"0 - IEEE 802.2 Protocol\"\n"
                "press 9511\n"
                "dialog 12600\n"
                "select 12603 7\n"
                "press 2\n" +
                kFinish),
            0)
      << Failure();
  EXPECT_EQ(Configuration(), untouched);
  EXPECT_EQ(Drive("c/CONFIG.SYS"), config);
  EXPECT_FALSE(Exists("c/ZOVCOM/MACS/BAD.NIF"));
  EXPECT_FALSE(Exists("d/ZOVINST/TABLES/ZOVCOM"));
}

TEST_F(NifDialogsRunTest, BackFromTheConfigurationWindowDropsTheBindingsMadeThere) {
  ASSERT_EQ(RunProgram(std::string(kToTheAdapterPage) + kFinish), 0) << Failure();
  const std::string untouched = Configuration();
  fs::remove(folder / "examples" / "d" / "ZOVINST" / "TABLES" / "VELMORAD.CFG");

  ASSERT_EQ(RunProgram(std::string(kToTheAdapterPage) + kBindNetbiosOverTcpip +
                "press 2\n"
                "dialog 8100\n"
                "press 1\n"
                "dialog 8200\n" +
                kFinish),
            0)
      << Failure();
  EXPECT_EQ(Configuration(), untouched);
}

}  // namespace
