/*
 * Checks that bindings built from PROTOCOL.INI can share one set of parsed NIF parameters without
 * one binding seeing another's changes. The fixture writes the driver files and the INI, reads the
 * INI into the model and builds it, which leaves three adapters with one NETBEUI binding each. One
 * test compares the built NIFs with one read later for a single binding. The other edits the first
 * binding's NIF and looks at its neighbours, both in the parameters and in the keywords the model
 * reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "network/binding_model.h"
#include "support/binding_test_environment.h"
#include "network/keyword_texts.h"
#include "network/protocol_ini_reader.h"
#include "support/temp_machine.h"

namespace {

// A protocol NIF read once per build serves every binding of the driver: each binding
// still owns a NIF of its own, the same as one read from the file for it alone.
class SharedNifTest : public ::testing::Test {
 protected:
  SharedNifTest() {
    machine.WriteFile("C:\\ZOVCOM\\MACS\\ABC.NIF", kAbcNif);
    machine.WriteFile("C:\\ZOVCOM\\PROTOCOL\\NETBEUI.NIF", kNetbeuiNif);
    environment.directories = TransportDriveDirectories('C');
    model.Connect(image, environment);
    // List values go to bindings by their position in Bindings: ABC_nif2 is second, so it gets
    // NAMES 24. SESSIONS has one value for the whole section, so the bindings all show 40, and 50
    // and 60 never reach their keywords.
    machine.WriteFile("C:\\ZOVCOM\\PROTOCOL.INI",
                      "[ZOVLXCFG]\r\n   ABC_nif = ABC.NIF\r\n   ABC_nif2 = ABC.NIF\r\n   ABC_nif3 = ABC.NIF\r\n"
                      "[ABC_nif]\r\n   DriverName = ABC$\r\n[ABC_nif2]\r\n   DriverName = ABC2$\r\n"
                      "[ABC_nif3]\r\n   DriverName = ABC3$\r\n"
                      "[NETBEUI_nif]\r\n   Bindings = ABC_nif,ABC_nif2,ABC_nif3\r\n   SESSIONS = 40,50,60\r\n"
                      "   NAMES = 20,24,28\r\n");
    EXPECT_EQ(ReadProtocolIni("C:\\ZOVCOM\\PROTOCOL.INI", image, model), 0);
    BuildBindingModel(model);
  }

  TempMachine machine;
  ProtocolIniImage image;
  TestBindingEnvironment environment;
  BindingModel model;
};

// Contents must match while the parameter objects differ. The count check is fatal because the
// loop indexes both lists with the same p; it leaves only this helper, so the calling test carries
// on.
void ExpectSameNif(const NifFile& built, const NifFile& alone) {
  EXPECT_EQ(built.title, alone.title);
  EXPECT_EQ(built.driverName, alone.driverName);
  EXPECT_EQ(built.driverFile, alone.driverFile);
  EXPECT_EQ(built.copyFiles, alone.copyFiles);
  EXPECT_EQ(built.sectionSeen, alone.sectionSeen);
  EXPECT_EQ(built.noBind, alone.noBind);
  EXPECT_EQ(built.parseErrorId, alone.parseErrorId);
  ASSERT_EQ(built.GetParameterCount(), alone.GetParameterCount());
  for (int p = 0; p < built.GetParameterCount(); ++p) {
    const NifParameter& a = *built.parameters.GetAt(p);
    const NifParameter& b = *alone.parameters.GetAt(p);
    EXPECT_EQ(a.keyword, b.keyword);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.scope, b.scope);
    EXPECT_EQ(a.defaultValue, b.defaultValue);
    EXPECT_NE(&a, &b) << "every NIF owns its parameters";
  }
}

TEST_F(SharedNifTest, EveryBindingOwnsANifLikeOneReadForItAlone) {
  ASSERT_EQ(model.GetAdapterCount(), 3);
  // A binding made after the build reads the file for itself.
  ASSERT_TRUE(model.AddGroup(0, 5));
  ASSERT_TRUE(model.AddProtocol(0, 1));
  ASSERT_TRUE(model.SetProtocolNif(0, 1, 0, "NETBEUI.NIF"));
  const ProtocolNode& alone = *model.GetProtocol(0, 1, 0);

  const std::vector<std::string> names = {"20", "24", "28"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(model.GetGroupCount(i), i == 0 ? 2 : 1);
    const ProtocolNode& built = *model.GetProtocol(i, 0, 0);
    EXPECT_EQ(built.nif.ownerProtocol, &built) << "the NIF points back at its own node";
    EXPECT_EQ(built.title, "NetBEUI Protocol");
    ExpectSameNif(built.nif, alone.nif);
    EXPECT_EQ(KeywordTexts(built.keywords),
              (std::vector<std::string>{"DriverName=NETBEUI$", "SESSIONS=40", "NAMES=" + names[i],
                                        "Bindings=" + model.GetAdapterSectionName(i)}));
  }
}

// The match is exact, case included. A missing keyword gives -1, which must be ruled out before
// the result is used as an index.
int IndexOf(const NifFile& nif, const std::string& keyword) {
  for (int p = 0; p < nif.GetParameterCount(); ++p) {
    if (nif.parameters.GetAt(p)->keyword == keyword) return p;
  }
  return -1;
}

TEST_F(SharedNifTest, ChangingOneBindingsNifLeavesTheOthersAlone) {
  NifFile* first = model.GetProtocolNif(0, 0, 0);
  NifFile* second = model.GetProtocolNif(1, 0, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  int sessions = IndexOf(*first, "SESSIONS");
  int names = IndexOf(*first, "NAMES");
  ASSERT_GE(sessions, 0);
  ASSERT_GE(names, 0);
  // std::as_const picks the const GetAt, so looking does not count as editing. The check has to
  // come before the change below, because after it the two NIFs no longer share this parameter.
  EXPECT_EQ(std::as_const(first->parameters).GetAt(sessions), std::as_const(second->parameters).GetAt(sessions))
      << "the model holds the driver's parameters once";
  first->GetParameter(sessions)->type = "hexadecimal";
  EXPECT_EQ(second->GetParameter(sessions)->type, "decimal");

  // A value set through one binding's NIF reaches its own keywords only, and the global
  // one every binding of the section.
  first->SetParameterValue("30", names);
  std::string value;
  EXPECT_TRUE(model.GetProtocolKeyword(0, 0, 0, "NAMES", value));
  EXPECT_EQ(value, "30");
  EXPECT_TRUE(model.GetProtocolKeyword(1, 0, 0, "NAMES", value));
  EXPECT_EQ(value, "24");
  second->SetParameterValue("64", sessions);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(model.GetProtocolKeyword(i, 0, 0, "SESSIONS", value));
    EXPECT_EQ(value, "64");
  }

  // The removal closes the gap in the first NIF only: the second keeps one entry more, with NAMES
  // at its old index.
  first->parameters.RemoveAt(names);
  EXPECT_EQ(second->GetParameterCount(), first->GetParameterCount() + 1);
  EXPECT_EQ(IndexOf(*second, "NAMES"), names);
}

}  // namespace
