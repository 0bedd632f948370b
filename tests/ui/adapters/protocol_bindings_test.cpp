/*
 * Tests how protocols are bound to adapters and moved between logical adapter numbers.
 * BindProtocol picks a number, starting with the adapter's own, and MoveProtocol takes the number
 * it is given; both return 0 or a code for the rule that stands in the way. Bound bypasses those
 * rules to set up a starting state in the model. Refusals are checked together with the state of
 * the model, which must be as it was before.
 */
#include "ui/adapters/protocol_bindings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "network/adapter_protocol_lines.h"
#include "network/binding_model.h"
#include "support/binding_test_environment.h"

namespace {

// Names NETBIOS.MUR beside its own driver file, and its title contains the word NetBIOS, which the
// binding rules look for.
const char kTcpbeuiNif[] =
    "[TCPBEUI]\n"
    "Title = \"NetBIOS over TCP/IP\"\n"
    "DriverName = TCPBEUI$\n"
    "[FILE]\n"
    "Name = TCPBEUI.MUR, NETBIOS.MUR\n";

const char kLanddNif[] =
    "[LANDD]\n"
    "Title = \"IEEE 802.2\"\n"
    "DriverName = LANDD$\n"
    "[FILE]\n"
    "Name = LANDD.MUR\n";

// A model outside an installed transport, its drivers from NIF texts.
class ProtocolBindingsTest : public ::testing::Test {
 protected:
  // The NIF texts and the transport flag are in place before Connect, which hands the environment
  // to the model.
  ProtocolBindingsTest() {
    environment.transportConfigured = false;
    environment.nifTexts = {{"ABC.NIF", kAbcNif},         {"NETBEUI.NIF", kNetbeuiNif},
                            {"TCPIP.NIF", kTcpipNif},     {"TCPBEUI.NIF", kTcpbeuiNif},
                            {"LANDD.NIF", kLanddNif}};
    model.Connect(image, environment);
  }

  void Adapters(int count) {
    for (int n = 0; n < count; ++n) model.SetAdapterNif(model.AddAdapter(), "ABC.NIF");
  }

  // Binds the NIF at number n of adapter i directly, as a loaded configuration has it.
  void Bound(int i, int n, const std::string& nif) {
    // A group has an index j and a logical adapter number n, and the two can differ, so the group
    // is looked up by number after it is added. The new protocol is the last in its group, hence
    // the count less one.
    if (!model.HasGroupWithNumber(i, n)) model.AddGroup(i, n);
    int j = model.FindGroupByNumber(i, n);
    model.AddProtocol(i, j);
    model.SetProtocolNif(i, j, model.GetProtocolCount(i, j) - 1, nif);
  }

  // The model as the page lists it, one line per adapter and protocol.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const AdapterProtocolLine& line : AdapterProtocolLines(model)) lines.push_back(line.text);
    return lines;
  }

  // Members are destroyed in reverse order, so the model goes before the image and the environment
  // it was connected to.
  ProtocolIniImage image;
  TestBindingEnvironment environment;
  BindingModel model;
};

TEST_F(ProtocolBindingsTest, ProtocolGoesToTheAdaptersOwnNumber) {
  Adapters(3);
  EXPECT_EQ(BindProtocol(model, 2, "TCPIP.NIF", "TCP/IP Protocol"), 0);
  EXPECT_EQ(model.GetLogicalAdapterNumber(2, 0), 2);
  EXPECT_EQ(model.GetProtocolNifName(2, 0, 0), "TCPIP.NIF");
  EXPECT_EQ(model.GetProtocolTitle(2, 0, 0), "TCP/IP Protocol");
}

TEST_F(ProtocolBindingsTest, TakenNumberGivesTheLowestFreeOne) {
  Adapters(3);
  Bound(0, 2, "TCPIP.NIF");
  Bound(1, 0, "TCPIP.NIF");
  // Adapter 2 would take number 2, but TCP/IP already has 2 and 0 on the other adapters, which
  // leaves 1 as the lowest free one.
  EXPECT_EQ(BindProtocol(model, 2, "TCPIP.NIF", "TCP/IP Protocol"), 0);
  EXPECT_EQ(model.GetLogicalAdapterNumber(2, 0), 1);
}

