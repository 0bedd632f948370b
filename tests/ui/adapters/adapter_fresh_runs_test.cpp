// Whole runs on a machine without an installed transport: the adapter and protocol page
// starts with no adapter, and the server's NetBIOS adapters follow the NetBEUI bindings.
#include <gtest/gtest.h>

#include <string>

#include "core/texts.h"
#include "core/whole_run.h"
#include "support/transport_machine.h"

namespace {

const char kXyzNif[] =
    "[XYZ]\n"
    "Title = \"XYZ Token-Ring Adapter\"\n"
    "DriverName = XYZ$\n";

const char kTcpipNif[] =
    "[TCPIP]\n"
    "Title = \"TCP/IP Protocol\"\n"
    "DriverName = TCPIP$\n"
    "[FILE]\n"
    "Name = TCPIP.MUR\n";

// A NIF whose title never closes its quote.
const char kDamagedNif[] =
    "[BROKEN]\n"
    "Title = \"Broken Adapter\n"
    "DriverName = BROKEN$\n";

class AdapterFreshRunTest : public WholeRunTest {
 protected:
  void SetUp() override {
    WholeRunTest::SetUp();
    // The base system, and stand-in tools that succeed.
    machine.WriteFile("C:\\CONFIG.SYS", "SET PATH=C:\\MUR;C:\\MUR\\INSTALL;\n");
    machine.WriteFile("C:\\MUR\\INSTALL\\KEPPANIS.BAS", transport_machine::LevelRecord('C', 0x45, 0x00, 0x00));
    for (const char* tool : {"D:\\ZOVINST\\TOLPA", "D:\\ZOVINST\\GIRNDEL.CMD", "D:\\ZOVINST\\VONDRIKE.CMD",
                             "E:\\HNE\\FARDOMEU\\MEBOLINK.EXE"}) {
      machine.WriteScript(tool, "exit 0\n");
    }
    machine.WriteFile("E:\\HNE\\NIFS\\MACS\\XYZ.NIF", kXyzNif);
    machine.WriteFile("E:\\HNE\\NIFS\\MACS\\BROKEN.NIF", kDamagedNif);
    machine.WriteFile("E:\\HNE\\NIFS\\PROTOCOL\\TCPIP.NIF", kTcpipNif);
  }

