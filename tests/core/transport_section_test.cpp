/*
 * Turns PROTOCOL.INI text into a binding model, writes the transport section from it and compares
 * the text, whole or in part, with blocks put together by the support helpers. A test parses and
 * builds first, then edits the model as a user would, and writes last, since the written text
 * reflects the model at that moment. The tests at the end leave the writer aside and work on
 * ProtocolSectionList, which gathers the bindings of one protocol section into one block.
 */
#include "core/transport_section.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/trace_log.h"
#include "network/binding_model.h"
#include "support/binding_test_environment.h"
#include "network/protocol_ini_reader.h"
#include "support/case_printer.h"
#include "support/temp_machine.h"
#include "support/transport_section_text.h"

namespace {

using testsupport::PrintTo;

// Has no parameter sections, so an XYZ adapter block carries DriverName=XYZ$ and nothing else.
// Token-Ring is named in the title alone, and the expected blocks give this adapter the type
// TokenRing.
const char kXyzNif[] =
    "[XYZ]\n"
    "Title = \"XYZ Token-Ring Adapter\"\n"
    "DriverName = XYZ$\n"
    "[FILE]\n"
    "Name = XYZ.MUR\n";

using namespace transport_text;

// An installed transport: one adapter with NetBEUI.
const char* const kOneAdapter = kAbcNetbeuiProtocolIni;

// Adapter ABC with its NIF's defaults.
const std::string kAbcDefaultBlock =
    AdapterBlock("ABC.NIF", "ABC_nif", "Ethernet", {"DriverName=ABC$", "INTERRUPT=3", "IOBASE=0x300"});

// A binding model over a PROTOCOL.INI text, built as the loading job builds it; the trace
// log of a small machine records what the writer tells.
class TransportSectionTest : public ::testing::Test {
 protected:
  // The log is reset before it is opened, so messages of an earlier test cannot satisfy a search
  // in this one. The model is connected while the image is still empty; Build fills that same
  // image later.
  void SetUp() override {
    ResetTraceLog();
    ASSERT_EQ(traceLog().Open(), 0);
    environment.nifTexts = {
        {"ABC.NIF", kAbcNif}, {"XYZ.NIF", kXyzNif}, {"NETBEUI.NIF", kNetbeuiNif}, {"TCPIP.NIF", kTcpipNif}};
    model.Connect(image, environment);
  }
  void TearDown() override { ResetTraceLog(); }

  // Parses from memory, so the read status is set by hand; without it ReWriteProtocol would be
  // written as 1 instead of 0. A failed assertion here leaves only this helper, and the calling
  // test goes on.
  void Build(const std::string& protocolIni) {
    ASSERT_EQ(ParseProtocolIniText(protocolIni, image), 0);
    model.SetProtocolIniStatus(kProtocolIniReadComplete);
    BuildBindingModel(model);
  }

  // Uses a fresh stream per call, so a test can change the model and write again without the
  // earlier text in front.
  std::string Written() {
    std::ostringstream out;
    WriteTransportSection(out, model);
    return out.str();
  }

  // Reads the trace file while the log is still open. It has to be called after Written, because
  // the writer's messages arise during the write.
  std::string Trace() { return machine.ReadFile("C:\\dump.out"); }