TEST_F(ProtocolBindingsTest, ProtocolJoinsTheGroupOfItsNumber) {
  Adapters(1);
  Bound(0, 0, "NETBEUI.NIF");
  EXPECT_EQ(BindProtocol(model, 0, "TCPIP.NIF", "TCP/IP Protocol"), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ABC Ethernet Adapter", "0 - NetBEUI Protocol", "0 - TCP/IP Protocol"}));
}

TEST_F(ProtocolBindingsTest, SecondBindingToOneAdapterIsRefused) {
  Adapters(1);
  Bound(0, 0, "NETBEUI.NIF");
  std::vector<std::string> before = Lines();
  // The NIF name is matched without regard to case.
  EXPECT_EQ(BindProtocol(model, 0, "netbeui.nif", "NetBEUI Protocol"), kProtocolAlreadyBound);
  EXPECT_EQ(Lines(), before);
}

TEST_F(ProtocolBindingsTest, NetbiosOverTcpipNeedsTcpipOnTheSameAdapter) {
  Adapters(2);
  EXPECT_EQ(BindProtocol(model, 0, "TCPBEUI.NIF", "NetBIOS over TCP/IP"), kTcpbeuiNeedsTcpip);
  Bound(1, 1, "TCPIP.NIF");
  // TCP/IP on adapter 1 doesn't help adapter 0. The group count of 0 shows that a refused binding
  // leaves no empty group behind.
  EXPECT_EQ(BindProtocol(model, 0, "TCPBEUI.NIF", "NetBIOS over TCP/IP"), kTcpbeuiNeedsTcpip);
  EXPECT_EQ(model.GetGroupCount(0), 0);
  EXPECT_EQ(BindProtocol(model, 1, "TCPBEUI.NIF", "NetBIOS over TCP/IP"), 0);
  EXPECT_TRUE(model.AdapterHasProtocol(1, "TCPBEUI.NIF"));
}

TEST_F(ProtocolBindingsTest, NetbiosOverTcpipMayServeOneAdapterTwiceAtAnotherNumber) {
  Adapters(1);
  Bound(0, 0, "TCPIP.NIF");
  EXPECT_EQ(BindProtocol(model, 0, "TCPBEUI.NIF", "NetBIOS over TCP/IP"), 0);
  // This protocol is exempt from the rule of one binding per adapter. Number 0 now has a NetBIOS
  // protocol, so the second binding goes to 1.
  EXPECT_EQ(BindProtocol(model, 0, "TCPBEUI.NIF", "NetBIOS over TCP/IP"), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ABC Ethernet Adapter", "0 - TCP/IP Protocol", "0 - NetBIOS over TCP/IP",
                                               "1 - NetBIOS over TCP/IP"}));
}

TEST_F(ProtocolBindingsTest, NetbiosAvoidsEveryNumberWithANetbiosProtocol) {
  Adapters(2);
  Bound(0, 1, "NETBEUI.NIF");
  Bound(0, 0, "TCPIP.NIF");
  // Number 1 holds NetBEUI, so NetBIOS over TCP/IP on adapter 1 takes the lowest free one.
  Bound(1, 1, "TCPIP.NIF");
  EXPECT_EQ(BindProtocol(model, 1, "TCPBEUI.NIF", "NetBIOS over TCP/IP"), 0);
  // Group index 1 has number 0 here: groups stand in the order they were added, not in the order
  // of their numbers.
  EXPECT_EQ(model.GetLogicalAdapterNumber(1, 1), 0);
}

