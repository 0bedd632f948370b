// Whole runs of a prepared installation: the CD on Z:, the marker on W: and the PROTOCOL.INI
// the installation was prepared with in the root of the configuration drive.
#include <gtest/gtest.h>

#include <string>

#include "support/prepared_machine.h"
#include "support/transport_machine.h"
#include "whole_run.h"

namespace {

const char kTcpipNif[] =
    "[TCPIP]\n"
    "Title = \"TCP/IP\"\n"
    "DriverName = TCPIP$\n";

const char kLanddNif[] =
    "[LANDD]\n"
    "Title = \"LAN Support\"\n"
    "DriverName = LANDD$\n"
    "[LINKS]\n"
    "type = decimal\n"
    "default = 8\n";

class PreparedInstallationRunTest : public WholeRunTest {
 protected:
  void SetUp() override {
    WholeRunTest::SetUp();
    MakePreparedInstallation(machine);
    transport_machine::WriteCdNifFiles(machine, 'Z', transport_machine::kNewerAbcNif);
    machine.WriteFile("Z:\\HNE\\NIFS\\PROTOCOL\\TCPIP.NIF", kTcpipNif);
    machine.WriteFile("Z:\\HNE\\NIFS\\PROTOCOL\\LANDD.NIF", kLanddNif);
    machine.WriteFile("C:\\CONFIG.SYS", "SET PATH=C:\\MUR;C:\\MUR\\INSTALL;\n");
    machine.WriteFile("C:\\MUR\\INSTALL\\KEPPANIS.BAS", transport_machine::LevelRecord('C', 0x45, 0x00, 0x00));
    for (const char* tool : {"D:\\ZOVINST\\TOLPA", "D:\\ZOVINST\\GIRNDEL.CMD", "D:\\ZOVINST\\VONDRIKE.CMD",
                             "Z:\\HNE\\FARDOMEU\\MEBOLINK.EXE"}) {
      machine.WriteScript(tool, "exit 0\n");
    }
  }

  // The transport section of the configuration file the run wrote.
  std::string TransportSection() {
    const std::string configuration = machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG");
    std::size_t start = configuration.find("\n\n; KELT Section\n");
    if (start == std::string::npos) return configuration;
    std::size_t end = configuration.find("\n}", start);
    return configuration.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
  }
};

// The adapter section ABC_nif2 is named ABC_nif for the new installation; both protocols
// bound to it keep their bindings, each at its logical adapter number, with the values of
// their NIF files as every prepared installation's protocols have them. The server's
// NetBIOS gets NetBEUI at logical adapter 0 from the adapter page, fitted by the tuning.
TEST_F(PreparedInstallationRunTest, ProtocolsBoundToANumberedAdapterSectionReachTheTransportSection) {
  machine.WriteFile("D:\\PROTOCOL.INI",
                    "[PROT_MAN]\r\n"
                    "   DriverName = PROTMAN$\r\n"
                    "[ABC_nif2]\r\n"
                    "   DriverName = ABC2$\r\n"
                    "   INTERRUPT = 5\r\n"
                    "[TCPIP_nif]\r\n"
                    "   DriverName = TCPIP$\r\n"
                    "   Bindings = ABC_nif2\r\n"
                    "[LANDD_nif]\r\n"
                    "   DriverName = LANDD$\r\n"
                    "   Bindings = ,ABC_nif2\r\n"
                    "   LINKS = 12\r\n");
  ASSERT_EQ(Run(std::string(kFinishConfigurationWithAdapter) + "answer ok\n"), 0);
  EXPECT_EQ(TransportSection(),
            "\n\n; KELT Section\n"
            "\nKZTune=1"
            "\nReWriteProtocol=0"
            "\n\nKELT = {"
            "\n\n   PROTOCOL_SECTION = ("
            "\n      NIF = TCPIP.NIF"
            "\n      SECTION_NAME = TCPIP_nif"
            "\n      DriverName=TCPIP$"
            "\n      Bindings=ABC_nif"
            "\n   )"
            "\n\n   PROTOCOL_SECTION = ("
            "\n      NIF = NETBEUI.NIF"
            "\n      SECTION_NAME = NETBEUI_nif"
            "\n      DriverName=NETBEUI$"
            "\n      SESSIONS=254"
            "\n      Bindings=ABC_nif"
            "\n   )"
            "\n\n   PROTOCOL_SECTION = ("
            "\n      NIF = LANDD.NIF"
            "\n      SECTION_NAME = LANDD_nif"
            "\n      DriverName=LANDD$"
            "\n      LINKS=,8"
            "\n      Bindings=,ABC_nif"
            "\n   )"
            "\n\n   NETBIOS_SECTION = ("
            "\n      SECTION_NAME = NETBIOS"
            "\n      DRIVER_NAME = NETBIOS$"
            "\n      ADAPTER0 = NETBEUI$,0"
            "\n   )"
            "\n\n   ADAPTER_SECTION =  ("
            "\n      NIF = ABC.NIF"
            "\n      SECTION_NAME = ABC_nif"
            "\n      ADAPTERCARDTYPE = Ethernet"
            "\n      DriverName=ABC$"
            "\n      INTERRUPT=3"
            "\n   )"
            "\n}");
}

}  // namespace
