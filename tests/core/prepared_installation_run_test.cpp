// Whole runs of a prepared installation: the CD on Z:, the marker on W: and the PROTOCOL.INI
// the installation was prepared with in the root of the configuration drive.
#include <gtest/gtest.h>

#include <string>

#include "support/transport_section_text.h"
#include "support/whole_run.h"

namespace {

using namespace transport_text;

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

class PreparedInstallationRunTest : public PreparedRunTest {
 protected:
  void SetUp() override {
    PreparedRunTest::SetUp();
    machine.WriteFile("Z:\\HNE\\NIFS\\PROTOCOL\\TCPIP.NIF", kTcpipNif);
    machine.WriteFile("Z:\\HNE\\NIFS\\PROTOCOL\\LANDD.NIF", kLanddNif);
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
  EXPECT_EQ(SectionOf(Configuration()),
            Section(1, 0,
                    {ProtocolBlock("TCPIP.NIF", "TCPIP_nif", {"DriverName=TCPIP$", "Bindings=ABC_nif"}),
                     ProtocolBlock("NETBEUI.NIF", "NETBEUI_nif",
                                   {"DriverName=NETBEUI$", "SESSIONS=254", "Bindings=ABC_nif"}),
                     ProtocolBlock("LANDD.NIF", "LANDD_nif", {"DriverName=LANDD$", "LINKS=,8", "Bindings=,ABC_nif"}),
                     NetbiosBlock({"ADAPTER0 = NETBEUI$,0"}),
                     AdapterBlock("ABC.NIF", "ABC_nif", "Ethernet", {"DriverName=ABC$", "INTERRUPT=3"})}));
}

// The prepared PROTOCOL.INI is read from the root of the configuration drive: the report of
// a keyword it rejects names that file, drive and all.
TEST_F(PreparedInstallationRunTest, TheReportOfARejectedKeywordNamesTheFileAsRead) {
  machine.WriteFile("D:\\PROTOCOL.INI", "Stray = 1\r\n[PROT_MAN]\r\n   DriverName = PROTMAN$\r\n");
  EXPECT_EQ(Run("answer cancel \"D:\\PROTOCOL.INI\"\n"), 5);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes().back().text.find("\nD:\\PROTOCOL.INI\n"), std::string::npos) << Boxes().back().text;
  EXPECT_EQ(Boxes().back().text.find(":\\ZOVCOM"), std::string::npos) << Boxes().back().text;
}

}  // namespace
