/*
 * Exercises the tree of adapters, logical adapter groups and protocol bindings that the model
 * keeps, and the list lines and network type derived from it. Items are addressed by position, as
 * adapter i, group j and protocol k, while a group also carries a logical adapter number that need
 * not equal j. Most tests fill the model through the fixture's two helpers, with driver texts held
 * by the environment, and read it back through the queries. Setting a NIF is the step that gives a
 * node its title, section name and keywords. The network type cases need no model and work on a
 * bare adapter node.
 */
#include "network/binding_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/adapter_protocol_lines.h"
#include "support/binding_test_environment.h"
#include "network/keyword_texts.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// A model outside an installed transport, with drivers from NIF texts.
class BindingModelTest : public ::testing::Test {
 protected:
  BindingModelTest() {
    // The environment is fully set up before the model is connected to it. With no transport
    // configured, a reload finds nothing to read, and the bindings here come from the tests' own
    // calls.
    environment.transportConfigured = false;
    environment.nifTexts = {{"ABC.NIF", kAbcNif}, {"NETBEUI.NIF", kNetbeuiNif}, {"TCPIP.NIF", kTcpipNif}};
    model.Connect(image, environment);
  }

  // Returns the new adapter's position, which stays valid only until an adapter before it is
  // removed. A failed NIF is reported without stopping the test.
  int AddAdapter(const std::string& nif) {
    int i = model.AddAdapter();
    EXPECT_TRUE(model.SetAdapterNif(i, nif));
    return i;
  }

  // Binds the NIF at logical adapter number n of adapter i; the new protocol's (j, k).
  std::pair<int, int> Bind(int i, int n, const std::string& nif) {
    // A group with this number is reused, so two calls with the same n put both protocols in one
    // group. On a fresh adapter Bind(b, 1, ...) returns {0, 0}: the number is 1, but the position
    // is 0.
    if (!model.HasGroupWithNumber(i, n)) model.AddGroup(i, n);
    int j = model.FindGroupByNumber(i, n);
    EXPECT_TRUE(model.AddProtocol(i, j));
    // A new protocol goes to the end of its group, so its position is the count less one.
    int k = model.GetProtocolCount(i, j) - 1;
    EXPECT_TRUE(model.SetProtocolNif(i, j, k, nif));
    return {j, k};
  }

  // Members are destroyed in reverse order, so the model goes before the image and the environment
  // it is connected to. Keep it last.
  ProtocolIniImage image;
  TestBindingEnvironment environment;
  BindingModel model;
};

// The read status starts at -1, which keeps "never read" apart from the 0 of a read that
// succeeded.
TEST_F(BindingModelTest, AFreshModelIsEmptyWithNoReadMade) {
  BindingModel fresh;
  EXPECT_EQ(fresh.GetAdapterCount(), 0);
  EXPECT_EQ(fresh.GetProtocolIniStatus(), -1);
  EXPECT_FALSE(fresh.IsTuningChanged());
  EXPECT_TRUE(fresh.removedAdapterSections().Empty());
  EXPECT_TRUE(fresh.removedProtocolSections().Empty());
}

// A position where no protocol exists. The test has exactly one binding, at (0, 0, 0), and each
// case moves one index just below or just above it.
struct MissingItem {
  int i, j, k;
};

class BindingModelMissingItemTest : public BindingModelTest, public ::testing::WithParamInterface<MissingItem> {};