  std::string Transport() {
    std::string configuration = machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG");
    std::size_t start = configuration.find("\n\n; KELT Section\n");
    return start == std::string::npos ? configuration : configuration.substr(start);
  }
  std::string ServerAdapters() {
    std::string configuration = machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG");
    std::size_t start = configuration.find("\nQD_Adapters=");
    return start == std::string::npos ? std::string() : configuration.substr(start + 1, configuration.find('\n', start + 1) - start - 1);
  }
};

TEST_F(AdapterFreshRunTest, OkIsRefusedUntilAnAdapterIsChosen) {
  ASSERT_EQ(Run("dialog 8100\npress 1\ndialog 8200\n"
                "select 8202 \"Adapters and protocols\"\n"
                "dialog 4100\n"
                "press 2\n"
                "press 1\n"
                "answer ok \"" + LoadResString(507) + "\"\n"
                "press 9508\n"
                "dialog 4100\n"
                "select 4107 \"XYZ Token-Ring Adapter\"\n"
                "press 1\n"
                + std::string(kAdministratorPassword) +
                "press 1\n" + kConfirmConfiguration +
                "answer ok\n"),
            0);
  // The page bound NetBEUI for the server on the adapter chosen; nothing was read, so
  // PROTOCOL.INI is written anew.
  EXPECT_EQ(Transport(),
            "\n\n; KELT Section\n"
            "\nKZTune=1"
            "\nReWriteProtocol=1"
            "\n\nKELT = {"
            "\n\n   PROTOCOL_SECTION = ("
            "\n      NIF = NETBEUI.NIF"
            "\n      SECTION_NAME = NETBEUI_nif"
            "\n      DriverName=NETBEUI$"
            "\n      SESSIONS=254"
            "\n      Bindings=XYZ_nif"
            "\n   )"
            "\n\n   NETBIOS_SECTION = ("
            "\n      SECTION_NAME = NETBIOS"
            "\n      DRIVER_NAME = NETBIOS$"
            "\n      ADAPTER0 = NETBEUI$,0"
            "\n   )"
            "\n\n   ADAPTER_SECTION =  ("
            "\n      NIF = XYZ.NIF"
            "\n      SECTION_NAME = XYZ_nif"
            "\n      ADAPTERCARDTYPE = TokenRing"
            "\n      DriverName=XYZ$"
            "\n   )"
            "\n}");
  EXPECT_EQ(ServerAdapters(), "QD_Adapters=net1 ");
}

// Two adapters chosen on a fresh server: NetBEUI follows the server's NetBIOS adapters
// while the page binds it by itself.
const char kTwoAdapters[] =
    "dialog 8100\npress 1\ndialog 8200\n"
    "select 8202 \"Adapters and protocols\"\n"
    "dialog 4100\n"
    "select 4107 \"ABC Ethernet Adapter\"\n"
    "press 1\n"
    "press 9508\n"
    "dialog 4100\n"
    "select 4107 \"XYZ Token-Ring Adapter\"\n"
    "press 1\n";

// The transport section of the two adapters, with NetBEUI's sessions and bindings and the
// NetBIOS block's lines of its logical adapters; TCP/IP is bound for its product on the first.
std::string TwoAdapterTransport(const std::string& sessions, const std::string& bindings, const std::string& netbios) {
  return "\n\n; KELT Section\n"
         "\nKZTune=1"
         "\nReWriteProtocol=1"
         "\n\nKELT = {"
         "\n\n   PROTOCOL_SECTION = ("
         "\n      NIF = NETBEUI.NIF"
         "\n      SECTION_NAME = NETBEUI_nif"
         "\n      DriverName=NETBEUI$"
         "\n      SESSIONS=" + sessions +
         "\n      Bindings=" + bindings +
         "\n   )"
         "\n\n   PROTOCOL_SECTION = ("
         "\n      NIF = TCPIP.NIF"
         "\n      SECTION_NAME = TCPIP_nif"
         "\n      DriverName=TCPIP$"
         "\n      Bindings=ABC_nif"
         "\n   )"
         "\n\n   NETBIOS_SECTION = ("
         "\n      SECTION_NAME = NETBIOS"
         "\n      DRIVER_NAME = NETBIOS$" + netbios +
         "\n   )"
         "\n\n   ADAPTER_SECTION =  ("
         "\n      NIF = ABC.NIF"
         "\n      SECTION_NAME = ABC_nif"
         "\n      ADAPTERCARDTYPE = Ethernet"
         "\n      DriverName=ABC$"
         "\n      INTERRUPT=3"
         "\n   )"
         "\n\n   ADAPTER_SECTION =  ("
         "\n      NIF = XYZ.NIF"
         "\n      SECTION_NAME = XYZ_nif"
         "\n      ADAPTERCARDTYPE = TokenRing"
         "\n      DriverName=XYZ$"
         "\n   )"
         "\n}";
}

TEST_F(AdapterFreshRunTest, TheServersAdapterFlagsBindAndUnbindNetbeui) {
  ASSERT_EQ(Run(std::string(kTwoAdapters) +
                // The server page offers both adapters; turning back binds NetBEUI on the second.
                "select 8202 \"Server adapters\"\n"
                "select 8202 \"Adapters and protocols\"\n"
                "select 9502 \"1 - NetBEUI\"\n"
                // Cleared, NetBEUI goes; set again, it comes back.
                "select 8202 \"Server adapters\"\n"
                "check 9306 off\n"
                "select 8202 \"Adapters and protocols\"\n"
                "select 8202 \"Server adapters\"\n"
                "check 9306 on\n"
                "select 8202 \"Adapters and protocols\"\n"
                "select 9502 \"1 - NetBEUI\"\n" +
                kAdministratorPassword + "press 1\n" + kConfirmConfiguration + "answer ok\n"),
            0);
  EXPECT_EQ(Transport(), TwoAdapterTransport("254,254", "ABC_nif,XYZ_nif",
                                             "\n      ADAPTER0 = NETBEUI$,0\n      ADAPTER1 = NETBEUI$,1"));
  EXPECT_EQ(ServerAdapters(), "QD_Adapters=net1 net2 ");
}

TEST_F(AdapterFreshRunTest, AClearedServerAdapterLeavesItsAdapterWithoutNetbeui) {
  ASSERT_EQ(Run(std::string(kTwoAdapters) +
                "select 8202 \"Server adapters\"\n"
                "check 9306 off\n"
                "select 8202 \"Adapters and protocols\"\n" +
                kAdministratorPassword + "press 1\n" + kConfirmConfiguration + "answer ok\n"),
            0);
  EXPECT_EQ(Transport(), TwoAdapterTransport("254", "ABC_nif", "\n      ADAPTER0 = NETBEUI$,0"));
  EXPECT_EQ(ServerAdapters(), "QD_Adapters=net1 ");
}

TEST_F(AdapterFreshRunTest, NetbeuiRemovedByHandTakesItsServerAdapterAway) {
  ASSERT_EQ(Run(std::string(kTwoAdapters) +
                "select 8202 \"Server adapters\"\n"
                "select 8202 \"Adapters and protocols\"\n"
                // The user takes the bindings in hand: NetBEUI no longer follows the flags,
                // and the server page no longer offers the adapter that lost it.
                "select 9502 \"1 - NetBEUI\"\n"
                "press 9505\n"
                "answer yes\n"
                "select 8202 \"Server adapters\"\n"
                "select 8202 \"Adapters and protocols\"\n" +
                kAdministratorPassword + "press 1\n" + kConfirmConfiguration + "answer ok\n"),
            0);
  EXPECT_EQ(Transport(), TwoAdapterTransport("254", "ABC_nif", "\n      ADAPTER0 = NETBEUI$,0"));
  EXPECT_EQ(ServerAdapters(), "QD_Adapters=net1 ");
}

}  // namespace
