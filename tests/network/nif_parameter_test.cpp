/*
 * Checks the parameter list and its cursor, then the access by index that NifFile builds on it,
 * and last where a parameter's value is kept. A NIF with an owner keeps values in the owner's
 * keywords, a free-standing one in the parameter's default. With global scope inside a
 * BindingModel, a value set through one protocol binding also reaches the others of the same
 * section. Lookups move the cursor, so the order of calls matters wherever CursorIndex is checked.
 */
#include "network/nif_parameter.h"

#include <gtest/gtest.h>

#include <utility>

#include "network/adapter_node.h"
#include "network/binding_model.h"
#include "network/nif_file.h"
#include "network/protocol_node.h"
#include "platform/text.h"

namespace {

void Parse(const std::string& text, NifFile& nif) { ParseNifText(platform::SplitLines(text), nif); }

// The list takes ownership through a unique_ptr, hence the return type.
std::unique_ptr<NifParameter> Named(const std::string& keyword) {
  auto parameter = std::make_unique<NifParameter>();
  parameter->keyword = keyword;
  return parameter;
}

TEST(NifParameterListTest, StartsEmptyWithoutCursor) {
  NifParameterList list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.CursorIndex(), -1);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.GetAt(0), nullptr);
  // A null parameter is refused, so entries of the list can be used without a null check.
  EXPECT_FALSE(list.Append(nullptr));
}

TEST(NifParameterListTest, ParameterConstructedWithBlankDefaultAndScope) {
  NifParameter parameter;
  // Default and scope start as one blank, not empty. Later tests rely on this blank to show that a
  // default was not written.
  EXPECT_EQ(parameter.defaultValue, " ");
  EXPECT_EQ(parameter.scope, " ");
  EXPECT_EQ(parameter.range, "");
  EXPECT_EQ(parameter.strLength, 0);
  EXPECT_EQ(parameter.displayGiven, 0);
  EXPECT_EQ(parameter.isVirtual, 0);
}

TEST(NifParameterListTest, AppendLeavesTheCursorOnTheNewParameter) {
  NifParameterList list;
  EXPECT_TRUE(list.Append(Named("A")));
  EXPECT_TRUE(list.Append(Named("B")));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.CursorIndex(), 1);
  EXPECT_EQ(list.Current()->keyword, "B");
  EXPECT_EQ(list.Last()->keyword, "B");
}

TEST(NifParameterListTest, RemovingTheFirstOfThreeShiftsTheOthers) {
  NifParameterList list;
  for (const char* name : {"A", "B", "C"}) list.Append(Named(name));
  // This lookup puts the cursor on B, so the -1 checked below comes from the removal and not from
  // an untouched cursor.
  const NifParameter* b = list.GetAt(1);
  EXPECT_TRUE(list.RemoveAt(0));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.CursorIndex(), -1);
  // The list holds pointers, so removing A shifts positions while B keeps its address. A pointer
  // to a remaining parameter stays valid.
  EXPECT_EQ(list.GetAt(0), b);  // the parameter did not move
  EXPECT_EQ(list.GetAt(1)->keyword, "C");
}

TEST(NifParameterListTest, RemoveOutsideTheListFailsAndClearsTheCursor) {
  NifParameterList list;
  list.Append(Named("A"));
  // Even a removal that fails resets the cursor, which Append had left at 0.
  EXPECT_FALSE(list.RemoveAt(1));
  EXPECT_FALSE(list.RemoveAt(-1));
  EXPECT_EQ(list.CursorIndex(), -1);
  EXPECT_EQ(list.Count(), 1);
}

TEST(NifParameterListTest, ASharedParameterIsCopiedBeforeAChange) {
  NifParameterList read;
  for (const char* name : {"A", "B", "C"}) read.Append(Named(name));
  read.GetAt(1);
  NifParameterList shared;
  shared.Append(Named("gone"));
  // Replaces what the list held, so "gone" disappears, and takes over the cursor, set to 1 by the
  // lookup just before. Both lists then refer to the same parameter objects.
  shared.ShareFrom(read);
  ASSERT_EQ(shared.Count(), 3);
  EXPECT_EQ(shared.CursorIndex(), 1);
  EXPECT_EQ(std::as_const(shared).GetAt(0), std::as_const(read).GetAt(0)) << "held once";

  // A parameter held by both lists is copied before it is handed out for editing, so the other
  // list keeps its empty type.
  shared.EditAt(0)->type = "hex";
  EXPECT_EQ(shared.CursorIndex(), 0);
  EXPECT_EQ(shared.GetAt(0)->type, "hex");
  EXPECT_EQ(read.GetAt(0)->type, "");
  NifParameter* own = shared.EditAt(0);
  EXPECT_EQ(shared.EditAt(0), own) << "a parameter of its own is changed where it is";
  // Removing C from one list only gives up that list's hold on it; the other still has it.
  EXPECT_TRUE(read.RemoveAt(2));
  EXPECT_EQ(shared.GetAt(2)->keyword, "C");
  EXPECT_EQ(read.Count(), 2);
}