TEST_P(BindingModelMissingItemTest, QueriesGiveTheNeutralValueAndEditsChangeNothing) {
  int a = AddAdapter("ABC.NIF");
  Bind(a, 0, "NETBEUI.NIF");
  const MissingItem& m = GetParam();
  // The sentinel shows that a failed query leaves its output argument as it was, rather than
  // clearing it.
  std::string value = "unchanged";
  bool single = false;

  EXPECT_EQ(model.GetProtocolNifName(m.i, m.j, m.k), "");
  EXPECT_EQ(model.GetProtocolTitle(m.i, m.j, m.k), "");
  EXPECT_EQ(model.GetProtocolSectionName(m.i, m.j, m.k), "");
  EXPECT_EQ(model.GetProtocolNif(m.i, m.j, m.k), nullptr);
  EXPECT_EQ(model.GetProtocolSpareRef(m.i, m.j, m.k), nullptr);
  EXPECT_EQ(model.GetProtocolSpareText(m.i, m.j, m.k), "");
  EXPECT_FALSE(model.GetProtocolKeyword(m.i, m.j, m.k, "NAMES", value));
  EXPECT_FALSE(model.GetProtocolKeywordWithScope(m.i, m.j, m.k, "NAMES", value, single));
  EXPECT_FALSE(model.SetProtocolKeyword(m.i, m.j, m.k, "NAMES", "1"));
  EXPECT_FALSE(model.SetProtocolKeywordValue(m.i, m.j, m.k, "NAMES", "1"));
  EXPECT_FALSE(model.AddProtocolKeyword(m.i, m.j, m.k, "NEW", "1"));
  EXPECT_FALSE(model.GetFirstProtocolKeyword(m.i, m.j, m.k, value, value, single));
  EXPECT_FALSE(model.GetNetbiosDriverName(m.i, m.j, m.k, value));
  EXPECT_FALSE(model.SetProtocolNif(m.i, m.j, m.k, "TCPIP.NIF"));
  // The target, adapter 0 with number 3, could be used, so only the missing source can make this
  // fail. The group count of 1 further down shows that no group 3 was added on the way.
  EXPECT_FALSE(model.CopyProtocol(m.i, m.j, m.k, 0, 3));
  EXPECT_EQ(value, "unchanged");
  // These two return nothing, so their lack of effect can only be seen in the counts and the
  // section name checked below.
  model.RemoveProtocol(m.i, m.j, m.k);
  model.SetProtocolSectionName(m.i, m.j, m.k, "X");

  // The one real binding is untouched.
  EXPECT_EQ(model.GetAdapterCount(), 1);
  EXPECT_EQ(model.GetGroupCount(0), 1);
  EXPECT_EQ(model.GetProtocolCount(0, 0), 1);
  EXPECT_EQ(model.GetProtocolSectionName(0, 0, 0), "NETBEUI_nif");
  EXPECT_EQ(model.GetGroupCount(0), 1);
}

INSTANTIATE_TEST_SUITE_P(Positions, BindingModelMissingItemTest,
                         ::testing::Values(MissingItem{-1, 0, 0}, MissingItem{1, 0, 0}, MissingItem{0, -1, 0},
                                           MissingItem{0, 1, 0}, MissingItem{0, 0, -1}, MissingItem{0, 0, 1}));

// With no adapters at all, index 0 is as far out of range as -1 or 3. Names come back empty,
// pointers null, counts and the network type 0, and group numbers and positions -1, since 0 is a
// valid number and a valid position.
TEST_F(BindingModelTest, MissingAdapterAndGroupGiveNeutralValues) {
  EXPECT_EQ(model.GetAdapter(-1), nullptr);
  EXPECT_EQ(model.GetAdapter(0), nullptr);
  EXPECT_EQ(model.GetAdapterNifName(0), "");
  EXPECT_EQ(model.GetAdapterTitle(3), "");
  EXPECT_EQ(model.GetAdapterSectionName(0), "");
  EXPECT_EQ(model.GetAdapterNif(0), nullptr);
  EXPECT_EQ(model.GetAdapterNetworkType(0), 0);
  EXPECT_EQ(model.GetGroupCount(0), 0);
  EXPECT_EQ(model.GetLogicalAdapterNumber(0, 0), -1);
  EXPECT_EQ(model.GetProtocolCount(0, 0), 0);
  EXPECT_EQ(model.FindGroupByNumber(0, 0), -1);
  EXPECT_FALSE(model.HasGroupWithNumber(0, 0));
  EXPECT_FALSE(model.AddGroup(0, 0));
  EXPECT_FALSE(model.AddProtocol(0, 0));
  EXPECT_FALSE(model.SetAdapterNif(0, "ABC.NIF"));
  EXPECT_FALSE(model.AdapterHasProtocol(0, "NETBEUI.NIF"));
  EXPECT_FALSE(model.AdapterHasNetbiosProtocol(0));
  std::string value;
  EXPECT_FALSE(model.GetAdapterKeyword(0, "IRQ", value));
  EXPECT_FALSE(model.SetAdapterKeyword(0, "IRQ", "1"));
  EXPECT_FALSE(model.AddAdapterKeyword(0, "IRQ", "1"));
  EXPECT_FALSE(model.GetFirstAdapterKeyword(0, value, value));
  EXPECT_EQ(model.GetRemovedAdapterSection(0), "");
  EXPECT_EQ(model.GetRemovedProtocolSection(0), "");
  model.RemoveAdapter(0);
  EXPECT_EQ(model.GetAdapterCount(), 0);
}

TEST_F(BindingModelTest, ANewAdapterHasNothingYet) {
  int i = model.AddAdapter();
  EXPECT_EQ(i, 0);
  EXPECT_EQ(model.GetAdapterCount(), 1);
  EXPECT_EQ(model.GetGroupCount(i), 0);
  EXPECT_EQ(model.GetAdapterNifName(i), "");
  EXPECT_EQ(model.GetAdapterNetworkType(i), 0);
  std::string key, value;
  EXPECT_FALSE(model.GetFirstAdapterKeyword(i, key, value));
  // The NIF object exists from the start, before any driver is named, and already points back at
  // its node.
  EXPECT_EQ(model.GetAdapterNif(i)->ownerAdapter, model.GetAdapter(i));
}

