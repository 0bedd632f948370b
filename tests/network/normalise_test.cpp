/*
 * Checks how PrepareForResponseFile brings a BindingModel into the form that is written out. One
 * group builds the model from an installed configuration, removes adapters and checks which
 * sections are carried over and which are listed for deletion. The other groups set keywords on
 * nodes with small NIF texts and check which stay and in what form. The order is fixed: connect
 * the model to its image and environment, fill it, change it, then prepare it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "network/binding_model.h"
#include "support/binding_test_environment.h"
#include "network/keyword_texts.h"
#include "network/protocol_ini_reader.h"
#include "support/temp_machine.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// Copies the list into a vector, which gtest can compare and print as a whole.
std::vector<std::string> Texts(const StringList& list) { return std::vector<std::string>(list.begin(), list.end()); }

// [ZOVLXCFG] lists adapter sections with their NIF. DEL_nif2 is missing there but has "_nif" in
// its name; OLDCARD has neither. LANDD has a binding but no such name. TCPIP_nif is bound to
// XYZ_nif alone and GONE_nif to a section that doesn't exist. Each of these meets a different rule
// in the tests below.
const char kInstalled[] =
    "[PROT_MAN]\n"
    "   DriverName = PROTMAN$\n"
    "[ZOVLXCFG]\n"
    "   ABC_nif = ABC.NIF\n"
    "   XYZ_nif = XYZ.NIF\n"
    "   MYCARD = ABC.NIF\n"
    "[ABC_nif]\n"
    "   DriverName = ABC$\n"
    "[XYZ_nif]\n"
    "   DriverName = XYZ$\n"
    "[DEL_nif2]\n"
    "[MYCARD]\n"
    "   IOBASE = 0x320\n"
    "[OLDCARD]\n"
    "   Speed = 4\n"
    "   Name = \"x y\"\n"
    "[NETBEUI_nif]\n"
    "   Bindings = ABC_nif,XYZ_nif\n"
    "[TCPIP_nif]\n"
    "   Bindings = ,XYZ_nif\n"
    "[LANDD]\n"
    "   Bindings = ABC_nif\n"
    "   Extra = 1\n"
    "[GONE_nif]\n"
    "   Bindings = NOSUCH_nif\n";

// An installed transport whose user removed two of its adapters.
class NormaliseInstalledTest : public ::testing::Test {
 protected:
  // The texts must be in place before the model is built, because building looks up the NIF files
  // the sections name. No text is given for XYZ.NIF, and its adapter is built all the same. The
  // parse uses EXPECT because a gtest ASSERT can't be used in a constructor.
  NormaliseInstalledTest() {
    environment.nifTexts = {{"ABC.NIF", kAbcNif}, {"NETBEUI.NIF", kNetbeuiNif}, {"TCPIP.NIF", kTcpipNif}};
    model.Connect(image, environment);
    EXPECT_EQ(ParseProtocolIniText(kInstalled, image), 0);
    BuildBindingModel(model);
  }

  std::vector<std::string> AdapterSections() const {
    std::vector<std::string> names;
    for (int i = 0; i < model.GetAdapterCount(); ++i) names.push_back(model.GetAdapterSectionName(i));
    return names;
  }

  // Finds the adapter by section name, since indexes shift with each removal. It returns right
  // after removing, because the loop's index and limit no longer fit then. A name that isn't found
  // fails the test.
  void RemoveAdapterOfSection(const std::string& section) {
    for (int i = 0; i < model.GetAdapterCount(); ++i) {
      if (model.GetAdapterSectionName(i) == section) {
        model.RemoveAdapter(i);
        return;
      }
    }
    ADD_FAILURE() << "no adapter " << section;
  }

  // The model works on the image and environment it was connected to, so both are declared before
  // it and destroyed after it.
  ProtocolIniImage image;
  TestBindingEnvironment environment;
  BindingModel model;
};

TEST_F(NormaliseInstalledTest, TheBuiltModelHoldsWhatTheDriversNamed) {
  // OLDCARD isn't among them: it is neither listed nor named like a NIF section and has no driver.
  // LANDD counts as an adapter here, although it also has a Bindings line.
  EXPECT_EQ(AdapterSections(), (std::vector<std::string>{"ABC_nif", "XYZ_nif", "DEL_nif2", "MYCARD", "LANDD"}));
}

TEST_F(NormaliseInstalledTest, SectionsTheModelDoesNotHoldAreCarriedOrListedForDeletion) {
  RemoveAdapterOfSection("XYZ_nif");
  RemoveAdapterOfSection("DEL_nif2");
  // Two removed adapters are gone at this point, so OLDCARD is added behind the three that remain,
  // at index 3.
  model.PrepareForResponseFile();

  EXPECT_EQ(AdapterSections(), (std::vector<std::string>{"ABC_nif", "MYCARD", "LANDD", "OLDCARD"}))
      << "an unlisted adapter section without a driver is carried; a listed one is not copied";
  const AdapterNode& oldCard = *model.GetAdapter(3);
  // A single blank stands in for the NIF name of a carried section, which has none.
  EXPECT_EQ(oldCard.nifName, " ");
  EXPECT_EQ(KeywordTexts(oldCard.keywords), (std::vector<std::string>{"Speed=4", "Name=x y"}));

  // The carried protocol section needs a place to hang, so the last adapter gets a group with
  // logical number 0 and LANDD as its protocol.
  ASSERT_EQ(model.GetGroupCount(3), 1);
  EXPECT_EQ(model.GetLogicalAdapterNumber(3, 0), 0);
  ASSERT_EQ(model.GetProtocolCount(3, 0), 1);
  const ProtocolNode& landd = *model.GetProtocol(3, 0, 0);
  EXPECT_EQ(landd.sectionName, "LANDD");
  EXPECT_EQ(landd.nifName, " ");
  EXPECT_EQ(KeywordTexts(landd.keywords), (std::vector<std::string>{"Bindings=ABC_nif", "Extra=1"}));

  // An entry is the section name in capitals, a blank and the NIF name. For XYZ_nif the NIF comes
  // from the list; DEL_nif2 isn't listed, so its NIF is formed from the part before "_nif", giving
  // DEL.NIF.
  EXPECT_EQ(Texts(model.removedAdapterSections()), (std::vector<std::string>{"XYZ_NIF XYZ.NIF", "DEL_NIF2 DEL.NIF"}));
  EXPECT_EQ(model.GetRemovedAdapterSection(0), "XYZ_NIF XYZ.NIF");
  // TCPIP_nif lost its only adapter with XYZ_nif, and GONE_nif had none from the start.
  // NETBEUI_nif is still bound to ABC_nif and so isn't listed.
  EXPECT_EQ(Texts(model.removedProtocolSections()), (std::vector<std::string>{"TCPIP_NIF", "GONE_NIF"}));
  EXPECT_EQ(environment.noAdapterSectionCleared, 0);
}

TEST_F(NormaliseInstalledTest, AListedAdapterTheUserRemovedIsDeletedNotCarried) {
  RemoveAdapterOfSection("MYCARD");
  model.PrepareForResponseFile();
  // MYCARD has no "_nif" in its name, just like OLDCARD, but it is listed with a NIF. That is why
  // it goes to the deletion list while OLDCARD is carried.
  EXPECT_EQ(AdapterSections(), (std::vector<std::string>{"ABC_nif", "XYZ_nif", "DEL_nif2", "LANDD", "OLDCARD"}));
  EXPECT_EQ(Texts(model.removedAdapterSections()), (std::vector<std::string>{"MYCARD ABC.NIF"}));
}

TEST_F(NormaliseInstalledTest, ASecondRunAddsNothingTwice) {
  RemoveAdapterOfSection("XYZ_nif");
  model.PrepareForResponseFile();
  std::vector<std::string> adapters = AdapterSections();
  // Carried protocol sections go to the last adapter, so a second copy of LANDD would show in this
  // count.
  int protocols = model.GetProtocolCount(model.GetAdapterCount() - 1, 0);
  model.PrepareForResponseFile();
  EXPECT_EQ(AdapterSections(), adapters);
  EXPECT_EQ(model.GetProtocolCount(model.GetAdapterCount() - 1, 0), protocols);
  EXPECT_EQ(model.removedAdapterSections().Count(), 1);
  EXPECT_EQ(model.removedProtocolSections().Count(), 2);
}

TEST_F(NormaliseInstalledTest, WithoutAnInstalledTransportNothingIsCarriedButTheFlagIsCleared) {
  // Set after the model was built, so the change affects only the preparation. Neither OLDCARD nor
  // LANDD is carried then, and the environment is asked once to clear its flag.
  environment.transportConfigured = false;
  RemoveAdapterOfSection("XYZ_nif");
  int adapters = model.GetAdapterCount();
  model.PrepareForResponseFile();
  EXPECT_EQ(model.GetAdapterCount(), adapters);
  EXPECT_TRUE(model.removedAdapterSections().Empty());
  EXPECT_TRUE(model.removedProtocolSections().Empty());
  EXPECT_EQ(environment.noAdapterSectionCleared, 1);
}

TEST(NormaliseWithoutModelTest, AModelWithoutAdaptersTakesNoProtocolSections) {
  ProtocolIniImage image;
  TestBindingEnvironment environment;
  BindingModel model;
  model.Connect(image, environment);
  ASSERT_EQ(ParseProtocolIniText("[LANDD]\nBindings = x\n", image), 0);
  // There is no adapter to carry LANDD on, so the section ends up in the deletion list instead.
  model.PrepareForResponseFile();
  EXPECT_EQ(model.GetAdapterCount(), 0);
  EXPECT_EQ(Texts(model.removedProtocolSections()), (std::vector<std::string>{"LANDD"}));
}

// One keyword of one NIF type on an adapter or a protocol, brought into form.
struct ValueCase {
  const char* name;
  // Decides whether the keyword is set on a protocol or on an adapter; some types are written
  // differently for the two.
  bool protocol;
  const char* type;
  const char* value;
  std::optional<std::string> written;   // nullopt: the keyword is dropped
};

class NormaliseValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NormaliseValueTest, KeywordTakesTheFormOfItsType) {
  const ValueCase& c = GetParam();
  ProtocolIniImage image;
  TestBindingEnvironment environment;
  environment.transportConfigured = false;
  // [TYP] matches the NIF's own name, so K is the one parameter with a keyword and takes the type
  // under test.
  std::string nif = std::string("[TYP]\nTitle = \"Typed\"\nDriverName = TYP$\n[K]\ntype = ") + c.type + "\n";
  environment.nifTexts = {{"TYP.NIF", nif}, {"ABC.NIF", kAbcNif}};
  BindingModel model;
  model.Connect(image, environment);
  int i = model.AddAdapter();
  // A protocol needs an adapter above it. In that case the adapter gets the other NIF, so that the
  // type under test occurs on the protocol alone.
  model.SetAdapterNif(i, c.protocol ? "ABC.NIF" : "TYP.NIF");
  const NifFile* typed = model.GetAdapterNif(i);
  if (c.protocol) {
    model.AddGroup(i, 0);
    model.AddProtocol(i, 0);
    model.SetProtocolNif(i, 0, 0, "TYP.NIF");
    ASSERT_TRUE(model.SetProtocolKeywordValue(i, 0, 0, "K", c.value));
    typed = model.GetProtocolNif(i, 0, 0);
  } else {
    ASSERT_TRUE(model.SetAdapterKeyword(i, "K", c.value));
  }
  // Counted before the preparation, to show afterwards whether the parameter was removed together
  // with its keyword.
  int parameters = typed->GetParameterCount();

  model.PrepareForResponseFile();

  std::string value;
  bool present = c.protocol ? model.GetProtocolKeyword(i, 0, 0, "K", value) : model.GetAdapterKeyword(i, "K", value);
  if (c.written) {
    ASSERT_TRUE(present);
    EXPECT_EQ(value, *c.written);
    EXPECT_EQ(typed->GetParameterCount(), parameters);
  } else {
    EXPECT_FALSE(present);
    EXPECT_EQ(typed->GetParameterCount(), parameters - 1) << "the parameter goes with its keyword";
  }
}

// A "none" keyword is a switch: a value containing yes in any case becomes empty, any other drops
// it. Strings get quotes unless they contain one. Hex values are trimmed and get 0x unless they
// have it, so " 1F " gives 0x1F. A hexstring gets the 0x only on a protocol. An empty or blank
// value drops the keyword before quoting, so no empty pair of quotes is written.
INSTANTIATE_TEST_SUITE_P(
    Types, NormaliseValueTest,
    ::testing::Values(ValueCase{"ProtocolSwitchOn", true, "none", "YES", ""},
                      ValueCase{"ProtocolSwitchOnInAWord", true, "none", "yes please", ""},
                      ValueCase{"ProtocolSwitchOff", true, "none", "NO", std::nullopt},
                      ValueCase{"TypeInCapitals", true, "NONE", "Yes", ""},
                      ValueCase{"AdapterSwitchOn", false, "none", "Yes", ""},
                      ValueCase{"AdapterSwitchOff", false, "none", "no", std::nullopt},
                      ValueCase{"AdapterStringQuoted", false, "string", "ABC", "\"ABC\""},
                      ValueCase{"AdapterStringWithAQuote", false, "string", "a\"b", "a\"b"},
                      ValueCase{"ProtocolStringQuoted", true, "string", "abc", "\"abc\""},
                      ValueCase{"ProtocolHexMarked", true, "hex", "1F", "0x1F"},
                      ValueCase{"ProtocolHexAlreadyMarked", true, "hex", "0x1F", "0x1F"},
                      ValueCase{"ProtocolHexTrimmed", true, "hexadecimal", " 1F ", "0x1F"},
                      ValueCase{"AdapterHexMarked", false, "hexadecimal", "300", "0x300"},
                      ValueCase{"AdapterHexStringOnlyQuoted", false, "hexstring", "1F", "\"1F\""},
                      ValueCase{"ProtocolHexStringMarkedAndQuoted", true, "hexstring", "1F", "\"0x1F\""},
                      ValueCase{"AdapterEmptyValue", false, "decimal", "", std::nullopt},
                      ValueCase{"ProtocolBlankValue", true, "decimal", "   ", std::nullopt},
                      ValueCase{"AdapterEmptyString", false, "string", "", std::nullopt},
                      ValueCase{"AdapterDecimalKept", false, "decimal", "12", "12"},
                      ValueCase{"ProtocolDecimalKept", true, "decnum", "12", "12"}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

class NormaliseKeywordWalkTest : public ::testing::Test {
 protected:
  // With no transport installed, no sections are carried over and the tests see only the keyword
  // handling. The NIF has a switch, a string and a decimal parameter in that order, and the tests
  // depend on it.
  NormaliseKeywordWalkTest() {
    environment.transportConfigured = false;
    environment.nifTexts = {{"ABC.NIF", kAbcNif},
                            {"PRT.NIF",
                             "[PRT]\nTitle = \"Typed Protocol\"\nDriverName = PRT$\n"
                             "[FIRST]\ntype = none\n[STR]\ntype = string\n[EMPTY]\ntype = decimal\n"}};
    model.Connect(image, environment);
    model.SetAdapterNif(model.AddAdapter(), "ABC.NIF");
    model.AddGroup(0, 0);
    model.AddProtocol(0, 0);
    model.SetProtocolNif(0, 0, 0, "PRT.NIF");
  }

  ProtocolIniImage image;
  TestBindingEnvironment environment;
  BindingModel model;
};

TEST_F(NormaliseKeywordWalkTest, ASwitchAlreadyEmptiedSurvivesALaterRemoval) {
  // FIRST turns into an empty value and EMPTY, which has none, is dropped after it. The walk must
  // not then take the emptied FIRST for a keyword without a value.
  model.SetProtocolKeywordValue(0, 0, 0, "FIRST", "YES");
  model.SetProtocolKeywordValue(0, 0, 0, "STR", "abc");
  model.PrepareForResponseFile();
  EXPECT_EQ(KeywordTexts(model.GetProtocol(0, 0, 0)->keywords),
            (std::vector<std::string>{"DriverName=PRT$", "FIRST=", "STR=\"abc\"", "Bindings=ABC_nif"}));
}

TEST_F(NormaliseKeywordWalkTest, VirtualAndNbapiKeywordsAreNeverWritten) {
  auto late = std::make_unique<NifParameter>();
  late->keyword = "LATE";
  late->isVirtual = 1;
  // The list takes the parameter over. It is marked virtual, so its keyword goes although it has a
  // value and the type rules would keep it.
  model.GetProtocolNif(0, 0, 0)->parameters.Append(std::move(late));
  model.AddProtocolKeyword(0, 0, 0, "LATE", "1");
  // Added in mixed case to show that the name is matched without regard to case. On a protocol it
  // is removed; the same keyword on an adapter stays.
  model.AddProtocolKeyword(0, 0, 0, "NbApi", "1");
  model.SetProtocolKeywordValue(0, 0, 0, "FIRST", "yes");
  model.SetProtocolKeywordValue(0, 0, 0, "EMPTY", "5");
  model.AddAdapterKeyword(0, "nbapi", "1");
  model.PrepareForResponseFile();
  EXPECT_EQ(KeywordTexts(model.GetProtocol(0, 0, 0)->keywords),
            (std::vector<std::string>{"DriverName=PRT$", "FIRST=", "EMPTY=5", "Bindings=ABC_nif"}));
  std::string value;
  EXPECT_TRUE(model.GetAdapterKeyword(0, "nbapi", value)) << "adapters keep a keyword no parameter describes";
}

TEST_F(NormaliseKeywordWalkTest, ANodeWithoutParametersKeepsItsKeywordsButNbapi) {
  // This adapter and its protocol get no NIF, so no parameter gives their keywords a type. Empty
  // and blank values are kept as they are, and only the protocol's nbapi is removed.
  int i = model.AddAdapter();
  model.AddGroup(i, 0);
  model.AddProtocol(i, 0);
  model.AddProtocolKeyword(i, 0, 0, "Bindings", "X");
  model.AddProtocolKeyword(i, 0, 0, "EMPTY", "");
  model.AddProtocolKeyword(i, 0, 0, "nbapi", "1");
  model.AddAdapterKeyword(i, "Blank", " ");
  model.PrepareForResponseFile();
  EXPECT_EQ(KeywordTexts(model.GetProtocol(i, 0, 0)->keywords), (std::vector<std::string>{"Bindings=X", "EMPTY="}));
  EXPECT_EQ(KeywordTexts(model.GetAdapter(i)->keywords), (std::vector<std::string>{"Blank= "}));
}

TEST_F(NormaliseKeywordWalkTest, AdapterKeywordsOfTheDriverAreNormalisedToo) {
  // The value is marked as hex and becomes 0x2E0, while the emptied INTERRUPT is dropped.
  // DriverName is kept unchanged.
  model.SetAdapterKeyword(0, "IOBASE", "2E0");
  model.SetAdapterKeyword(0, "INTERRUPT", "");
  model.PrepareForResponseFile();
  EXPECT_EQ(KeywordTexts(model.GetAdapter(0)->keywords), (std::vector<std::string>{"DriverName=ABC$", "IOBASE=0x2E0"}));
}

}  // namespace