TEST(NifParameterListTest, SteppingTheCursor) {
  NifParameterList list;
  for (const char* name : {"A", "B"}) list.Append(Named(name));
  EXPECT_EQ(list.First()->keyword, "A");
  EXPECT_EQ(list.Next()->keyword, "B");
  // Stepping past the last entry returns null and clears the cursor. A further Next stays at null
  // and doesn't start again at A.
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.CursorIndex(), -1);
  EXPECT_EQ(list.Current(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
}

TEST(NifFileParameterTest, GetParameterByIndex) {
  NifFile nif;
  Parse("[A]\n[B]\n[C]\n", nif);
  EXPECT_EQ(nif.GetParameter(3), nullptr);
  // Index -1 gives the first parameter, while an index past the end gives null.
  EXPECT_EQ(nif.GetParameter(-1)->keyword, "A");
  EXPECT_EQ(nif.GetParameter(2)->keyword, "C");
  EXPECT_EQ(nif.parameters.CursorIndex(), 2);
}

TEST(NifFileParameterTest, SettersOutsideTheListDoNothing) {
  NifFile nif;
  Parse("[A]\n", nif);
  // With one parameter, index 1 is just past the end. The setters must neither fail nor write to
  // the last parameter.
  nif.SetParameterDisplay("x", 1);
  nif.SetParameterDefault("x", 1);
  nif.SetParameterValue("x", 1);
  EXPECT_EQ(nif.GetParameterValue(1), "");
  EXPECT_EQ(nif.GetParameter(0)->display, "");
  EXPECT_EQ(nif.GetParameter(0)->defaultValue, " ");
}

TEST(NifFileParameterTest, SettersWriteTheirField) {
  NifFile nif;
  Parse("[A]\n", nif);
  nif.SetParameterDisplay("d", 0);
  nif.SetParameterType("t", 0);
  nif.SetParameterRange("1-2", 0);
  nif.SetParameterSet("a, b", 0);
  nif.SetParameterStep("s", 0);
  nif.SetParameterScope("global", 0);
  nif.SetParameterHelp("h", 0);
  const NifParameter* a = nif.GetParameter(0);
  // Joining the fields in a fixed order shows in one comparison that each setter wrote its own
  // field and no other.
  EXPECT_EQ(a->display + a->type + a->range + a->set + a->step + a->scope + a->help, "dt1-2a, bsglobalh");
}

TEST(NifFileParameterTest, FreeStandingNifKeepsItsValueInTheDefault) {
  NifFile nif;
  Parse("[IRQ]\ndefault = 5\n", nif);
  EXPECT_EQ(nif.GetParameterValue(0), "5");
  // Without an owner, value and default are the same field, so setting the one changes the other.
  nif.SetParameterValue("7", 0);
  EXPECT_EQ(nif.GetParameter(0)->defaultValue, "7");
  EXPECT_EQ(nif.GetParameterValue(0), "7");
}

TEST(NifFileParameterTest, FreeStandingValueBeforeAnyDefaultIsABlank) {
  NifFile nif;
  Parse("[IRQ]\n", nif);
  EXPECT_EQ(nif.GetParameterValue(0), " ");
}

TEST(NifFileParameterTest, OwnedValueLivesInTheOwnersKeywords) {
  AdapterNode adapter;
  adapter.nifName = "ABC.NIF";
  // [ABC] matches nifName and has no keyword, so irq is parameter 1. The section is written in
  // lower case and the lookups in both cases, which must find one and the same keyword.
  Parse("[ABC]\n[irq]\ndefault = 5\n", adapter.nif);
  EXPECT_EQ(adapter.nif.GetParameterValue(1), "5");
  adapter.keywords.Find("IRQ")->SetValue("9");
  EXPECT_EQ(adapter.nif.GetParameterValue(1), "9");
  adapter.nif.SetParameterValue("11", 1);
  EXPECT_EQ(adapter.keywords.Find("irq")->value(), "11");
  // Reads and writes went to the keyword, so the parameter's default is still the initial blank.
  EXPECT_EQ(adapter.nif.GetParameter(1)->defaultValue, " ");

  // The driver's own section has no keyword: nothing to read or set.
  EXPECT_EQ(adapter.nif.GetParameterValue(0), "");
  adapter.nif.SetParameterValue("x", 0);
  adapter.nif.SetParameterDefault("x", 0);
  EXPECT_EQ(adapter.keywords.Find("ABC"), nullptr);
}

TEST(NifFileParameterTest, DefaultForARemovedKeywordSetsNothing) {
  ProtocolNode protocol;
  Parse("[NAMES]\n", protocol.nif);
  protocol.keywords.Remove("NAMES");
  // The owner exists but lacks the keyword. The default neither creates it again nor falls back to
  // the parameter's own field.
  protocol.nif.SetParameterDefault("8", 0);
  EXPECT_EQ(protocol.keywords.Find("NAMES"), nullptr);
  EXPECT_EQ(protocol.nif.GetParameter(0)->defaultValue, " ");
}

TEST(NifFileParameterTest, GlobalProtocolParameterOutsideAModelChangesItsOwnBinding) {
  ProtocolNode protocol;
  protocol.sectionName = "NETBEUI_nif";
  Parse("[SESSIONS]\nscope = global\ndefault = 32\n", protocol.nif);
  // The node belongs to no model, so there are no other bindings to reach and the value goes to
  // its own keyword.
  protocol.nif.SetParameterValue("40", 0);
  EXPECT_EQ(protocol.keywords.Find("SESSIONS")->value(), "40");
}

// Three adapters, each with one protocol binding; the first two bindings share a section.
class GlobalParameterTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Sets nifName before parsing, so that [NETBEUI] gets no keyword and SESSIONS is parameter 1 in
  // each binding. The section name decides later which bindings share a global value.
  void SetUp() override {
    const char* sections[] = {"NETBEUI_nif", "NETBEUI_nif", "OTHER_nif"};
    for (int i = 0; i < 3; ++i) {
      model.AddAdapter();
      model.AddGroup(i, i);
      model.AddProtocol(i, 0);
      ProtocolNode* protocol = model.GetProtocol(i, 0, 0);
      protocol->nifName = "NETBEUI.NIF";
      protocol->sectionName = sections[i];
      Parse(std::string("[NETBEUI]\n[SESSIONS]\nscope = ") + GetParam() + "\ndefault = 32\n", protocol->nif);
    }
  }
  std::string Sessions(int i) { return model.GetProtocol(i, 0, 0)->nif.GetParameterValue(1); }
  BindingModel model;
};

