/*
 * Writes PROTOCOL.INI and NIF texts to a temporary machine, reads them back through the reader,
 * builds the binding model and checks what it holds. The model is a tree addressed by indexes:
 * adapter i, group j on that adapter, protocol k in that group. A group carries a logical adapter
 * number, which comes from an element's position in a Bindings line. Later tests edit the built
 * model or set environment flags before building, since those flags decide whether values come
 * from the installed sections or from the NIF defaults.
 */
#include <gtest/gtest.h>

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

// RING is an ordinary parameter, so its default 16 shows up on an adapter that sets no value.
// SPEED is virtual, so neither its default nor a value from the section may remain.
const char kXyzNif[] =
    "[XYZ]\n"
    "Title = \"XYZ Adapter\"\n"
    "DriverName = XYZ$\n"
    "[FILE]\n"
    "Name = XYZ.MUR\n"
    "[RING]\n"
    "type = decimal\n"
    "default = 16\n"
    "[SPEED]\n"
    "virtual = yes\n"
    "default = 10\n";

// A driver that serves one adapter only: its second adapter keeps the driver name.
const char kSngNif[] =
    "[SNG]\n"
    "type = NDIS_SNGL\n"
    "Title = \"Single Adapter\"\n"
    "DriverName = SNG$\n";

// Holds one nbapi and one virtual parameter, both of which are dropped, so that only the driver's
// own section is left when this NIF is used.
const char kLanddNif[] =
    "[LANDD]\n"
    "Title = \"LAN Support\"\n"
    "DriverName = LANDD$\n"
    "[NBAPI]\n"
    "default = 1\n"
    "[SHADOW]\n"
    "virtual = yes\n"
    "default = 2\n";

// Packs the special cases into one text: a paired and an unpaired quote, a value for a virtual
// parameter, a list that starts with a comma, and a section LANDD that has a Bindings line but
// neither the _nif ending nor an entry in the list of adapters.
const char kInstalledProtocolIni[] =
    "[PROT_MAN]\r\n"
    "   DriverName = PROTMAN$\r\n"
    "[ZOVLXCFG]\r\n"
    "   ABC_nif = ABC.NIF\r\n"
    "   XYZ_nif = XYZ.NIF\r\n"
    "[ABC_nif]\r\n"
    "   DriverName = ABC$\r\n"
    "   INTERRUPT = 5\r\n"
    "   IOBASE = 0x300\r\n"
    "   Connector = \"BNC\"\r\n"
    "   Label = \"odd\r\n"
    "[XYZ_nif]\r\n"
    "   DriverName = XYZ$\r\n"
    "   SPEED = 4\r\n"
    "[NETBEUI_nif]\r\n"
    "   DriverName = NETBEUI$\r\n"
    "   Bindings = ABC_nif,XYZ_nif\r\n"
    "   SESSIONS = 40,50\r\n"
    "   NAMES = 20,24\r\n"
    "   nbapi = 1\r\n"
    "[TCPIP_nif]\r\n"
    "   DriverName = TCPIP$\r\n"
    "   Bindings = ,XYZ_nif\r\n"
    "[LANDD]\r\n"
    "   DriverName = LANDD$\r\n"
    "   Bindings = ABC_nif\r\n"
    "   Note = \" both ends \"\r\n";

// An installed transport on drive C: its PROTOCOL.INI and the NIF files of its drivers.
class BindingModelBuilderTest : public ::testing::Test {
 protected:
  // The NIF files are written before a test builds, because the builder looks drivers up in the
  // directories set here. Adapter drivers lie under MACS and protocol drivers under PROTOCOL.
  BindingModelBuilderTest() {
    machine.WriteFile("C:\\ZOVCOM\\MACS\\ABC.NIF", kAbcNif);
    machine.WriteFile("C:\\ZOVCOM\\MACS\\XYZ.NIF", kXyzNif);
    machine.WriteFile("C:\\ZOVCOM\\MACS\\SNG.NIF", kSngNif);
    machine.WriteFile("C:\\ZOVCOM\\PROTOCOL\\NETBEUI.NIF", kNetbeuiNif);
    machine.WriteFile("C:\\ZOVCOM\\PROTOCOL\\TCPIP.NIF", kTcpipNif);
    machine.WriteFile("C:\\ZOVCOM\\PROTOCOL\\LANDD.NIF", kLanddNif);
    environment.directories = TransportDriveDirectories('C');
    model.Connect(image, environment);
  }

