// Whole runs of the program over an installed transport whose NetBIOS protocols the
// tuning fits after the configuration window, as VELMORAD.CFG's transport section shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/texts.h"
#include "support/finishing_machine.h"
#include "support/transport_machine.h"
#include "support/whole_run.h"

namespace {

const char kTcpbeuiNif[] =
    "[TCPBEUI]\n"
    "Title = \"NetBIOS over TCP/IP\"\n"
    "DriverName = TCPBEUI$\n"
    "[FILE]\n"
    "Name = NETBIOS.MUR\n";

const char kProtocolIniHead[] =
    "[PROT_MAN]\r\n"
    "   DriverName = PROTMAN$\r\n"
    "[ABC_nif]\r\n"
    "   DriverName = ABC$\r\n"
    "   INTERRUPT = 5\r\n";

// NetBIOS over TCP/IP needs the server's TCP/IP address: the TCP/IP page takes it from DHCP.
const char kDhcp[] = "select 8202 \"TCP/IP settings\"\ncheck 9020 on\n";
const std::string kFinishWithDhcp = std::string("dialog 8100\npress 1\ndialog 8200\n") + kDhcp + "press 1\n" +
                                    kConfirmConfiguration;

// A machine on which a run can finish, with the transport of the CD's level installed on
// C: (so the tuning asks the NETBEUI$ driver, which is not loaded).
class NetbiosTuningRunTest : public WholeRunTest {
 protected:
  void SetUp() override {
    WholeRunTest::SetUp();
    InstallBaseSystemAndTools(machine, 'E', "C:\\MUR;C:\\MUR\\INSTALL;C:\\ZOVCOM;");
    machine.WriteFile("C:\\ZOVCOM\\KEPPANIS.KLT", transport_machine::LevelRecord('C', 0x51, 0x00, 0x00));
    machine.WriteFile("C:\\ZOVCOM\\PROTOCOL\\TCPBEUI.NIF", kTcpbeuiNif);
  }

  void InstallTransport(const std::string& protocols) {
    transport_machine::WriteInstalledTransport(machine, 'C', kProtocolIniHead + protocols);
  }