TEST_P(GlobalParameterTest, ValueSetThroughOneBinding) {
  // With global scope the value also reaches binding 1, which has the same section, but not
  // binding 2. With other scopes only binding 0 changes.
  model.GetProtocol(0, 0, 0)->nif.SetParameterValue("40", 1);
  bool global = platform::EqualsIgnoringCase(GetParam(), "global");
  EXPECT_EQ(Sessions(0), "40");
  EXPECT_EQ(Sessions(1), global ? "40" : "32");
  EXPECT_EQ(Sessions(2), "32");  // another section keeps its value
}

TEST_P(GlobalParameterTest, BindingWithoutTheKeywordIsSkipped) {
  // The value is set through the binding that lacks the keyword. It isn't created there, yet with
  // global scope binding 0 of the same section still receives 50.
  model.GetProtocol(1, 0, 0)->keywords.Remove("SESSIONS");
  model.GetProtocol(1, 0, 0)->nif.SetParameterValue("50", 1);
  bool global = platform::EqualsIgnoringCase(GetParam(), "global");
  EXPECT_EQ(Sessions(1), "");
  EXPECT_EQ(Sessions(0), global ? "50" : "32");
  EXPECT_EQ(model.GetProtocol(1, 0, 0)->keywords.Find("SESSIONS"), nullptr);
}

// Case doesn't matter, but the whole word must match: "globally" behaves like a blank scope.
INSTANTIATE_TEST_SUITE_P(Scopes, GlobalParameterTest, ::testing::Values("global", "GLOBAL", " ", "globally"));

}  // namespace