  // Goes through a real file, unlike a parse from memory. A failed assertion leaves only this
  // helper, so the calling test continues with whatever was read.
  void Read(const std::string& protocolIni) {
    machine.WriteFile("C:\\ZOVCOM\\PROTOCOL.INI", protocolIni);
    ASSERT_EQ(ReadProtocolIni("C:\\ZOVCOM\\PROTOCOL.INI", image, model), 0);
  }

  void Build(const std::string& protocolIni) {
    Read(protocolIni);
    BuildBindingModel(model);
  }

  // A missing node fails the test but still yields an empty node, so the caller's next access does
  // not go through a null pointer. The empty node is static because a reference to it is returned.
  // EXPECT is used since ASSERT cannot stand in a function that returns a value.
  const ProtocolNode& Protocol(int i, int j, int k) {
    const ProtocolNode* protocol = model.GetProtocol(i, j, k);
    EXPECT_NE(protocol, nullptr);
    static const ProtocolNode kNone;
    return protocol == nullptr ? kNone : *protocol;
  }

  TempMachine machine;
  ProtocolIniImage image;
  TestBindingEnvironment environment;
  BindingModel model;
};

TEST_F(BindingModelBuilderTest, AdaptersComeFromTheirSectionsWithTheInstalledValues) {
  Build(kInstalledProtocolIni);
  ASSERT_EQ(model.GetAdapterCount(), 3);
  EXPECT_EQ(model.GetAdapterSectionName(0), "ABC_nif");
  EXPECT_EQ(model.GetAdapterNifName(0), "ABC.NIF");
  EXPECT_EQ(model.GetAdapterTitle(0), "ABC Ethernet Adapter");
  // Keywords known to the NIF come first, with the section's values in place of the defaults, and
  // the section's own extra keywords follow. Connector loses its paired quotes; Label has only an
  // opening quote and keeps it.
  EXPECT_EQ(KeywordTexts(model.GetAdapter(0)->keywords),
            (std::vector<std::string>{"DriverName=ABC$", "INTERRUPT=5", "IOBASE=0x300", "Connector=BNC",
                                      "Label=\"odd"}));
  EXPECT_EQ(model.GetAdapterNif(0)->driverFile, "ABC.MUR");

  EXPECT_EQ(model.GetAdapterSectionName(1), "XYZ_nif");
  EXPECT_EQ(model.GetAdapterTitle(1), "XYZ Adapter");
  EXPECT_EQ(KeywordTexts(model.GetAdapter(1)->keywords), (std::vector<std::string>{"DriverName=XYZ$", "RING=16"}))
      << "the virtual parameter's keyword is dropped, the section's value with it";
  const NifFile& xyz = *model.GetAdapterNif(1);
  // Dropping the keyword is not enough: the parameter must also be gone from the adapter's NIF
  // data.
  for (int p = 0; p < xyz.GetParameterCount(); ++p) {
    EXPECT_NE(xyz.parameters.GetAt(p)->keyword, "SPEED");
  }
}

// The adapter without a driver has a single blank as its NIF name, not an empty string, and it has
// no groups. Its Bindings line is kept as an ordinary keyword and binds nothing. The quotes of
// Note are removed first and the blanks inside them after that.
TEST_F(BindingModelBuilderTest, ProtocolSectionWithoutADriverBecomesAnAdapterWithoutOne) {
  Build(kInstalledProtocolIni);
  ASSERT_EQ(model.GetAdapterCount(), 3);
  EXPECT_EQ(model.GetAdapterSectionName(2), "LANDD");
  EXPECT_EQ(model.GetAdapterNifName(2), " ");
  EXPECT_EQ(model.GetAdapterTitle(2), "");
  EXPECT_EQ(model.GetGroupCount(2), 0);
  EXPECT_EQ(KeywordTexts(model.GetAdapter(2)->keywords),
            (std::vector<std::string>{"DriverName=LANDD$", "Bindings=ABC_nif", "Note=both ends"}));
  EXPECT_FALSE(model.HasProtocol("LANDD.NIF")) << "no protocol node for it";
}