  // The protocol block of the section in the configuration file; empty when it has none.
  std::string ProtocolBlock(const std::string& configuration, const std::string& sectionName) {
    std::size_t start = configuration.find("\n      SECTION_NAME = " + sectionName + "\n");
    if (start == std::string::npos) return "";
    std::size_t end = configuration.find("\n   )", start);
    return configuration.substr(start, end - start);
  }
};

TEST_F(NetbiosTuningRunTest, TunedKeywordsReachTheTransportSectionWithTheTuningFlag) {
  InstallTransport(
      "[NETBEUI_nif]\r\n   DriverName = NETBEUI$\r\n   Bindings = ABC_nif\r\n   SESSIONS = 40\r\n   NCBS = 95\r\n"
      "   NAMES = 21\r\n   PACKETS = 350\r\n   DATAGRAMPACKETS = 10\r\n   LOOPPACKETS = 8\r\n"
      "[TCPBEUI_nif]\r\n   DriverName = TCPBEUI$\r\n   Bindings = ABC_nif\r\n   SESSIONS = 40\r\n   NCBS = 95\r\n"
      "   NAMES = 21\r\n   PACKETS = 100\r\n   DATAGRAMPACKETS = 25\r\n");
  // The tuning's message, then the final one.
  ASSERT_EQ(Run(kFinishWithDhcp + std::string("answer ok\nanswer ok\n")), 0);

  ASSERT_EQ(BoxesAfterConfirmation().size(), 2u);
  EXPECT_EQ(BoxesAfterConfirmation()[0].title, LoadResString(849));
  EXPECT_NE(BoxesAfterConfirmation()[0].text.find(LoadResString(850)), std::string::npos) << BoxesAfterConfirmation()[0].text;
  EXPECT_EQ(BoxesAfterConfirmation()[1].text, LoadResString(904));

  const std::string configuration = Configuration();
  EXPECT_NE(configuration.find("\n\n; KELT Section\n\nKZTune=1\nReWriteProtocol=0\n"), std::string::npos)
      << configuration;
  // Two bindings share 439 commands; NetBEUI fits its segment with the sizes of a driver
  // that is not loaded, NetBIOS over TCP with its own.
  EXPECT_EQ(ProtocolBlock(configuration, "NETBEUI_nif"),
            "\n      SECTION_NAME = NETBEUI_nif"
            "\n      DriverName=NETBEUI$"
            "\n      SESSIONS=254"
            "\n      Bindings=ABC_nif"
            "\n      NCBS=219"
            "\n      NAMES=42"
            "\n      PACKETS=276"
            "\n      DATAGRAMPACKETS=10"
            "\n      LOOPPACKETS=8")
      << configuration;
  EXPECT_EQ(ProtocolBlock(configuration, "TCPBEUI_nif"),
            "\n      SECTION_NAME = TCPBEUI_nif"
            "\n      DriverName=TCPBEUI$"
            "\n      Bindings=ABC_nif"
            "\n      SESSIONS=225"
            "\n      NCBS=219"
            "\n      NAMES=40"
            "\n      PACKETS=100"
            "\n      DATAGRAMPACKETS=21")
      << configuration;
}

struct UntunedCase {
  const char* name;
  const char* protocols;
  const char* block;
  const char* sectionName;
};

void PrintTo(const UntunedCase& c, std::ostream* out) { *out << c.name; }

const UntunedCase kUntunedRuns[] = {
    {"NoNetbiosProtocol", "[TCPIP_nif]\r\n   DriverName = TCPIP$\r\n   Bindings = ABC_nif\r\n   NCBS = 1\r\n",
     "\n      SECTION_NAME = TCPIP_nif\n      DriverName=TCPIP$\n      Bindings=ABC_nif\n      NCBS=1", "TCPIP_nif"},
    // NetBIOS over TCP already holds the fitted values; NetBEUI, which it does not have,
    // changes nothing either.
    {"TcpbeuiAlreadyTuned",
     "[TCPBEUI_nif]\r\n   DriverName = TCPBEUI$\r\n   Bindings = ABC_nif\r\n   SESSIONS = 225\r\n"
     "   NCBS = 255\r\n   NAMES = 38\r\n   PACKETS = 94\r\n   DATAGRAMPACKETS = 20\r\n",
     "\n      SECTION_NAME = TCPBEUI_nif\n      DriverName=TCPBEUI$\n      Bindings=ABC_nif\n      SESSIONS=225"
     "\n      NCBS=255\n      NAMES=38\n      PACKETS=94\n      DATAGRAMPACKETS=20",
     "TCPBEUI_nif"},
};

class NetbiosUntunedRunTest : public NetbiosTuningRunTest, public ::testing::WithParamInterface<UntunedCase> {};

TEST_P(NetbiosUntunedRunTest, NothingToTuneLeavesTheFlagClearAndTellsNothing) {
  if (std::string(GetParam().sectionName) == "TCPIP_nif") {
    machine.WriteFile("C:\\ZOVCOM\\PROTOCOL\\TCPIP.NIF", "[TCPIP]\nTitle = \"TCP/IP\"\nDriverName = TCPIP$\n");
  }
  InstallTransport(GetParam().protocols);
  // Without the server, whose NetBIOS the adapter page would bind NetBEUI for.
  ASSERT_EQ(Run("dialog 8100\ncheck 8101 off\npress 1\ndialog 8200\n" + std::string(kDhcp) + "press 1\n" +
                kConfirmConfiguration +
                "answer ok\n"),
            0);

  ASSERT_EQ(BoxesAfterConfirmation().size(), 1u);
  EXPECT_EQ(BoxesAfterConfirmation()[0].text, LoadResString(904));
  const std::string configuration = Configuration();
  EXPECT_NE(configuration.find("\n\n; KELT Section\n\nKZTune=0\nReWriteProtocol=0\n"), std::string::npos)
      << configuration;
  EXPECT_EQ(ProtocolBlock(configuration, GetParam().sectionName), GetParam().block) << configuration;
}

INSTANTIATE_TEST_SUITE_P(Runs, NetbiosUntunedRunTest, ::testing::ValuesIn(kUntunedRuns),
                         [](const ::testing::TestParamInfo<UntunedCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