TEST_F(BindingModelTest, GroupsAreFoundByTheirLogicalAdapterNumber) {
  int i = model.AddAdapter();
  EXPECT_EQ(model.FindGroupByNumber(i, 0), -1) << "no groups yet";
  // Numbers may repeat and need not be in order: 2, 0, 2 sit at positions 0, 1 and 2. A search for
  // 2 gives the first match, position 0, and a search for 1 gives -1.
  model.AddGroup(i, 2);
  model.AddGroup(i, 0);
  model.AddGroup(i, 2);
  EXPECT_EQ(model.FindGroupByNumber(i, 2), 0);
  EXPECT_EQ(model.FindGroupByNumber(i, 0), 1);
  EXPECT_EQ(model.FindGroupByNumber(i, 1), -1);
  EXPECT_TRUE(model.HasGroupWithNumber(i, 0));
  EXPECT_EQ(model.GetLogicalAdapterNumber(i, 1), 0);
  // Renumbering leaves the group in place, so 3 is now found at position 1, where 0 was.
  model.SetLogicalAdapterNumber(i, 1, 3);
  EXPECT_EQ(model.FindGroupByNumber(i, 3), 1);
}

TEST_F(BindingModelTest, SettingDriversFillsTitlesSectionsAndKeywords) {
  int a = AddAdapter("ABC.NIF");
  auto [j, k] = Bind(a, 0, "NETBEUI.NIF");
  EXPECT_EQ(model.GetAdapterTitle(a), "ABC Ethernet Adapter");
  EXPECT_EQ(model.GetAdapterSectionName(a), "ABC_nif");
  EXPECT_EQ(KeywordTexts(model.GetAdapter(a)->keywords),
            (std::vector<std::string>{"DriverName=ABC$", "INTERRUPT=3", "IOBASE=300"}));
  EXPECT_EQ(model.GetProtocolTitle(a, j, k), "NetBEUI Protocol");
  EXPECT_EQ(model.GetProtocolNifName(a, j, k), "NETBEUI.NIF");
  EXPECT_EQ(model.GetProtocolSectionName(a, j, k), "NETBEUI_nif");
  // The first three keywords come from the driver's NIF. Bindings comes from the adapter, as its
  // section name, and follows them.
  EXPECT_EQ(KeywordTexts(model.GetProtocol(a, j, k)->keywords),
            (std::vector<std::string>{"DriverName=NETBEUI$", "SESSIONS=32", "NAMES=17", "Bindings=ABC_nif"}));
}

TEST_F(BindingModelTest, ANodeTakingADriverThatCannotBeFoundKeepsNothingOfTheOneBefore) {
  int a = AddAdapter("ABC.NIF");
  auto [j, k] = Bind(a, 0, "NETBEUI.NIF");
  ASSERT_TRUE(model.HasNetbiosProtocol());
  // The call succeeds although no text exists for this name: true means that the node took the
  // name, not that a driver was found. Title, driver name, parameters and driver keywords are
  // emptied, and only Bindings is left because it depends on the adapter.
  ASSERT_TRUE(model.SetProtocolNif(a, j, k, "GONE.NIF"));
  EXPECT_FALSE(model.HasNetbiosProtocol()) << "the old driver file must not linger";
  EXPECT_EQ(model.GetProtocolTitle(a, j, k), "");
  EXPECT_EQ(model.GetProtocolNif(a, j, k)->driverName, "");
  EXPECT_EQ(model.GetProtocolNif(a, j, k)->GetParameterCount(), 0);
  EXPECT_EQ(KeywordTexts(model.GetProtocol(a, j, k)->keywords), (std::vector<std::string>{"Bindings=ABC_nif"}));
  ASSERT_TRUE(model.SetAdapterNif(a, "GONE.NIF"));
  EXPECT_EQ(model.GetAdapterTitle(a), "");
  EXPECT_EQ(model.GetAdapterNif(a)->driverName, "");
}

// A single blank marks an adapter without a real driver. Unlike a name that cannot be found, it
// does not clear what the earlier driver filled in.
TEST_F(BindingModelTest, APlaceholderNifNameIsRecordedOnly) {
  int a = AddAdapter("ABC.NIF");
  ASSERT_TRUE(model.SetAdapterNif(a, " "));
  EXPECT_EQ(model.GetAdapterNifName(a), " ");
  EXPECT_EQ(model.GetAdapterTitle(a), "ABC Ethernet Adapter") << "nothing else changes";
  EXPECT_EQ(model.GetAdapterSectionName(a), "ABC_nif");
}