// "ABC_nif,XYZ_nif" puts NETBEUI at number 0 on the first adapter and at 1 on the second.
// ",XYZ_nif" puts TCPIP at number 1 as well, so it joins the second adapter's existing group,
// which then holds two protocols. NAMES = 20,24 is divided by position, and a binding's own
// Bindings value shrinks to the one section it is bound to.
TEST_F(BindingModelBuilderTest, ProtocolsAreBoundPerBindingAtTheirLogicalAdapterNumbers) {
  Build(kInstalledProtocolIni);
  ASSERT_EQ(model.GetGroupCount(0), 1);
  EXPECT_EQ(model.GetLogicalAdapterNumber(0, 0), 0);
  ASSERT_EQ(model.GetProtocolCount(0, 0), 1);
  ASSERT_EQ(model.GetGroupCount(1), 1);
  EXPECT_EQ(model.GetLogicalAdapterNumber(1, 0), 1);
  ASSERT_EQ(model.GetProtocolCount(1, 0), 2);

  const ProtocolNode& first = Protocol(0, 0, 0);
  EXPECT_EQ(first.nifName, "NETBEUI.NIF");
  EXPECT_EQ(first.sectionName, "NETBEUI_nif");
  EXPECT_EQ(first.title, "NetBEUI Protocol");
  EXPECT_EQ(KeywordTexts(first.keywords), (std::vector<std::string>{"DriverName=NETBEUI$", "SESSIONS=40", "NAMES=20",
                                                                "Bindings=ABC_nif"}))
      << "nbapi never stays";
  const ProtocolNode& second = Protocol(1, 0, 0);
  EXPECT_EQ(second.sectionName, "NETBEUI_nif");
  EXPECT_EQ(KeywordTexts(second.keywords), (std::vector<std::string>{"DriverName=NETBEUI$", "SESSIONS=40", "NAMES=24",
                                                                 "Bindings=XYZ_nif"}))
      << "a global keyword takes its first value in every binding";
  const ProtocolNode& tcpip = Protocol(1, 0, 1);
  EXPECT_EQ(tcpip.nifName, "TCPIP.NIF");
  EXPECT_EQ(KeywordTexts(tcpip.keywords), (std::vector<std::string>{"DriverName=TCPIP$", "Bindings=XYZ_nif"}));
}

// The _nif ending is enough to find the drivers; no list of adapters is needed.
TEST_F(BindingModelBuilderTest, TwoAdaptersOneProtocolEach) {
  Build("[ABC_nif]\n[XYZ_nif]\n[NETBEUI_nif]\nBindings = ABC_nif,XYZ_nif\n");
  ASSERT_EQ(model.GetAdapterCount(), 2);
  EXPECT_EQ(model.GetLogicalAdapterNumber(0, 0), 0);
  EXPECT_EQ(model.GetLogicalAdapterNumber(1, 0), 1);
  EXPECT_EQ(model.GetProtocolNifName(0, 0, 0), "NETBEUI.NIF");
  EXPECT_EQ(model.GetProtocolNifName(1, 0, 0), "NETBEUI.NIF");
}

// Only the bindings on ABC_nif are counted; XYZ_nif is there so that a list can name another
// adapter.
struct BindingsCase {
  const char* name;
  const char* bindings;
  std::vector<std::int32_t> abcNumbers;   // logical numbers of NETBEUI.NIF on ABC_nif
};

class BindingsElementTest : public BindingModelBuilderTest, public ::testing::WithParamInterface<BindingsCase> {};

