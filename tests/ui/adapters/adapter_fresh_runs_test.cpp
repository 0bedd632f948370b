// Whole runs on a machine without an installed transport: the adapter and protocol page
// starts with no adapter, and the server's NetBIOS adapters follow the NetBEUI bindings.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/texts.h"
#include "support/whole_run.h"
#include "support/finishing_machine.h"
#include "support/transport_section_text.h"

namespace {

using namespace transport_text;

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
    InstallBaseSystemAndTools(machine, 'E');
    machine.WriteFile("E:\\HNE\\NIFS\\MACS\\XYZ.NIF", kXyzNif);
    machine.WriteFile("E:\\HNE\\NIFS\\MACS\\BROKEN.NIF", kDamagedNif);
    machine.WriteFile("E:\\HNE\\NIFS\\PROTOCOL\\TCPIP.NIF", kTcpipNif);
  }

  std::string Transport() { return SectionOf(Configuration()); }
  std::string ServerAdapters() {
    std::string configuration = Configuration();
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
            Section(1, 1,
                    {ProtocolBlock("NETBEUI.NIF", "NETBEUI_nif",
                                   {"DriverName=NETBEUI$", "SESSIONS=254", "Bindings=XYZ_nif"}),
                     NetbiosBlock({"ADAPTER0 = NETBEUI$,0"}),
                     AdapterBlock("XYZ.NIF", "XYZ_nif", "TokenRing", {"DriverName=XYZ$"})}));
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
std::string TwoAdapterTransport(const std::string& sessions, const std::string& bindings,
                                const std::vector<std::string>& netbios) {
  return Section(1, 1,
                 {ProtocolBlock("NETBEUI.NIF", "NETBEUI_nif",
                                {"DriverName=NETBEUI$", "SESSIONS=" + sessions, "Bindings=" + bindings}),
                  ProtocolBlock("TCPIP.NIF", "TCPIP_nif", {"DriverName=TCPIP$", "Bindings=ABC_nif"}),
                  NetbiosBlock(netbios), AdapterBlock("ABC.NIF", "ABC_nif", "Ethernet", {"DriverName=ABC$", "INTERRUPT=3"}),
                  AdapterBlock("XYZ.NIF", "XYZ_nif", "TokenRing", {"DriverName=XYZ$"})});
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
                                             {"ADAPTER0 = NETBEUI$,0", "ADAPTER1 = NETBEUI$,1"}));
  EXPECT_EQ(ServerAdapters(), "QD_Adapters=net1 net2 ");
}

// Ways the second adapter loses NetBEUI, by the server's flags or by hand: either way the
// server is left the first adapter alone.
struct LostNetbeuiCase {
  const char* name;
  const char* steps;  // after the two adapters were chosen
};

void PrintTo(const LostNetbeuiCase& c, std::ostream* out) { *out << c.name; }

class AdapterFreshLostNetbeuiTest : public AdapterFreshRunTest, public ::testing::WithParamInterface<LostNetbeuiCase> {};

TEST_P(AdapterFreshLostNetbeuiTest, TheSecondAdapterAndTheServerGoWithoutIt) {
  ASSERT_EQ(Run(std::string(kTwoAdapters) + GetParam().steps + kAdministratorPassword + "press 1\n" +
                kConfirmConfiguration + "answer ok\n"),
            0);
  EXPECT_EQ(Transport(), TwoAdapterTransport("254", "ABC_nif", {"ADAPTER0 = NETBEUI$,0"}));
  EXPECT_EQ(ServerAdapters(), "QD_Adapters=net1 ");
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdapterFreshLostNetbeuiTest,
    ::testing::Values(LostNetbeuiCase{"AClearedServerAdapterLeavesItsAdapterWithoutNetbeui",
                                      "select 8202 \"Server adapters\"\n"
                                      "check 9306 off\n"
                                      "select 8202 \"Adapters and protocols\"\n"},
                      // The user takes the bindings in hand: NetBEUI no longer follows the
                      // flags, and the server page no longer offers the adapter that lost it.
                      LostNetbeuiCase{"NetbeuiRemovedByHandTakesItsServerAdapterAway",
                                      "select 8202 \"Server adapters\"\n"
                                      "select 8202 \"Adapters and protocols\"\n"
                                      "select 9502 \"1 - NetBEUI\"\n"
                                      "press 9505\n"
                                      "answer yes\n"
                                      "select 8202 \"Server adapters\"\n"
                                      "select 8202 \"Adapters and protocols\"\n"}),
    [](const ::testing::TestParamInfo<LostNetbeuiCase>& info) { return std::string(info.param.name); });

}  // namespace