TEST_F(BindingModelTest, ProtocolTestsCompareNifNamesIgnoringCase) {
  int a = AddAdapter("ABC.NIF");
  Bind(a, 0, "NETBEUI.NIF");
  int b = AddAdapter("ABC.NIF");
  Bind(b, 1, "TCPIP.NIF");
  EXPECT_TRUE(model.HasProtocol("netbeui.nif"));
  EXPECT_TRUE(model.HasProtocol("TCPIP.NIF"));
  EXPECT_FALSE(model.HasProtocol("LANDD.NIF"));
  EXPECT_TRUE(model.AdapterHasProtocol(a, "NetBEUI.nif"));
  EXPECT_FALSE(model.AdapterHasProtocol(b, "NETBEUI.NIF"));
  // The search by number goes across adapters: number 0 is on the first adapter and number 1 on
  // the second, so each driver is found at its own number only.
  EXPECT_TRUE(model.HasProtocolAtNumber(0, "NETBEUI.NIF"));
  EXPECT_FALSE(model.HasProtocolAtNumber(1, "NETBEUI.NIF"));
  EXPECT_TRUE(model.HasProtocolAtNumber(1, "tcpip.nif"));
}

// The protocol's NIF name and title play no part here. The group numbered 2 is at position 1,
// which is why the later calls use the j and k returned by Bind.
TEST_F(BindingModelTest, NetbiosProtocolsAreKnownByTheirDriverFile) {
  int a = AddAdapter("ABC.NIF");
  Bind(a, 0, "TCPIP.NIF");
  EXPECT_FALSE(model.HasNetbiosProtocol());
  auto [j, k] = Bind(a, 2, "NETBEUI.NIF");
  EXPECT_TRUE(model.HasNetbiosProtocol());
  EXPECT_TRUE(model.AdapterHasNetbiosProtocol(a));
  EXPECT_TRUE(model.HasNetbiosAtNumber(2));
  EXPECT_FALSE(model.HasNetbiosAtNumber(0));
  std::string driver;
  // Position (a, 0, 0) holds the TCPIP binding, so the item exists but is not a NetBIOS one, and
  // the answer is still false.
  EXPECT_FALSE(model.GetNetbiosDriverName(a, 0, 0, driver));
  EXPECT_TRUE(model.GetNetbiosDriverName(a, j, k, driver));
  EXPECT_EQ(driver, "NETBEUI$");
}

TEST_F(BindingModelTest, SetProtocolKeywordReachesEveryBindingOfTheSectionThatHasTheKey) {
  int a = AddAdapter("ABC.NIF");
  int b = AddAdapter("ABC.NIF");
  auto first = Bind(a, 0, "NETBEUI.NIF");
  auto second = Bind(b, 1, "NETBEUI.NIF");
  auto third = Bind(a, 2, "NETBEUI.NIF");
  auto other = Bind(a, 0, "TCPIP.NIF");
  // This gives another section a keyword of the same name, so a change that matched on the key
  // alone would be caught.
  model.AddProtocolKeyword(a, other.first, other.second, "NAMES", "5");
  // The third binding shares the section but now lacks the key, which separates "every binding of
  // the section" from "every one that has the key".
  ASSERT_TRUE(model.GetProtocol(a, third.first, third.second)->keywords.Remove("NAMES"));

  // The change starts from the second adapter and uses lower case, yet it reaches the first
  // adapter's NAMES as well. The section name decides the reach, not the adapter or the group
  // number.
  EXPECT_TRUE(model.SetProtocolKeyword(b, second.first, second.second, "names", "20"));
  std::string value;
  EXPECT_TRUE(model.GetProtocolKeyword(a, first.first, first.second, "NAMES", value));
  EXPECT_EQ(value, "20");
  EXPECT_TRUE(model.GetProtocolKeyword(b, second.first, second.second, "NAMES", value));
  EXPECT_EQ(value, "20");
  EXPECT_FALSE(model.GetProtocolKeyword(a, third.first, third.second, "NAMES", value))
      << "a binding without the key keeps lacking it";
  EXPECT_TRUE(model.GetProtocolKeyword(a, other.first, other.second, "NAMES", value));
  EXPECT_EQ(value, "5") << "another driver's section is left alone";
  // The binding named in the call must have the key itself; others in the section having it does
  // not make the call succeed.
  EXPECT_FALSE(model.SetProtocolKeyword(a, third.first, third.second, "NAMES", "1"));
}