TEST_P(BindingsElementTest, EachElementBindsAtItsPosition) {
  Build(std::string("[ABC_nif]\n[XYZ_nif]\n[NETBEUI_nif]\nBindings = ") + GetParam().bindings + "\n");
  std::vector<std::int32_t> numbers;
  for (int j = 0; j < model.GetGroupCount(0); ++j) {
    // A group without a protocol does not count as a binding.
    if (model.GetProtocolCount(0, j) > 0) numbers.push_back(model.GetLogicalAdapterNumber(0, j));
  }
  EXPECT_EQ(numbers, GetParam().abcNumbers);
}

// An element that names no adapter still uses up its position: in "NOSUCH_nif,,ABC_nif" the third
// element binds at 2. Names are compared whole and with their blanks, so " ABC_nif" and "AB" match
// nothing, while a difference in case is ignored.
INSTANTIATE_TEST_SUITE_P(Lists, BindingsElementTest,
                         ::testing::Values(BindingsCase{"LeadingComma", ",ABC_nif", {1}},
                                           BindingsCase{"CaseIgnored", "abc_NIF", {0}},
                                           BindingsCase{"BlankAfterCommaBindsNothing", "XYZ_nif, ABC_nif", {}},
                                           BindingsCase{"UnknownAdapter", "NOSUCH_nif,,ABC_nif", {2}},
                                           BindingsCase{"TwiceOnOneAdapter", "ABC_nif,ABC_nif", {0, 1}},
                                           BindingsCase{"ShortElement", "AB,ABC_nif", {1}}),
                         [](const ::testing::TestParamInfo<BindingsCase>& info) { return std::string(info.param.name); });

// A blank value does not override the default 17 of NAMES. EXTRA is unknown to the NIF, has no
// default to fall back on and stays with an empty value.
TEST_F(BindingModelBuilderTest, ABlankValueInTheSectionKeepsTheNifDefault) {
  Build("[ABC_nif]\n[NETBEUI_nif]\nBindings = ABC_nif\nNAMES =\nEXTRA =\n");
  EXPECT_EQ(KeywordTexts(Protocol(0, 0, 0).keywords), (std::vector<std::string>{"DriverName=NETBEUI$", "SESSIONS=32",
                                                                            "NAMES=17", "Bindings=ABC_nif", "EXTRA="}));
}

// The list is divided at its commas and the quotes are taken off per element, so the binding at
// number 1 gets the second element, whose inner blanks are trimmed as well.
TEST_F(BindingModelBuilderTest, QuotedElementsLoseTheirPairedQuotes) {
  Build("[ABC_nif]\n[XYZ_nif]\n[NETBEUI_nif]\nBindings = ABC_nif,XYZ_nif\nLABEL = \"a\",\" b \"\n");
  std::string value;
  ASSERT_TRUE(model.GetProtocolKeyword(1, 0, 0, "LABEL", value));
  EXPECT_EQ(value, "b");
}

// PROT_MAN and NETBIOS do not count as adapters, so the element ABC_nif has nothing to bind to.
// The environment is told once that no adapter section was found.
TEST_F(BindingModelBuilderTest, AnImageWithoutAdapterSectionsLeavesTheModelEmpty) {
  Build("[PROT_MAN]\nDriverName = PROTMAN$\n[NETBIOS]\nDriverName = NETBIOS$\n[NETBEUI_nif]\nBindings = ABC_nif\n");
  EXPECT_EQ(model.GetAdapterCount(), 0);
  EXPECT_EQ(environment.noAdapterSectionFound, 1);
}

// One usable adapter section is enough to keep the environment from being told that there is none.
TEST_F(BindingModelBuilderTest, AdapterSectionsNeitherListedNorNamedForANifGetNoAdapter) {
  Build("[OLDCARD]\nSpeed = 4\n[ABC_nif]\n");
  ASSERT_EQ(model.GetAdapterCount(), 1);
  EXPECT_EQ(model.GetAdapterSectionName(0), "ABC_nif");
  EXPECT_EQ(environment.noAdapterSectionFound, 0);
}