  // The image and the environment are declared before the model connected to them, so they are
  // destroyed after it.
  TempMachine machine;
  ProtocolIniImage image;
  TestBindingEnvironment environment;
  BindingModel model;
};

// Build is not called, so the model has no adapters and its status is still the initial one.
TEST_F(TransportSectionTest, AModelReadFromNoProtocolIniGivesTheFrameAndTheNetbiosBlock) {
  environment.transportConfigured = false;
  EXPECT_EQ(Written(), EmptySection());
  EXPECT_EQ(environment.noAdapterSectionCleared, 1);
}

TEST_F(TransportSectionTest, AnInstalledTransportWithOneAdapterAndNetbeui) {
  Build(kOneAdapter);
  EXPECT_EQ(Written(), AbcNetbeuiTransportSection());
}

// The installed adapter keeps its values 5 and 0x320, while the added one gets the NIF defaults 3
// and 0x300. NAMES shows the same split: 21 is installed at number 0 and 17 is the default at
// number 1, which gives "21,17". SESSIONS is global and appears once.
TEST_F(TransportSectionTest, TwoAdaptersOfOneDriverAreNumberedInSectionAndDriverName) {
  Build(kOneAdapter);
  int second = model.AddAdapter();
  ASSERT_TRUE(model.SetAdapterNif(second, "ABC.NIF"));
  // The second argument is the logical adapter number, here 1; the calls after it address the
  // group by its index, which is 0.
  ASSERT_TRUE(model.AddGroup(second, 1));
  ASSERT_TRUE(model.AddProtocol(second, 0));
  ASSERT_TRUE(model.SetProtocolNif(second, 0, 0, "NETBEUI.NIF"));

  EXPECT_EQ(Written(),
            Section(0, 0,
                    {ProtocolBlock("NETBEUI.NIF", "NETBEUI_nif",
                                   {"DriverName=NETBEUI$", "SESSIONS=40", "NAMES=21,17", "Bindings=ABC_nif,ABC_nif2"}),
                     NetbiosBlock({"ADAPTER0 = NETBEUI$,0", "ADAPTER1 = NETBEUI$,1"}),
                     AdapterBlock("ABC.NIF", "ABC_nif", "Ethernet", {"DriverName=ABC$", "INTERRUPT=5", "IOBASE=0x320"}),
                     AdapterBlock("ABC.NIF", "ABC_nif2", "Ethernet",
                                  {"DriverName=ABC2$", "INTERRUPT=3", "IOBASE=0x300"})}));
}

// One protocol section bound at the logical adapter numbers its Bindings give.
struct CommaCase {
  // Becomes the suffix of the test's name, so it may hold only letters and digits.
  const char* name;
  // The position of an element is its logical adapter number; an empty element leaves that number
  // unbound.
  const char* bindings;
  const char* names;
  // One line for each bound number, carrying that number, so a gap in the bindings is a gap here
  // too.
  std::vector<std::string> netbios;
  // A value given for an unbound number is dropped but its comma stays: "10,11,12" bound at 0 and
  // 2 becomes "10,,12".
  const char* expectedNames;
  const char* expectedBindings;
};

class TransportSectionCommaTest : public TransportSectionTest,
                                  public ::testing::WithParamInterface<CommaCase> {};

// Both adapter blocks are expected in all the cases, even where ABC_nif has no protocol, because a
// block depends on the adapter and not on its bindings.
TEST_P(TransportSectionCommaTest, EachValueStandsAfterAsManyCommasAsItsNumber) {
  const CommaCase& c = GetParam();
  Build(std::string("[ABC_nif]\n   DriverName = ABC$\n[XYZ_nif]\n   DriverName = XYZ$\n"
                    "[NETBEUI_nif]\n   Bindings = ") +
        c.bindings + "\n   NAMES = " + c.names + "\n");
  EXPECT_EQ(Written(),
            Section(0, 0,
                    {ProtocolBlock("NETBEUI.NIF", "NETBEUI_nif",
                                   {"DriverName=NETBEUI$", "SESSIONS=32", std::string("NAMES=") + c.expectedNames,
                                    std::string("Bindings=") + c.expectedBindings}),
                     NetbiosBlock(c.netbios), kAbcDefaultBlock,
                     AdapterBlock("XYZ.NIF", "XYZ_nif", "TokenRing", {"DriverName=XYZ$"})}));
}

// In OnlyAtTwo the list ",,XYZ_nif" binds number 2 alone, so of "10,11,12" just the 12 is kept,
// behind two commas.
INSTANTIATE_TEST_SUITE_P(
    Bindings, TransportSectionCommaTest,
    ::testing::Values(
        CommaCase{"AtZeroAndOne", "ABC_nif,XYZ_nif", "10,12", {"ADAPTER0 = NETBEUI$,0", "ADAPTER1 = NETBEUI$,1"},
                  "10,12", "ABC_nif,XYZ_nif"},
        CommaCase{"OnlyAtOne", ",XYZ_nif", "10,12", {"ADAPTER1 = NETBEUI$,1"}, ",12", ",XYZ_nif"},
        CommaCase{"AtZeroAndTwo", "ABC_nif,,XYZ_nif", "10,11,12", {"ADAPTER0 = NETBEUI$,0", "ADAPTER2 = NETBEUI$,2"},
                  "10,,12", "ABC_nif,,XYZ_nif"},
        CommaCase{"OnlyAtTwo", ",,XYZ_nif", "10,11,12", {"ADAPTER2 = NETBEUI$,2"}, ",,12", ",,XYZ_nif"}),
    [](const ::testing::TestParamInfo<CommaCase>& info) { return std::string(info.param.name); });

// PROT_MAN gets no block. OLDCARD has no NIF and no adapter in the model, yet its section is
// written with a blank driver. LANDD has a Bindings line but no NIF, so it appears among the
// protocols and among the adapters.
TEST_F(TransportSectionTest, PseudoNodesAndDeletedSectionsHaveTheirOwnBlocks) {
  Build("[PROT_MAN]\n   DriverName = PROTMAN$\n"
        "[ABC_nif]\n   DriverName = ABC$\n"
        "[XYZ_nif]\n   DriverName = XYZ$\n"
        "[OLDCARD]\n   Speed = 4\n   Name = \"x y\"\n"
        "[NETBEUI_nif]\n   Bindings = ABC_nif,XYZ_nif\n"
        "[TCPIP_nif]\n   Bindings = ,XYZ_nif\n"
        "[LANDD]\n   Bindings = ABC_nif\n   Extra = 1\n");
  // The user took the second adapter away; LANDD became a pseudo adapter when it was built.
  ASSERT_EQ(model.GetAdapterSectionName(1), "XYZ_nif");
  // Later adapters move down one index, so LANDD goes from 2 to 1. NETBEUI_nif still has its
  // binding to ABC_nif and stays, whereas TCPIP_nif loses its only binding and gets a delete
  // block.
  model.RemoveAdapter(1);
  ASSERT_EQ(model.GetAdapterSectionName(1), "LANDD");
  // A blank value is written as the bare keyword without an equals sign, and it shows up in
  // LANDD's adapter block only.
  ASSERT_TRUE(model.AddAdapterKeyword(1, "Quiet", " "));

  EXPECT_EQ(Written(),
            Section(0, 0,
                    {ProtocolBlock("NETBEUI.NIF", "NETBEUI_nif",
                                   {"DriverName=NETBEUI$", "SESSIONS=32", "NAMES=17", "Bindings=ABC_nif"}),
                     ProtocolBlock(" ", "LANDD", {"Bindings=ABC_nif", "Extra=1"}), DeletedProtocolBlock("TCPIP_NIF"),
                     NetbiosBlock({"ADAPTER0 = NETBEUI$,0"}), kAbcDefaultBlock,
                     AdapterBlock(" ", "LANDD", "Ethernet", {"Bindings=ABC_nif", "Extra=1", "Quiet"}),
                     AdapterBlock(" ", "OLDCARD", "Ethernet", {"Speed=4", "Name=x y"}),
                     DeletedAdapterBlock("XYZ_NIF")}));
}

TEST_F(TransportSectionTest, KzTuneTellsWhetherTheTuningChangedValues) {
  Build(kOneAdapter);
  model.SetTuningChanged();
  std::string written = Written();
  // Compares just the text before the first protocol section. If that marker were absent, find
  // would give npos, substr would return the whole text and the comparison would fail.
  EXPECT_EQ(written.substr(0, written.find("\n\n   PROTOCOL_SECTION")), Heading(1, 0));
}

// The model is not built here, so the status alone decides the flag.
TEST_F(TransportSectionTest, ReWriteProtocolIsZeroOnlyForACompleteRead) {
  const std::vector<std::pair<std::int32_t, const char*>> cases = {
      {kProtocolIniNotRead, "1"}, {kProtocolIniReadComplete, "0"}, {kProtocolIniCannotOpen, "1"},
      {kProtocolIniKeywordRejected, "1"}};
  for (const auto& [status, flag] : cases) {
    model.SetProtocolIniStatus(status);
    std::string written = Written();
    EXPECT_EQ(written.substr(0, written.find("\n\nKELT = {")),
              std::string("\n\n; KELT Section\n\nKZTune=0\nReWriteProtocol=") + flag)
        << "status " << status;
  }
}

TEST_F(TransportSectionTest, AGlobalKeywordIsWrittenOnceWhateverTheOtherBindingsHold) {
  Build("[ABC_nif]\n   DriverName = ABC$\n[XYZ_nif]\n   DriverName = XYZ$\n"
        "[NETBEUI_nif]\n   Bindings = ABC_nif,XYZ_nif\n   SESSIONS = 40,50\n");
  // The builder gives every binding of a global keyword the first one's value; an edit of
  // one binding alone does not change what is written.
  ASSERT_TRUE(model.SetProtocolKeywordValue(1, 0, 0, "SESSIONS", "99"));
  std::string written = Written();
  // The line ends on both sides pin the whole value, so "40,99" would not match.
  EXPECT_NE(written.find("\n      SESSIONS=40\n"), std::string::npos) << written;
}

// A blank first value is the exception to writing a global keyword once: the values of both
// bindings are listed by position, a blank for number 0 and NETBEUI$ for number 1.
TEST_F(TransportSectionTest, ABlankGlobalValueGivesEveryBindingsPlace) {
  Build("[ABC_nif]\n   DriverName = ABC$\n[XYZ_nif]\n   DriverName = XYZ$\n"
        "[NETBEUI_nif]\n   Bindings = ABC_nif,XYZ_nif\n");
  ProtocolSectionList list;
  ASSERT_TRUE(model.SetProtocolKeywordValue(0, 0, 0, "DriverName", " "));
  list.Build(model);
  // Two bindings of one protocol section share a single block.
  ASSERT_EQ(list.Count(), 1);
  std::ostringstream out;
  WriteProtocolSections(out, list);
  EXPECT_NE(out.str().find("\n      DriverName= ,NETBEUI$\n"), std::string::npos) << out.str();
}

// The second adapter's group takes number 0, which ABC_nif already holds. Its NAMES value 17 and
// its section name XYZ_nif must not be appended to 21 and ABC_nif at the same place.
TEST_F(TransportSectionTest, TwoBindingsAtOneNumberDoNotRunTogether) {
  Build(kOneAdapter);
  int second = model.AddAdapter();
  ASSERT_TRUE(model.SetAdapterNif(second, "XYZ.NIF"));
  ASSERT_TRUE(model.AddGroup(second, 0));
  ASSERT_TRUE(model.AddProtocol(second, 0));
  ASSERT_TRUE(model.SetProtocolNif(second, 0, 0, "NETBEUI.NIF"));

  std::string written = Written();
  // The closing parenthesis in the searched text proves that nothing follows the Bindings line.
  EXPECT_NE(written.find("\n      NAMES=21\n      Bindings=ABC_nif\n   )"), std::string::npos) << written;
  EXPECT_NE(Trace().find("Transport section: NETBEUI_nif is bound twice at logical adapter number 0; the first "
                         "binding's values are written\n"),
            std::string::npos)
      << Trace();
}

// A raw line end would split one keyword over two lines of the section. The replacement goes
// character by character, so "\r\n" leaves two blanks and a final "\r" leaves one at the end.
TEST_F(TransportSectionTest, ALineEndInAValueBecomesABlank) {
  Build(kOneAdapter);
  ASSERT_TRUE(model.AddAdapterKeyword(0, "Comment", "two\nlines\r"));
  ASSERT_TRUE(model.AddProtocolKeyword(0, 0, 0, "Remark", "one\r\nmore"));
  std::string written = Written();
  EXPECT_NE(written.find("\n      IOBASE=0x320\n      Comment=two lines \n   )"), std::string::npos) << written;
  EXPECT_NE(written.find("\n      Bindings=ABC_nif\n      Remark=one  more\n   )"), std::string::npos) << written;
}

// Position 1 is filled twice, first with b and then with b2, and the newer value goes in front of
// the older one.
TEST(ProtocolSectionListTest, ValuesStayInPositionOrderAndTheLaterOfOnePositionComesFirst) {
  ProtocolSectionKey key;
  key.InsertValue(2, "c");
  key.InsertValue(0, "a");
  key.InsertValue(1, "b");
  key.InsertValue(1, "b2");
  std::vector<std::pair<std::int32_t, std::string>> values;
  for (const ProtocolSectionValue& value : key.values) values.emplace_back(value.position, value.value);
  EXPECT_EQ(values, (std::vector<std::pair<std::int32_t, std::string>>{{0, "a"}, {1, "b2"}, {1, "b"}, {2, "c"}}));
}

TEST(ProtocolSectionListTest, BlocksAndKeysAreFoundIgnoringCase) {
  ProtocolSectionList list;
  ProtocolSection& section = list.Append("NETBEUI_nif", "NETBEUI.NIF", 0);
  section.AppendKey("Names", 0);
  // Comparing addresses shows that Find returns the stored block that Append handed out, not a
  // copy.
  EXPECT_EQ(list.Find("netbeui_NIF"), &section);
  EXPECT_EQ(list.Find("TCPIP_nif"), nullptr);
  ASSERT_NE(section.FindKey("NAMES"), nullptr);
  // The key keeps the spelling it was appended with, whatever spelling finds it.
  EXPECT_EQ(section.FindKey("NAMES")->key, "Names");
  EXPECT_EQ(section.FindKey("SESSIONS"), nullptr);
}

// NETBEUI_NIF differs only in case from the section that is still bound, so it adds no block.
// IPX_NIF has no bound section and gets a delete block with no NIF name and no keys.
TEST(ProtocolSectionListTest, ARemovedSectionThatABlockNamesGetsNoDeleteBlock) {
  ProtocolIniImage image;
  TestBindingEnvironment environment;
  environment.nifTexts = {{"ABC.NIF", kAbcNif}, {"NETBEUI.NIF", kNetbeuiNif}};
  BindingModel model;
  model.Connect(image, environment);
  ASSERT_EQ(ParseProtocolIniText(kOneAdapter, image), 0);
  BuildBindingModel(model);
  model.removedProtocolSections().AddUnique("NETBEUI_NIF");
  model.removedProtocolSections().AddUnique("IPX_NIF");
  ProtocolSectionList list;
  list.Build(model);
  ASSERT_EQ(list.Count(), 2);
  auto block = list.begin();
  EXPECT_EQ(block->sectionName, "NETBEUI_nif");
  EXPECT_EQ(block->deleteSection, 0);
  ++block;
  EXPECT_EQ(block->sectionName, "IPX_NIF");
  EXPECT_EQ(block->deleteSection, 1);
  EXPECT_EQ(block->nifName, "");
  EXPECT_TRUE(block->keys.empty());
}

}  // namespace
