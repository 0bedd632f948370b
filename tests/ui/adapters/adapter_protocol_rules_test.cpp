/*
 * Checks the rules behind the adapter and protocol page without a window: which combinations of
 * products and protocols are refused, which bindings a configuration starts with, how NetBEUI
 * follows the server's adapter flags, and how messages are filled in. The rules object works on
 * the shared configuration, so each test arranges products, adapters and flags there, calls the
 * rules and reads the bindings back. A refusal leaves its number in errorCode, and ErrorText makes
 * the message from such a number. Bindings are written as logical number and NIF name, as in "0
 * NETBEUI.NIF".
 */
#include "ui/adapters/adapter_protocol_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/texts.h"
#include "products/qd_product.h"
#include "products/tcpip_product.h"
#include "ui/adapters/adapter_test_machine.h"

namespace {

using adapter_test::FreshInstallTest;
using Strings = std::vector<std::string>;

// The helpers are public because the arrange functions in the rule table call them on the fixture
// from outside the class.
class AdapterProtocolRulesTest : public FreshInstallTest {
 public:
  // TCP/IP found installed, with this address, and not chosen for this installation.
  void InstallTcpip(const std::string& address, bool dhcp) {
    // The level record makes the product installed but not placed, and the address rule treats
    // these two states differently. The assertions stop a case whose starting state is not the one
    // intended.
    config->tcpipProduct->ApplyInstalledLevel(transport_machine::LevelRecord('C', 0x45, 0x00, 0x01));
    ASSERT_TRUE(config->tcpipProduct->IsInstalled());
    ASSERT_FALSE(config->tcpipProduct->IsPlaced());
    config->tcpipProduct->ipAddress = address;
    config->tcpipProduct->dhcp = dhcp ? 1 : 0;
  }
};

// --- the rules of Validate ---------------------------------------------------------------

struct RuleCase {
  const char* name;
  // Brings the configuration into the state to be judged. It runs inside the test, not when the
  // table is built.
  std::function<void(AdapterProtocolRulesTest&)> arrange;
  // What the TCP/IP page answers when Validate asks whether its entries are valid.
  bool tcpipPageValid;
  // The expected message number; 0 means the configuration passes.
  int code;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class ValidateTest : public AdapterProtocolRulesTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ValidateTest, GivesTheMessageOfTheFirstRuleBroken) {
  const RuleCase& c = GetParam();
  // A failed ASSERT inside arrange returns from that function alone. The wrapper ends the test as
  // well, so Validate does not run on a half-arranged configuration.
  ASSERT_NO_FATAL_FAILURE(c.arrange(*this));
  AdapterProtocolRules rules(*config);
  // The result and errorCode have to agree: true goes with 0, false with the number of the rule.
  EXPECT_EQ(rules.Validate([&] { return c.tcpipPageValid; }), c.code == 0);
  EXPECT_EQ(rules.errorCode, c.code);
}

using T = AdapterProtocolRulesTest;

// NetBIOS over TCP/IP beside TCP/IP on one adapter, TCP/IP installed with this address.
RuleCase InstalledTcpipCase(const char* name, std::string address, bool dhcp, int code) {
  // The address is captured by copy, since the lambda runs long after this function has returned.
  // The page's answer is false for each of these cases, and good addresses still pass, so it is
  // the stored address that decides here.
  return RuleCase{name,
                  [address, dhcp](T& t) {
                    t.InstallTcpip(address, dhcp);
                    t.Adapter("ABC.NIF");
                    t.Bind(0, 0, "TCPIP.NIF");
                    t.Bind(0, 0, "TCPBEUI.NIF");
                  },
                  false, code};
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValidateTest,
    ::testing::Values(
        RuleCase{"NoAdapter", [](T&) {}, false, 507},
        RuleCase{"AnAdapterAlone", [](T& t) { t.Adapter("ABC.NIF"); }, false, 0},
        RuleCase{"ServerWithoutNetbios",
                 [](T& t) {
                   // NetBIOS is missing and automatic NetBEUI was not turned on, so nothing is
                   // bound to help the server: 547. With the switch on, the same server passes, as
                   // a later test shows.
                   t.Adapter("ABC.NIF");
                   t.PlaceServer();
                 },
                 false, 547},
        RuleCase{"ServerWithNetbiosOverTcpip",
                 [](T& t) {
                   // NetBIOS over TCP/IP satisfies the server as NetBEUI would. TCP/IP is placed
                   // without an address, yet the case passes: with the page reporting itself
                   // invalid, the missing address is not refused here.
                   t.Adapter("ABC.NIF");
                   t.PlaceServer();
                   t.PlaceTcpip();
                   t.Bind(0, 0, "TCPIP.NIF");
                   t.Bind(0, 0, "TCPBEUI.NIF");
                 },
                 false, 0},
        RuleCase{"NetwareWithoutOdi2ndi",
                 [](T& t) {
                   t.Adapter("ABC.NIF");
                   t.PlaceNetware();
                 },
                 false, 548},
        RuleCase{"Odi2ndiWithoutNetware",
                 [](T& t) {
                   // The reverse of the case before: the protocol is bound but NetWare is not
                   // placed, which has a number of its own.
                   t.Adapter("ABC.NIF");
                   t.Bind(0, 0, "ODI2NDI.NIF");
                 },
                 false, 869},
        RuleCase{"TcpipWithoutTheProduct",
                 [](T& t) {
                   t.Adapter("ABC.NIF");
                   t.Bind(0, 0, "TCPIP.NIF");
                 },
                 false, 541},
        RuleCase{"TcpbeuiWithoutTcpip",
                 [](T& t) {
                   t.Adapter("ABC.NIF");
                   t.Bind(0, 0, "TCPBEUI.NIF");
                 },
                 false, 540},
        RuleCase{"TcpbeuiOnAnAdapterWhoseNeighbourHasTcpip",
                 [](T& t) {
                   // TCP/IP is placed and bound, but on adapter 0, while TCPBEUI.NIF sits on
                   // adapter 1. The rule looks at each adapter by itself, so a neighbour's TCP/IP
                   // does not count.
                   t.PlaceTcpip();
                   t.Adapter("ABC.NIF");
                   t.Adapter("XYZ.NIF");
                   t.Bind(0, 0, "TCPIP.NIF");
                   t.Bind(1, 1, "TCPBEUI.NIF");
                 },
                 false, 540},
        RuleCase{"TcpbeuiWithoutAnAddressOnAValidTcpipPage",
                 [](T& t) {
                   // The page calls itself valid, so the address is now looked at, and an empty
                   // one gives 500. Setting DHCP or an address, as the next two cases do, lets the
                   // same bindings pass.
                   t.PlaceTcpip();
                   t.Adapter("ABC.NIF");
                   t.Bind(0, 0, "TCPIP.NIF");
                   t.Bind(0, 0, "TCPBEUI.NIF");
                 },
                 true, 500},
        RuleCase{"TcpbeuiWithDhcp",
                 [](T& t) {
                   t.PlaceTcpip();
                   t.config->tcpipProduct->dhcp = 1;
                   t.Adapter("ABC.NIF");
                   t.Bind(0, 0, "TCPIP.NIF");
                   t.Bind(0, 0, "TCPBEUI.NIF");
                 },
                 true, 0},
        RuleCase{"TcpbeuiWithAnAddress",
                 [](T& t) {
                   t.PlaceTcpip();
                   t.config->tcpipProduct->ipAddress = "10.1.2.3";
                   t.Adapter("ABC.NIF");
                   t.Bind(0, 0, "TCPIP.NIF");
                   t.Bind(0, 0, "TCPBEUI.NIF");
                 },
                 true, 0},
        // TCP/IP installed but not placed: its stored address is checked, unless DHCP gives one.
        InstalledTcpipCase("TcpbeuiWithInstalledTcpipAndItsAddress", "10.1.2.3", false, 0),
        InstalledTcpipCase("TcpbeuiWithInstalledTcpipWithoutAnAddress", "", false, 500),
        InstalledTcpipCase("TcpbeuiWithInstalledTcpipAndALetterInItsAddress", "10.1.x.3", false, 501),
        InstalledTcpipCase("TcpbeuiWithInstalledTcpipAndAPartAbove255", "10.1.2.300", false, 500),
        InstalledTcpipCase("TcpbeuiWithInstalledTcpipOnDhcp", "", true, 0),
        RuleCase{"TcpbeuiWithInstalledTcpipOnAnotherAdapterOnly",
                 [](T& t) {
                   // The stored address is good, so the refusal comes from the adapters alone:
                   // installed TCP/IP must share the adapter just as placed TCP/IP must.
                   t.InstallTcpip("10.1.2.3", false);
                   t.Adapter("ABC.NIF");
                   t.Adapter("XYZ.NIF");
                   t.Bind(0, 0, "TCPIP.NIF");
                   t.Bind(1, 1, "TCPBEUI.NIF");
                 },
                 false, 540},
        RuleCase{"TcpbeuiWithoutTcpipProduct",
                 [](T& t) {
                   // TCP/IP is neither placed nor installed. Both protocols share the adapter, so
                   // 540 does not apply and the missing product is reported.
                   t.Adapter("ABC.NIF");
                   t.Bind(0, 0, "TCPIP.NIF");
                   t.Bind(0, 0, "TCPBEUI.NIF");
                 },
                 false, 541},
        RuleCase{"IpxnbWithoutOdi2ndi",
                 [](T& t) {
                   t.Adapter("ABC.NIF");
                   t.Bind(0, 0, "IPXNB.NIF");
                 },
                 false, 525},
        RuleCase{"IpxnbOnAnAdapterWithoutOdi2ndi",
                 [](T& t) {
                   // NetWare and ODI2NDI are both there, which rules out 548 and 869. What remains
                   // is IPXNB on adapter 1 while ODI2NDI is on adapter 0.
                   t.PlaceNetware();
                   t.Adapter("ABC.NIF");
                   t.Adapter("XYZ.NIF");
                   t.Bind(0, 0, "ODI2NDI.NIF");
                   t.Bind(1, 1, "IPXNB.NIF");
                 },
                 false, 525},
        RuleCase{"RemoteIplWithoutLandd",
                 [](T& t) {
                   // NetBEUI gives the server its NetBIOS, so 547 is out of the way and the
                   // missing LANDD is what gets refused.
                   t.PlaceServer();
                   t.config->SetQdInstallMurRemoteIpl(1);
                   t.Adapter("ABC.NIF");
                   t.Bind(0, 0, "NETBEUI.NIF");
                 },
                 false, 844},
        RuleCase{"RemoteIplWithoutLanddOutranksAnEarlierRefusal",
                 [](T& t) {
                   // NetWare without ODI2NDI would give 548 by itself. The remote IPL rule
                   // replaces that number with 844, so its place among the rules matters. The DOS
                   // flag is used here, the other one in the neighbouring cases; either calls for
                   // LANDD.
                   t.PlaceServer();
                   t.PlaceNetware();
                   t.config->SetQdInstallDosRemoteIpl(1);
                   t.Adapter("ABC.NIF");
                   t.Bind(0, 0, "NETBEUI.NIF");
                 },
                 false, 844},
        RuleCase{"RemoteIplWithLandd",
                 [](T& t) {
                   t.PlaceServer();
                   t.config->SetQdInstallMurRemoteIpl(1);
                   t.Adapter("ABC.NIF");
                   t.Bind(0, 0, "NETBEUI.NIF");
                   t.Bind(0, 0, "LANDD.NIF");
                 },
                 false, 0}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// The same configuration is refused with 547 when automatic NetBEUI is off. Validate therefore
// changes bindings as well as judging them: NetBEUI is bound first and the server's rule then
// finds it.
TEST_F(AdapterProtocolRulesTest, AutomaticNetbeuiLetsAServerPassByBindingNetbeuiOnAdapterZero) {
  Adapter("ABC.NIF");
  PlaceServer();
  config->keltProduct->autoNetbeui = 1;
  AdapterProtocolRules rules(*config);
  EXPECT_TRUE(rules.Validate({}));
  EXPECT_EQ(Bindings(0), Strings{"0 NETBEUI.NIF"});
}

// The bindings are brought in step before the remote IPL rule refuses with 844, and the refusal
// does not roll them back. NetBEUI begins on adapter 1 and ends on adapter 0.
TEST_F(AdapterProtocolRulesTest, ARefusedServerKeepsTheNetbeuiChangesOfTheRule) {
  Adapter("ABC.NIF");
  Adapter("XYZ.NIF");
  Bind(1, 1, "NETBEUI.NIF");
  PlaceServer();
  config->SetQdInstallMurRemoteIpl(1);
  config->keltProduct->autoNetbeui = 1;
  config->SetQdNet1(1);
  AdapterProtocolRules rules(*config);
  EXPECT_FALSE(rules.Validate({}));
  EXPECT_EQ(rules.errorCode, 844);
  // Flag 2 is clear: NetBEUI leaves adapter 1; flag 1 is set: it comes to adapter 0.
  EXPECT_EQ(Bindings(0), Strings{"0 NETBEUI.NIF"});
  EXPECT_EQ(Bindings(1), Strings{});
}

// --- the address test ----------------------------------------------------------------------

struct AddressCase {
  const char* name;
  const char* text;
  int code;  // 0: valid
};

void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

class CheckIpAddressTest : public AdapterProtocolRulesTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(CheckIpAddressTest, TakesFourPartsOfOneToThreeDigits) {
  AdapterProtocolRules rules(*config);
  EXPECT_EQ(rules.CheckIpAddress(GetParam().text), GetParam().code == 0);
  EXPECT_EQ(rules.errorCode, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckIpAddressTest,
                         ::testing::Values(AddressCase{"Empty", "", 500}, AddressCase{"Blanks", "   ", 500},
                                           AddressCase{"ThreeParts", "10.1.2", 500},
                                           AddressCase{"FiveParts", "10.1.2.3.4", 500},
                                           AddressCase{"EmptyPart", "10..2.3", 500},
                                           AddressCase{"Letter", "10.1.b.3", 501},
                                           AddressCase{"FourDigitPart", "10.1.2.1000", 500},
                                           AddressCase{"Plain", "10.1.2.3", 0},
                                           AddressCase{"APartAbove255", "10.1.2.300", 500}),
                         [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

// --- default bindings ----------------------------------------------------------------------

TEST_F(AdapterProtocolRulesTest, AFreshServerGetsNetbeuiOnEachDetectedAdapterAndTcpipOnTheFirst) {
  // The detected adapters are numbered from 1 in the configuration and from 0 in the model: the
  // first becomes adapter 0, the second adapter 1. With the server placed, each gets NetBEUI under
  // its own logical number and its server flag is set; TCP/IP goes to adapter 0 alone.
  config->SetQdNet1Nif("ABC.NIF");
  config->SetQdNet2Nif("XYZ.NIF");
  PlaceServer();
  PlaceTcpip();
  AdapterProtocolRules rules(*config);
  rules.TakeStartingBindings();

  ASSERT_EQ(Model().GetAdapterCount(), 2);
  EXPECT_EQ(Model().GetAdapterNifName(0), "ABC.NIF");
  EXPECT_EQ(Bindings(0), (Strings{"0 NETBEUI.NIF", "0 TCPIP.NIF"}));
  EXPECT_EQ(Model().GetAdapterNifName(1), "XYZ.NIF");
  EXPECT_EQ(Bindings(1), Strings{"1 NETBEUI.NIF"});
  EXPECT_EQ(config->IsQdNet1(), 1);
  EXPECT_EQ(config->IsQdNet2(), 1);
  EXPECT_EQ(config->keltProduct->autoNetbeui, 1);
  EXPECT_EQ(rules.firstDefaults, 0);
}

TEST_F(AdapterProtocolRulesTest, WithoutTheServerASecondDetectedAdapterGetsAnEmptyGroup) {
  config->SetQdNet1Nif("ABC.NIF");
  config->SetQdNet2Nif("XYZ.NIF");
  AdapterProtocolRules rules(*config);
  rules.TakeStartingBindings();

  ASSERT_EQ(Model().GetAdapterCount(), 2);
  // The second adapter still gets a group that holds logical number 1, though no protocol is bound
  // in it. Without the server there is no NetBEUI to bind and no flag to set.
  EXPECT_EQ(Model().GetGroupCount(1), 1);
  EXPECT_EQ(Model().GetLogicalAdapterNumber(1, 0), 1);
  EXPECT_EQ(Bindings(1), Strings{});
  EXPECT_EQ(config->IsQdNet2(), 0);
  EXPECT_EQ(config->keltProduct->autoNetbeui, 0);
}

TEST_F(AdapterProtocolRulesTest, ADetectedAdapterWhoseNifIsMissingIsPassedOver) {
  config->SetQdNet1Nif("ABC.NIF");
  config->SetQdNet2Nif("GONE.NIF");
  config->SetQdNet3Nif("XYZ.NIF");
  AdapterProtocolRules rules(*config);
  rules.TakeStartingBindings();
  ASSERT_EQ(Model().GetAdapterCount(), 2);
  EXPECT_EQ(Model().GetAdapterNifName(1), "XYZ.NIF");
  // The logical number follows the detected slot, not the place in the model. GONE.NIF is skipped,
  // so XYZ from slot 3 becomes adapter 1 but keeps logical number 3 - 1 = 2.
  EXPECT_EQ(Model().GetLogicalAdapterNumber(1, 0), 2);
}

TEST_F(AdapterProtocolRulesTest, ProductsNeedingProtocolsGetThemOnAdapterZeroOnce) {
  PlaceServer();
  config->SetQdInstallMurRemoteIpl(1);
  PlaceNetware();
  Adapter("ABC.NIF");
  AdapterProtocolRules rules(*config);
  rules.SetDefaultBindings();
  EXPECT_EQ(Bindings(0), (Strings{"0 NETBEUI.NIF", "0 LANDD.NIF", "0 ODI2NDI.NIF"}));
  // A second call must find the three protocols already bound and add none of them again.
  rules.SetDefaultBindings();
  EXPECT_EQ(Bindings(0), (Strings{"0 NETBEUI.NIF", "0 LANDD.NIF", "0 ODI2NDI.NIF"}));
}

// --- NetBEUI in step with the server's adapter flags --------------------------------------

class NetbeuiInStepTest : public AdapterProtocolRulesTest {
 protected:
  // The rules are made once the configuration is complete, which is why they sit in an optional.
  // Each test starts with NetBEUI on both adapters, both server flags set and automatic NetBEUI
  // on.
  void SetUp() override {
    AdapterProtocolRulesTest::SetUp();
    config->SetQdNet1Nif("ABC.NIF");
    config->SetQdNet2Nif("XYZ.NIF");
    ASSERT_NO_FATAL_FAILURE(PlaceServer());
    rules.emplace(*config);
    rules->TakeStartingBindings();
    ASSERT_EQ(Bindings(1), Strings{"1 NETBEUI.NIF"});
  }
  std::optional<AdapterProtocolRules> rules;
};

// Flag 2 governs adapter 1. Clearing it takes NetBEUI off there and leaves adapter 0 alone, and
// the automatic switch stays on, so setting the flag again can bring NetBEUI back.
TEST_F(NetbeuiInStepTest, AClearedFlagTakesNetbeuiOffAndASetOneBindsItAgain) {
  config->SetQdNet2(0);
  rules->KeepNetbeuiInStep();
  EXPECT_EQ(Bindings(1), Strings{});
  EXPECT_EQ(Bindings(0), Strings{"0 NETBEUI.NIF"});
  config->SetQdNet2(1);
  rules->KeepNetbeuiInStep();
  EXPECT_EQ(Bindings(1), Strings{"1 NETBEUI.NIF"});
  EXPECT_EQ(config->keltProduct->autoNetbeui, 1);
}

TEST_F(NetbeuiInStepTest, NothingFollowsTheFlagsOnceAutomaticNetbeuiIsOff) {
  config->keltProduct->autoNetbeui = 0;
  // With the switch on, this cleared flag would take NetBEUI off adapter 0.
  config->SetQdNet1(0);
  rules->KeepNetbeuiInStep();
  EXPECT_EQ(Bindings(0), Strings{"0 NETBEUI.NIF"});
}

TEST_F(NetbeuiInStepTest, AnotherNetbiosProtocolWhereNetbeuiShouldGoStopsTheFollowing) {
  // Takes NetBEUI out of the first group of adapter 1 so that TCPBEUI.NIF is the NetBIOS protocol
  // found there when flag 2 is cleared.
  Model().RemoveProtocol(1, 0, 0);
  Bind(1, 1, "TCPBEUI.NIF");
  config->SetQdNet2(0);
  rules->KeepNetbeuiInStep();
  // Only NetBEUI is taken off; finding another NetBIOS protocol ends the automatic part.
  EXPECT_EQ(Bindings(1), Strings{"1 TCPBEUI.NIF"});
  EXPECT_EQ(config->keltProduct->autoNetbeui, 0);
}

TEST_F(NetbeuiInStepTest, ANewNetbeuiReplacesIeeeWhenRemoteAccessAndNetwareAreBoth) {
  // NetBEUI is taken off first so that setting the flag later binds it anew; the replacement of
  // LANDD is tested on that new binding.
  config->SetQdNet2(0);
  rules->KeepNetbeuiInStep();
  Bind(1, 1, "LANDD.NIF");
  ASSERT_TRUE(config->SelectPpp(true));
  ASSERT_EQ(config->SetPppDrive('D'), 'D');
  PlaceNetware();
  // With PPP and NetWare both chosen by now, binding NetBEUI on adapter 1 pushes LANDD out instead
  // of joining it.
  config->SetQdNet2(1);
  rules->KeepNetbeuiInStep();
  EXPECT_EQ(Bindings(1), Strings{"1 NETBEUI.NIF"});
}

// --- messages ------------------------------------------------------------------------------

TEST_F(AdapterProtocolRulesTest, TheNetbiosMessageNamesTheNetbiosProtocolsOfTheCd) {
  // The message lists the protocols by title in capitals, so "NetBEUI Protocol" appears as
  // "NETBEUI PROTOCOL". No percent sign may remain, since one would mean a placeholder was left
  // unfilled.
  AdapterProtocolRules rules(*config);
  std::string text = rules.ErrorText(547);
  EXPECT_NE(text.find(LoadResString(590)), std::string::npos) << text;
  EXPECT_NE(text.find("NETBEUI PROTOCOL"), std::string::npos) << text;
  EXPECT_NE(text.find("NETBIOS OVER TCP/IP"), std::string::npos) << text;
  EXPECT_NE(text.find("NETBIOS OVER IPX"), std::string::npos) << text;
  EXPECT_EQ(text.find('%'), std::string::npos) << text;
}

TEST_F(AdapterProtocolRulesTest, TheRemoteIplMessageNamesTheProtocolAndTheFirstAdapter) {
  // The message names the first adapter, so one has to exist before the text is made. Its title
  // keeps its own case, unlike the protocol's.
  Adapter("ABC.NIF");
  AdapterProtocolRules rules(*config);
  std::string text = rules.ErrorText(844);
  EXPECT_NE(text.find("IEEE 802.2 PROTOCOL"), std::string::npos) << text;
  EXPECT_NE(text.find("ABC Ethernet Adapter"), std::string::npos) << text;
  EXPECT_NE(text.find(LoadResString(32255)), std::string::npos) << text;
  EXPECT_EQ(text.find("%P"), std::string::npos) << text;
}

// The hint follows an address message after an empty line. Message 507 has nothing to do with
// addresses and comes back unchanged.
TEST_F(AdapterProtocolRulesTest, AnAddressMessageEndsWithTheAddressHint) {
  AdapterProtocolRules rules(*config);
  EXPECT_EQ(rules.ErrorText(501), LoadResString(501) + "\n\n" + LoadResString(543));
  EXPECT_EQ(rules.ErrorText(507), LoadResString(507));
}

}  // namespace