// An entry in the list gives MYCARD its driver although the name lacks the _nif ending, and the
// NIF name is stored in capitals. XYZ_nif is not in the list and is still found by its name.
TEST_F(BindingModelBuilderTest, ListedAdapterWithoutNifMarkKeepsItsSectionAndValues) {
  Build("[ZOVLXCFG]\nMYCARD = abc.nif\n[MYCARD]\nIOBASE = 0x320\n[XYZ_nif]\nRING = 4\n");
  ASSERT_EQ(model.GetAdapterCount(), 2);
  EXPECT_EQ(model.GetAdapterSectionName(0), "MYCARD");
  EXPECT_EQ(model.GetAdapterNifName(0), "ABC.NIF");
  std::string value;
  EXPECT_TRUE(model.GetAdapterKeyword(0, "IOBASE", value));
  EXPECT_EQ(value, "0x320");
  EXPECT_EQ(model.GetAdapterSectionName(1), "XYZ_nif");
  EXPECT_TRUE(model.GetAdapterKeyword(1, "RING", value));
  EXPECT_EQ(value, "4");
}

// The headers differ only in case, so they count as one section. The first spelling and the first
// place win, which keeps ABC_nif ahead of XYZ_nif, and the second header adds its IOBASE to the
// same adapter.
TEST_F(BindingModelBuilderTest, ARepeatedHeaderGivesOneAdapterWithTheKeywordsOfBoth) {
  Build("[ABC_nif]\nINTERRUPT = 5\n[XYZ_nif]\n[abc_NIF]\nIOBASE = 0x280\n");
  ASSERT_EQ(model.GetAdapterCount(), 2);
  EXPECT_EQ(model.GetAdapterSectionName(0), "ABC_nif");
  EXPECT_EQ(model.GetAdapterSectionName(1), "XYZ_nif");
  EXPECT_EQ(KeywordTexts(model.GetAdapter(0)->keywords),
            (std::vector<std::string>{"DriverName=ABC$", "INTERRUPT=5", "IOBASE=0x280"}));
}

// Without a Bindings line the section's NAMES = 3 has no binding to belong to, so the protocol
// added by hand starts from the default 17.
TEST_F(BindingModelBuilderTest, ASectionOfTheDriversNameWithoutBindingsGivesAFreshBinding) {
  Build("[ABC_nif]\n[NETBEUI_nif]\nNAMES = 3\n");
  int j = model.FindGroupByNumber(0, 0);
  // The group for number 0 is looked up first and added only if absent, so the test holds whether
  // or not the adapter already has one.
  if (j < 0) {
    model.AddGroup(0, 0);
    j = model.FindGroupByNumber(0, 0);
  }
  model.AddProtocol(0, j);
  int k = model.GetProtocolCount(0, j) - 1;
  ASSERT_TRUE(model.SetProtocolNif(0, j, k, "NETBEUI.NIF"));
  EXPECT_EQ(model.GetProtocolTitle(0, j, k), "NetBEUI Protocol");
  EXPECT_EQ(KeywordTexts(Protocol(0, j, k).keywords), (std::vector<std::string>{"DriverName=NETBEUI$", "SESSIONS=32",
                                                                            "NAMES=17", "Bindings=ABC_nif"}));
}

// Type 0 means that no type has been set yet. The tool names a type for XYZ.NIF only, so the first
// adapter keeps 0 until DetermineNetworkType is called on it.
TEST_F(BindingModelBuilderTest, NetworkTypesComeFromTheDetectionToolWhenItNamesOne) {
  environment.sniffedTypes = {{"XYZ.NIF", 2}};
  Build(kInstalledProtocolIni);
  EXPECT_EQ(model.GetAdapterNetworkType(0), 0) << "left for the writer to decide";
  EXPECT_EQ(model.GetAdapterNetworkType(1), 2);
  EXPECT_EQ(environment.sniffCalls.count(" "), 0u) << "an adapter without a driver is not looked at";
  model.GetAdapter(0)->DetermineNetworkType();
  EXPECT_EQ(model.GetAdapterNetworkType(0), 1);
}