// Both bindings are in section NETBEUI_nif, so this call differs from SetProtocolKeyword in
// leaving the second at its default of 17. Setting never creates a key, and adding never replaces
// one, even when the case differs.
TEST_F(BindingModelTest, SetProtocolKeywordValueChangesOneBindingOnly) {
  int a = AddAdapter("ABC.NIF");
  auto first = Bind(a, 0, "NETBEUI.NIF");
  auto second = Bind(a, 1, "NETBEUI.NIF");
  EXPECT_TRUE(model.SetProtocolKeywordValue(a, first.first, first.second, "NAMES", "30"));
  std::string value;
  model.GetProtocolKeyword(a, second.first, second.second, "NAMES", value);
  EXPECT_EQ(value, "17");
  EXPECT_FALSE(model.SetProtocolKeywordValue(a, first.first, first.second, "NOPE", "1"));
  EXPECT_TRUE(model.AddProtocolKeyword(a, first.first, first.second, "NOPE", "1"));
  EXPECT_FALSE(model.AddProtocolKeyword(a, first.first, first.second, "nope", "2"));
}

// The single flag tells whether a keyword has one value for the whole section or one per binding.
// SESSIONS is single and NAMES is not. Bindings cannot be, as each binding names its own adapter.
TEST_F(BindingModelTest, KeywordStepsTellWhichKeywordsHaveOneValueForAllBindings) {
  int a = AddAdapter("ABC.NIF");
  auto [j, k] = Bind(a, 0, "NETBEUI.NIF");
  std::vector<std::string> seen;
  std::string key, value;
  bool single = false;
  for (bool more = model.GetFirstProtocolKeyword(a, j, k, key, value, single); more;
       more = model.GetNextProtocolKeyword(a, j, k, key, value, single)) {
    seen.push_back(key + (single ? " single" : " each"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"DriverName single", "SESSIONS single", "NAMES each", "Bindings each"}));
  EXPECT_TRUE(model.GetProtocolKeywordWithScope(a, j, k, "sessions", value, single));
  EXPECT_TRUE(single);
  EXPECT_EQ(value, "32");
  EXPECT_TRUE(model.GetProtocolKeywordWithScope(a, j, k, "Bindings", value, single));
  EXPECT_FALSE(single);

  seen.clear();
  // The overloads without the flag must step through the same four keywords.
  for (bool more = model.GetFirstProtocolKeyword(a, j, k, key, value); more;
       more = model.GetNextProtocolKeyword(a, j, k, key, value)) {
    seen.push_back(key);
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(BindingModelTest, AdapterKeywordsAreReadSetAddedAndStepped) {
  int a = AddAdapter("ABC.NIF");
  std::string key, value;
  EXPECT_TRUE(model.GetAdapterKeyword(a, "interrupt", value));
  EXPECT_EQ(value, "3");
  EXPECT_TRUE(model.SetAdapterKeyword(a, "INTERRUPT", "5"));
  EXPECT_FALSE(model.SetAdapterKeyword(a, "MISSING", "5"));
  EXPECT_TRUE(model.AddAdapterKeyword(a, "Extra", "1"));
  EXPECT_FALSE(model.AddAdapterKeyword(a, "EXTRA", "2"));
  std::vector<std::string> seen;
  for (bool more = model.GetFirstAdapterKeyword(a, key, value); more; more = model.GetNextAdapterKeyword(a, key, value)) {
    seen.push_back(key + "=" + value);
  }
  // Stepping follows the order of insertion. A changed value keeps its place, so INTERRUPT=5 stays
  // second, and Extra comes last with the value 1 because the second add was refused.
  EXPECT_EQ(seen, (std::vector<std::string>{"DriverName=ABC$", "INTERRUPT=5", "IOBASE=300", "Extra=1"}));
}

TEST_F(BindingModelTest, RemovingTheLastProtocolOfAGroupRemovesTheGroup) {
  int a = AddAdapter("ABC.NIF");
  Bind(a, 0, "NETBEUI.NIF");
  Bind(a, 1, "NETBEUI.NIF");
  Bind(a, 1, "TCPIP.NIF");
  ASSERT_EQ(model.GetGroupCount(a), 2);
  // Group 1 still has TCPIP, so the group stays and TCPIP moves from position 1 to 0.
  model.RemoveProtocol(a, 1, 0);
  EXPECT_EQ(model.GetGroupCount(a), 2);
  EXPECT_EQ(model.GetProtocolNifName(a, 1, 0), "TCPIP.NIF");
  // This was the only protocol of group 0, so the group goes too. The group numbered 1 moves to
  // position 0 but keeps its number; positions taken before a removal may be stale after it.
  model.RemoveProtocol(a, 0, 0);
  EXPECT_EQ(model.GetGroupCount(a), 1);
  EXPECT_EQ(model.GetLogicalAdapterNumber(a, 0), 1);
}

TEST_F(BindingModelTest, RemoveAdapterTakesItsBindingsAndShiftsTheOthers) {
  AddAdapter("ABC.NIF");
  int b = AddAdapter("ABC.NIF");
  Bind(b, 0, "NETBEUI.NIF");
  // With two adapters the last position is 1, so this call must do nothing.
  model.RemoveAdapter(2);
  EXPECT_EQ(model.GetAdapterCount(), 2);
  model.RemoveAdapter(0);
  EXPECT_EQ(model.GetAdapterCount(), 1);
  // The section name is fixed when the NIF is set. The second ABC adapter stays ABC_nif2 after
  // moving to position 0, even though ABC_nif is free again.
  EXPECT_EQ(model.GetAdapterSectionName(0), "ABC_nif2");
  EXPECT_EQ(model.GetProtocolNifName(0, 0, 0), "NETBEUI.NIF");
}

TEST_F(BindingModelTest, CopyProtocolJoinsAGroupOfThatNumberOrAddsOne) {
  int a = AddAdapter("ABC.NIF");
  int b = AddAdapter("ABC.NIF");
  auto [j, k] = Bind(a, 0, "NETBEUI.NIF");
  Bind(b, 1, "TCPIP.NIF");
  // NAMES no longer has its default of 17 and Own is not in the NIF, so the copy can only show
  // both by taking the source's present keywords instead of reading the driver afresh.
  model.SetProtocolKeywordValue(a, j, k, "NAMES", "44");
  model.AddProtocolKeyword(a, j, k, "Own", "x");

  // The last argument is a logical adapter number, not a position. Number 1 on the target is its
  // group at position 0, where TCPIP is already, so the copy becomes (b, 0, 1).
  EXPECT_TRUE(model.CopyProtocol(a, j, k, b, 1));
  EXPECT_EQ(model.GetGroupCount(b), 1) << "the group numbered 1 is reused";
  ASSERT_EQ(model.GetProtocolCount(b, 0), 2);
  const ProtocolNode* copy = model.GetProtocol(b, 0, 1);
  EXPECT_EQ(copy->nifName, "NETBEUI.NIF");
  EXPECT_EQ(copy->sectionName, "NETBEUI_nif");
  EXPECT_EQ(copy->title, "NetBEUI Protocol");
  EXPECT_EQ(copy->nif.driverFile, "NETBIOS.MUR");
  // Bindings is copied with the rest and still says ABC_nif, the source's adapter, while the
  // target's own section is ABC_nif2.
  EXPECT_EQ(KeywordTexts(copy->keywords), (std::vector<std::string>{"DriverName=NETBEUI$", "SESSIONS=32", "NAMES=44",
                                                                "Bindings=ABC_nif", "Own=x"}));

  // No group of the target has number 3, so one is added at position 1.
  EXPECT_TRUE(model.CopyProtocol(a, j, k, b, 3));
  EXPECT_EQ(model.GetGroupCount(b), 2);
  EXPECT_EQ(model.GetLogicalAdapterNumber(b, 1), 3);
  EXPECT_EQ(model.GetProtocolCount(a, j), 1) << "the source stays for the caller to remove";
}

// A protocol that was never given a NIF has no keywords to copy. The false result does not mean
// that nothing changed: the group numbered 1 has been added by then, which makes two groups.
TEST_F(BindingModelTest, CopyProtocolOfAProtocolWithoutKeywordsIsFalse) {
  int a = AddAdapter("ABC.NIF");
  model.AddGroup(a, 0);
  model.AddProtocol(a, 0);
  EXPECT_FALSE(model.CopyProtocol(a, 0, 0, a, 1));
  EXPECT_EQ(model.GetGroupCount(a), 2);
}

// Callers may hold node pointers while adapters, groups and protocols are added, and the back
// pointers from NIFs to their owners rely on it too. Groups and protocols are kept through
// unique_ptr, so a growing vector moves the pointers and not the nodes. The loops add 40 items on
// each level to force such growth.
TEST_F(BindingModelTest, NodesKeepTheirPlaceWhileTheModelGrows) {
  int a = AddAdapter("ABC.NIF");
  auto [j, k] = Bind(a, 0, "NETBEUI.NIF");
  const AdapterNode* adapter = model.GetAdapter(a);
  const ProtocolNode* protocol = model.GetProtocol(a, j, k);
  for (int n = 0; n < 40; ++n) {
    int i = model.AddAdapter();
    model.AddGroup(i, 0);
    model.AddProtocol(i, 0);
    model.AddGroup(a, n + 1);
  }
  for (int n = 0; n < 40; ++n) Bind(a, 0, "TCPIP.NIF");
  EXPECT_EQ(model.GetAdapter(a), adapter);
  EXPECT_EQ(model.GetProtocol(a, j, k), protocol);
  EXPECT_EQ(model.GetAdapterNif(a)->ownerAdapter, adapter);
  EXPECT_EQ(model.GetProtocolNif(a, j, k)->ownerProtocol, protocol);
  EXPECT_EQ(protocol->model, &model);
}

// Setting a count makes or drops nodes at the end of a level. The group dropped here still has
// three protocols, which go with it, and a negative count is taken as 0.
TEST_F(BindingModelTest, CountsCanBeSetDirectly) {
  model.SetAdapterCount(3);
  EXPECT_EQ(model.GetAdapterCount(), 3);
  model.SetGroupCount(1, 2);
  model.SetProtocolCount(1, 1, 4);
  EXPECT_EQ(model.GetProtocolCount(1, 1), 4);
  model.RemoveLastProtocol(1, 1);
  EXPECT_EQ(model.GetProtocolCount(1, 1), 3);
  model.RemoveLastGroup(1);
  EXPECT_EQ(model.GetGroupCount(1), 1);
  model.RemoveLastAdapter();
  model.SetAdapterCount(1);
  EXPECT_EQ(model.GetAdapterCount(), 1);
  model.SetAdapterCount(-4);
  EXPECT_EQ(model.GetAdapterCount(), 0);
}

TEST_F(BindingModelTest, SpareFieldsAreKeptAndCopied) {
  int a = AddAdapter("ABC.NIF");
  auto [j, k] = Bind(a, 0, "NETBEUI.NIF");
  // Only the address matters: the reference is stored and compared, and nothing is read through
  // it.
  int marker = 0;
  model.SetAdapterSpareText(a, "s");
  model.SetAdapterSpareRef(a, &marker);
  model.SetGroupSpareText(a, j, "g");
  model.SetGroupSpareValue(a, j, 7);
  model.SetProtocolSpareText(a, j, k, "p");
  model.SetProtocolSpareRef(a, j, k, &marker);
  EXPECT_EQ(model.GetAdapterSpareText(a), "s");
  EXPECT_EQ(model.GetAdapterSpareRef(a), &marker);
  EXPECT_EQ(model.GetGroupSpareText(a, j), "g");
  EXPECT_EQ(model.GetGroupSpareValue(a, j), 7);
  // Number 1 has no group yet, so the copy is at (a, 1, 0), with the protocol's spare text and
  // reference carried along.
  model.CopyProtocol(a, j, k, a, 1);
  EXPECT_EQ(model.GetProtocolSpareText(a, 1, 0), "p");
  EXPECT_EQ(model.GetProtocolSpareRef(a, 1, 0), &marker);
}

TEST_F(BindingModelTest, TuningFlagAndReadStatus) {
  EXPECT_FALSE(model.IsTuningChanged());
  model.SetTuningChanged();
  EXPECT_TRUE(model.IsTuningChanged());
  model.ClearTuningChanged();
  EXPECT_FALSE(model.IsTuningChanged());
  model.SetProtocolIniStatus(537);
  EXPECT_EQ(model.GetProtocolIniStatus(), 537);
}

TEST_F(BindingModelTest, RemovedSectionsAreReadByPosition) {
  // Entries are read back by position in the order they were added, and a position outside the
  // list gives an empty string.
  model.removedAdapterSections().AddUnique("ABC_NIF ABC.NIF");
  model.removedProtocolSections().AddUnique("TCPIP_NIF");
  EXPECT_EQ(model.GetRemovedAdapterSection(0), "ABC_NIF ABC.NIF");
  EXPECT_EQ(model.GetRemovedAdapterSection(1), "");
  EXPECT_EQ(model.GetRemovedProtocolSection(0), "TCPIP_NIF");
  EXPECT_EQ(model.GetRemovedProtocolSection(-1), "");
}

// A reload drops the adapters even when there is nothing to read in their place. The tuning flag,
// the last read status and the list of removed sections outlive it, so they have to be cleared on
// their own when that is wanted.
TEST_F(BindingModelTest, ReloadWithoutAnInstalledTransportLeavesTheModelEmpty) {
  AddAdapter("ABC.NIF");
  model.SetTuningChanged();
  model.SetProtocolIniStatus(0);
  model.removedProtocolSections().AddUnique("X");
  model.Reload();
  EXPECT_EQ(model.GetAdapterCount(), 0);
  EXPECT_TRUE(model.IsTuningChanged());
  EXPECT_EQ(model.GetProtocolIniStatus(), 0);
  EXPECT_EQ(model.removedProtocolSections().Count(), 1);
}

TEST_F(BindingModelTest, ListLinesFollowWhatThePageShows) {
  int a = AddAdapter("ABC.NIF");
  Bind(a, 0, "NETBEUI.NIF");
  Bind(a, 1, "TCPIP.NIF");
  Bind(a, 1, "NETBEUI.NIF");
  model.AddGroup(a, 3);  // no protocols: no line
  int pseudo = model.AddAdapter();
  // The blank name hides this adapter and its protocol from the list, yet it still takes up
  // position 1 in the model, so the next adapter is number 2 there.
  model.SetAdapterNif(pseudo, " ");
  model.AddGroup(pseudo, 0);
  model.AddProtocol(pseudo, 0);
  int b = AddAdapter("ABC.NIF");
  Bind(b, 2, "TCPIP.NIF");

  AdapterProtocolLines lines(model);
  std::vector<std::string> texts;
  for (const AdapterProtocolLine& line : lines) texts.push_back(line.text);
  // The number before a protocol's title is the group's logical adapter number. The last line
  // shows 2 although that group is at position 0 of its adapter.
  EXPECT_EQ(texts, (std::vector<std::string>{"ABC Ethernet Adapter", "0 - NetBEUI Protocol", "1 - TCP/IP Protocol",
                                             "1 - NetBEUI Protocol", "ABC Ethernet Adapter", "2 - TCP/IP Protocol"}));
  ASSERT_EQ(lines.Count(), 6);
  EXPECT_TRUE(lines.At(0)->IsAdapterLine());
  EXPECT_EQ(lines.At(3)->adapter, a);
  EXPECT_EQ(lines.At(3)->group, 1);
  EXPECT_EQ(lines.At(3)->protocol, 1);
  EXPECT_EQ(lines.At(4)->adapter, b);
  EXPECT_EQ(lines.At(6), nullptr);
  EXPECT_EQ(lines.At(-1), nullptr);
  EXPECT_EQ(lines.LineOfAdapter(b), 4);
  EXPECT_EQ(lines.LineOfAdapter(pseudo), -1);
  EXPECT_EQ(lines.LineOfProtocol(b, 0, 0), 5);
  EXPECT_EQ(lines.LineOfProtocol(pseudo, 0, 0), -1);
  // Position 2 is the group numbered 3, which has no protocols, so there is no line to find.
  EXPECT_EQ(lines.LineOfProtocol(a, 2, 0), -1);
}

// Null and the empty string mean different things in odiTokenRing: null leaves out the groups
// altogether, while "" makes the binding but gives it no TOKEN-RING keyword.
struct NetworkTypeCase {
  const char* title;
  const char* driverName;      // null: no DriverName keyword
  const char* odiTokenRing;    // null: no ODI2NDI.NIF binding; "" binding without the keyword
  int type;
};

class NetworkTypeTest : public ::testing::TestWithParam<NetworkTypeCase> {};

TEST_P(NetworkTypeTest, TitleDriverAndOdiBindingDecide) {
  const NetworkTypeCase& c = GetParam();
  AdapterNode adapter;
  adapter.title = c.title;
  if (c.driverName != nullptr) adapter.keywords.Append("DriverName", c.driverName);
  if (c.odiTokenRing != nullptr) {
    adapter.groups.push_back(std::make_unique<LogicalAdapterGroup>(0));
    // The ODI binding comes second, after a TCPIP one, so the search must look past the first
    // protocol. Its lower-case name below must match as well.
    adapter.groups[0]->protocols.push_back(std::make_unique<ProtocolNode>());
    adapter.groups[0]->protocols[0]->nifName = "TCPIP.NIF";
    adapter.groups[0]->protocols.push_back(std::make_unique<ProtocolNode>());
    ProtocolNode& odi = *adapter.groups[0]->protocols[1];
    odi.nifName = "odi2ndi.nif";
    if (*c.odiTokenRing != '\0') odi.keywords.Append("TOKEN-RING", c.odiTokenRing);
  }
  // The result is worked out from the title, the keywords and the groups as they stand at the call
  // and stored in the node, so all three are filled in first.
  adapter.DetermineNetworkType();
  EXPECT_EQ(adapter.networkType, c.type);
}

// Type 1 is the fallback, as the last row shows with nothing but a plain title. A title such as
// "Fast Token-Ring card" is enough for 2 without any driver. For "Plain card" with ABC$, the ODI
// binding decides: "yes" gives 2, while "No" or a missing keyword gives 1.
INSTANTIATE_TEST_SUITE_P(Rules, NetworkTypeTest,
                         ::testing::Values(NetworkTypeCase{" ", "TOK$", nullptr, 1},
                                           NetworkTypeCase{"", "TOK$", nullptr, 1},
                                           NetworkTypeCase{"ABC Ethernet Adapter", "TOK$", nullptr, 1},
                                           NetworkTypeCase{"Fast Token-Ring card", nullptr, nullptr, 2},
                                           NetworkTypeCase{"Zovnet card", nullptr, nullptr, 2},
                                           NetworkTypeCase{"Plain card", "TOKDRV$", nullptr, 2},
                                           NetworkTypeCase{"Plain card", "ABC$", "yes", 2},
                                           NetworkTypeCase{"Plain card", "ABC$", "No", 1},
                                           NetworkTypeCase{"Plain card", "ABC$", "", 1},
                                           NetworkTypeCase{"Plain card", nullptr, nullptr, 1}));

}  // namespace