TEST_F(ProtocolBindingsTest, FifthNetbiosNumberIsRefused) {
  Adapters(1);
  // Fills numbers 0 to 3 with a NetBIOS protocol, which is as many as are allowed.
  for (int n = 0; n < 4; ++n) {
    Bound(0, n, "TCPIP.NIF");
    Bound(0, n, "TCPBEUI.NIF");
  }
  model.SetAdapterNif(model.AddAdapter(), "ABC.NIF");
  std::vector<std::string> before = Lines();
  // Any title holding NetBIOS in any case counts.
  EXPECT_EQ(BindProtocol(model, 1, "NETBEUI.NIF", "my netbios"), kNoFreeNetbiosNumber);
  EXPECT_EQ(Lines(), before);
  // A protocol whose title does not say NetBIOS is not held to the limit.
  EXPECT_EQ(BindProtocol(model, 1, "NETBEUI.NIF", "NetBEUI Protocol"), 0);
}

TEST_F(ProtocolBindingsTest, NetbiosTitleIsFoundInAnyCase) {
  EXPECT_TRUE(IsNetbiosTitle("NetBIOS over TCP/IP"));
  EXPECT_TRUE(IsNetbiosTitle("netbios"));
  EXPECT_FALSE(IsNetbiosTitle("NetBEUI"));
}

TEST_F(ProtocolBindingsTest, MoveGoesToTheNewNumberAndDropsTheEmptyGroup) {
  Adapters(1);
  Bound(0, 0, "NETBEUI.NIF");
  Bound(0, 0, "LANDD.NIF");
  std::string value;
  model.SetProtocolKeywordValue(0, 0, 0, "SESSIONS", "40");
  // The arguments after the model are adapter, group index, protocol index, new number and whether
  // the protocol counts as NetBIOS. LANDD stays behind, so the group at number 0 survives this
  // move.
  EXPECT_EQ(MoveProtocol(model, 0, 0, 0, 3, true), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ABC Ethernet Adapter", "0 - IEEE 802.2", "3 - NetBEUI Protocol"}));
  // The changed keyword travels with the protocol to its new group, now at index 1.
  ASSERT_TRUE(model.GetProtocolKeyword(0, 1, 0, "SESSIONS", value));
  EXPECT_EQ(value, "40");
  // LANDD has become protocol 0 of group 0 and is the last one there. Its move empties the group,
  // which is removed, so two groups remain and not three.
  EXPECT_EQ(MoveProtocol(model, 0, 0, 0, 5, false), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ABC Ethernet Adapter", "3 - NetBEUI Protocol", "5 - IEEE 802.2"}));
  EXPECT_EQ(model.GetGroupCount(0), 2);
}

TEST_F(ProtocolBindingsTest, MoveToItsOwnNumberIsRefused) {
  Adapters(1);
  Bound(0, 2, "NETBEUI.NIF");
  EXPECT_EQ(MoveProtocol(model, 0, 0, 0, 2, true), kProtocolAtNumberAlready);
  EXPECT_EQ(model.GetLogicalAdapterNumber(0, 0), 2);
}

TEST_F(ProtocolBindingsTest, MoveOntoAnotherAdaptersNumberOfTheSameNifIsRefused) {
  Adapters(2);
  Bound(0, 0, "TCPIP.NIF");
  Bound(1, 1, "TCPIP.NIF");
  // One NIF can't hold the same number on two adapters, whether or not it counts as NetBIOS.
  EXPECT_EQ(MoveProtocol(model, 1, 0, 0, 0, false), kProtocolAtNumberAlready);
  EXPECT_EQ(model.GetLogicalAdapterNumber(1, 0), 1);
}

TEST_F(ProtocolBindingsTest, NetbiosMoveOntoAnotherNetbiosNumberIsRefused) {
  Adapters(2);
  Bound(0, 0, "TCPIP.NIF");
  Bound(0, 0, "TCPBEUI.NIF");
  Bound(1, 1, "NETBEUI.NIF");
  // The two NIFs differ, so the rule about the same NIF doesn't apply; number 0 is refused because
  // NetBIOS over TCP/IP is there.
  EXPECT_EQ(MoveProtocol(model, 1, 0, 0, 0, true), kNetbiosAtNumberAlready);
  // Counted as no NetBIOS protocol, the same move is free.
  EXPECT_EQ(MoveProtocol(model, 1, 0, 0, 0, false), 0);
  EXPECT_EQ(model.GetLogicalAdapterNumber(1, 0), 0);
}

}  // namespace