// The number goes at the end of the section name but before the dollar sign of the driver name:
// ABC_nif2 and ABC2$. The DriverName keyword has to change along with the NIF's driver name.
TEST_F(BindingModelBuilderTest, ASecondAdapterOfADriverIsNumbered) {
  Build(kInstalledProtocolIni);
  int i = model.AddAdapter();
  ASSERT_TRUE(model.SetAdapterNif(i, "ABC.NIF"));
  EXPECT_EQ(model.GetAdapterSectionName(i), "ABC_nif2");
  EXPECT_EQ(model.GetAdapterNif(i)->driverName, "ABC2$");
  std::string value;
  EXPECT_TRUE(model.GetAdapterKeyword(i, "DriverName", value));
  EXPECT_EQ(value, "ABC2$");
  // The default stands here as 300 without the 0x prefix that the installed adapter's value
  // carries.
  EXPECT_EQ(KeywordTexts(model.GetAdapter(i)->keywords),
            (std::vector<std::string>{"DriverName=ABC2$", "INTERRUPT=3", "IOBASE=300"}))
      << "a new adapter takes the NIF's defaults";

  int third = model.AddAdapter();
  ASSERT_TRUE(model.SetAdapterNif(third, "ABC.NIF"));
  EXPECT_EQ(model.GetAdapterSectionName(third), "ABC_nif3");
  EXPECT_EQ(model.GetAdapterNif(third)->driverName, "ABC3$");
}

// The image keeps the position of the walk itself, and setting a driver consults the same image.
// If that moved the position, a caller in the middle of a walk would see sections again or miss
// some.
TEST_F(BindingModelBuilderTest, SettingDriversLeavesAWalkOverTheImageWhereItWas) {
  Build(kInstalledProtocolIni);
  std::string name;
  ASSERT_TRUE(image.FirstAdapterSection(name));
  ASSERT_TRUE(image.NextAdapterSection(name));
  ASSERT_EQ(name, "XYZ_nif");
  ASSERT_TRUE(model.SetProtocolNif(0, 0, 0, "NETBEUI.NIF"));
  ASSERT_TRUE(model.SetAdapterNif(0, "ABC.NIF"));
  EXPECT_FALSE(image.NextAdapterSection(name)) << "XYZ_nif is the last adapter section";
}

// The section name still gets its number, because two sections may not share a name; only the
// driver name stays as it is.
TEST_F(BindingModelBuilderTest, ADriverForOneAdapterKeepsItsDriverName) {
  Build("[SNG_nif]\nDriverName = SNG$\n");
  int i = model.AddAdapter();
  ASSERT_TRUE(model.SetAdapterNif(i, "SNG.NIF"));
  EXPECT_EQ(model.GetAdapterSectionName(i), "SNG_nif2");
  EXPECT_EQ(model.GetAdapterNif(i)->driverName, "SNG$");
}

// The listed NIF is not on the disk, but its adapter still holds the name ABC_nif. A new name
// therefore has to be checked against the section names in use, not just against adapters with the
// same NIF.
TEST_F(BindingModelBuilderTest, SectionNamesStayUniqueWhenAnotherAdapterLacksItsNif) {
  Build("[ZOVLXCFG]\nABC_nif = GONE.NIF\n[ABC_nif]\n");
  ASSERT_EQ(model.GetAdapterCount(), 1);
  int i = model.AddAdapter();
  ASSERT_TRUE(model.SetAdapterNif(i, "ABC.NIF"));
  EXPECT_EQ(model.GetAdapterSectionName(i), "ABC_nif2") << "never a second ABC_nif";
}

TEST_F(BindingModelBuilderTest, ANewBindingOfAnInstalledProtocolTakesTheNifDefaults) {
  Build(kInstalledProtocolIni);
  // Number 3 lies past the end of the installed Bindings list, so no installed NAMES value belongs
  // to it and 17 comes from the NIF.
  model.AddGroup(0, 3);
  int j = model.FindGroupByNumber(0, 3);
  model.AddProtocol(0, j);
  ASSERT_TRUE(model.SetProtocolNif(0, j, 0, "NETBEUI.NIF"));
  EXPECT_EQ(KeywordTexts(Protocol(0, j, 0).keywords), (std::vector<std::string>{"DriverName=NETBEUI$", "SESSIONS=40",
                                                                            "NAMES=17", "Bindings=ABC_nif"}))
      << "SESSIONS is global: it takes the value the other bindings hold";
}

// The section sets values for both dropped parameters, which must not bring them back. KEEP is
// unknown to the NIF and stays.
TEST_F(BindingModelBuilderTest, ProtocolKeywordsOfVirtualAndNbapiParametersAreDropped) {
  Build("[ABC_nif]\n[LANDD_nif]\nBindings = ABC_nif\nNBAPI = 1\nSHADOW = 3\nKEEP = 1\n");
  const ProtocolNode& landd = Protocol(0, 0, 0);
  EXPECT_EQ(KeywordTexts(landd.keywords), (std::vector<std::string>{"DriverName=LANDD$", "Bindings=ABC_nif", "KEEP=1"}));
  EXPECT_EQ(landd.nif.GetParameterCount(), 1) << "only the driver's own section is left";
}

TEST_F(BindingModelBuilderTest, ChangingAnAdapterDriverRealignsItsProtocolsBindings) {
  Build(kInstalledProtocolIni);
  // Puts the adapter and its protocol's binding out of step, so that setting the driver again has
  // both to repair.
  model.SetAdapterSectionName(0, "OTHER_nif");
  model.GetProtocol(0, 0, 0)->keywords.Find("Bindings")->SetValue("XYZ_nif");
  ASSERT_TRUE(model.SetAdapterNif(0, "ABC.NIF"));
  EXPECT_EQ(model.GetAdapterSectionName(0), "ABC_nif") << "a section the image lacks is named anew";
  std::string value;
  model.GetProtocolKeyword(0, 0, 0, "Bindings", value);
  EXPECT_EQ(value, "ABC_nif");

  // The question mark matches one character and case is ignored, so AB?_NIF fits ABC_nif and is
  // left alone.
  model.GetProtocol(0, 0, 0)->keywords.Find("Bindings")->SetValue("AB?_NIF");
  ASSERT_TRUE(model.SetAdapterNif(0, "ABC.NIF"));
  model.GetProtocolKeyword(0, 0, 0, "Bindings", value);
  EXPECT_EQ(value, "AB?_NIF") << "a value that matches the section name as a pattern stays";
}

// INTERRUPT = 9 and NAMES = 30 are passed over in favour of the defaults 3 and 17, while IOBASE
// comes from the mac section. The Bindings line still decides which adapter the protocol is bound
// to.
TEST_F(BindingModelBuilderTest, WithoutAnInstalledTransportTheSectionsAreNotConsulted) {
  environment.transportConfigured = false;
  environment.redirectedInstall = true;
  Build("[ABC_nif]\nINTERRUPT = 9\n[mac]\nIOBASE = 0x280\n[NETBEUI_nif]\nBindings = ABC_nif\nNAMES = 30\n");
  ASSERT_EQ(model.GetAdapterCount(), 1);
  EXPECT_EQ(model.GetAdapterSectionName(0), "ABC_nif");
  EXPECT_EQ(KeywordTexts(model.GetAdapter(0)->keywords),
            (std::vector<std::string>{"DriverName=ABC$", "INTERRUPT=3", "IOBASE=0x280"}))
      << "a prepared installation takes the values of its mac section";
  std::string value;
  model.GetProtocolKeyword(0, 0, 0, "NAMES", value);
  EXPECT_EQ(value, "17");
}

// A prepared installation names its adapters anew: the protocols still reach them by the
// sections their bindings name.
TEST_F(BindingModelBuilderTest, APreparedInstallationsNumberedAdapterSectionsKeepTheirBindings) {
  environment.transportConfigured = false;
  environment.redirectedInstall = true;
  // The only ABC adapter is renamed from ABC_nif2 to ABC_nif, so a lookup by the new name would
  // miss both bindings. NETBEUI binds at number 0 and TCPIP, behind its leading comma, at number
  // 1, which makes two groups on the one adapter.
  Build("[ABC_nif2]\n[NETBEUI_nif]\nBindings = ABC_nif2\n[TCPIP_nif]\nBindings = ,ABC_nif2\n");
  ASSERT_EQ(model.GetAdapterCount(), 1);
  EXPECT_EQ(model.GetAdapterSectionName(0), "ABC_nif");
  ASSERT_EQ(model.GetGroupCount(0), 2);
  EXPECT_EQ(model.GetGroup(0, 0)->logicalAdapterNumber, 0);
  EXPECT_EQ(KeywordTexts(Protocol(0, 0, 0).keywords),
            (std::vector<std::string>{"DriverName=NETBEUI$", "SESSIONS=32", "NAMES=17", "Bindings=ABC_nif"}));
  EXPECT_EQ(model.GetGroup(0, 1)->logicalAdapterNumber, 1);
  EXPECT_EQ(Protocol(0, 1, 0).nifName, "TCPIP.NIF");
}

// Read in the other order, the two sections swap their names; each binding follows the
// section it names.
TEST_F(BindingModelBuilderTest, NumberedSectionsReadOutOfOrderKeepTheirOwnBindings) {
  environment.transportConfigured = false;
  environment.redirectedInstall = true;
  // ABC_nif2 is read first and becomes ABC_nif; the section that had that name becomes ABC_nif2.
  // NETBEUI named the first section and so ends on adapter 0, and TCPIP ends on adapter 1.
  Build("[ABC_nif2]\n[ABC_nif]\n[NETBEUI_nif]\nBindings = ABC_nif2\n[TCPIP_nif]\nBindings = ABC_nif\n");
  ASSERT_EQ(model.GetAdapterCount(), 2);
  EXPECT_EQ(model.GetAdapterSectionName(0), "ABC_nif");
  EXPECT_EQ(model.GetAdapterSectionName(1), "ABC_nif2");
  ASSERT_EQ(model.GetProtocolCount(0, 0), 1);
  EXPECT_EQ(Protocol(0, 0, 0).nifName, "NETBEUI.NIF");
  ASSERT_EQ(model.GetProtocolCount(1, 0), 1);
  EXPECT_EQ(Protocol(1, 0, 0).nifName, "TCPIP.NIF");
  std::string value;
  // The stored value has to follow the renaming, or the binding would point at the other adapter.
  model.GetProtocolKeyword(1, 0, 0, "Bindings", value);
  EXPECT_EQ(value, "ABC_nif2");
}

TEST_F(BindingModelBuilderTest, ReloadRestoresTheInstalledConfiguration) {
  Build(kInstalledProtocolIni);
  // The indexes move down after a removal, so removing index 0 twice takes away ABC_nif and then
  // XYZ_nif.
  model.RemoveAdapter(0);
  model.RemoveAdapter(0);
  model.SetTuningChanged();
  model.Reload();
  EXPECT_EQ(model.GetAdapterCount(), 3);
  EXPECT_EQ(model.GetAdapterSectionName(1), "XYZ_nif");
  EXPECT_EQ(model.GetProtocolCount(1, 0), 2);
  // The tuning mark survives a reload, although the edits to the adapters are undone.
  EXPECT_TRUE(model.IsTuningChanged());

  // With neither an installed transport nor a prepared installation the reload leaves the model
  // empty, even though the image still holds the sections; setting one of the two flags brings all
  // three adapters back.
  environment.transportConfigured = false;
  model.Reload();
  EXPECT_EQ(model.GetAdapterCount(), 0);
  environment.redirectedInstall = true;
  model.Reload();
  EXPECT_EQ(model.GetAdapterCount(), 3);
}

}  // namespace
