// Whole runs on copies of the sample machine through the configuration window: what is
// typed on its pages is what VELMORAD.CFG and the identity file say.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/identity_file.h"
#include "support/sample_run.h"

namespace {

using sample_run::InOrder;

// The products to install as the sample chooses them.
const char kToTheWindow[] = "dialog 8100\npress 1\ndialog 8200\n";
// OK in the configuration window, its confirmation, the NetBIOS tuning and the final message.
const char kOkToTheEnd[] =
    "press 1\nanswer ok \"The configuration is complete.\"\nanswer ok \"NetBIOS resources\"\nanswer ok\n";

class ConfigTreeRunTest : public SampleRunTest {
 protected:
  std::string IdentityFile() { return Drive("c/MUR/INSTALL/enc"); }
  // The sample's resource text 33601, the pattern the password is combined with.
  std::string Pattern() {
    std::ifstream texts(folder / "resources" / "save.txt");
    for (std::string text; std::getline(texts, text);) {
      if (text.rfind("string 33601 ", 0) == 0) return text.substr(13);
    }
    return "";
  }
};

TEST_F(ConfigTreeRunTest, TheNameDomainAndRoleTypedOnTheIdentityPageReachTheConfiguration) {
  ASSERT_EQ(RunProgram(std::string(kToTheWindow) +
                       "select 8202 \"Server identity\"\n"
                       "set 8312\ntype 8312 north1\n"
                       "set 8314\ntype 8314 sales\n"
                       "check 8308 on\n"
                       "select 8202 \"Overview\"\n" +
                       kOkToTheEnd),
            0)
      << Output() << Transcript();
  EXPECT_NE(Configuration().find("\nQD_Name=NORTH1\nQD_Domain=SALES\nQD_ServerType=AdditionalServer\n"),
            std::string::npos)
      << Configuration();
}

// The sample's transport is installed and configured, so the domain controller it starts
// as has no administrator page; choosing the role again brings it.
TEST_F(ConfigTreeRunTest, ChoosingTheDomainControllerBringsTheAdministratorPageWhosePasswordReachesTheIdentityFile) {
  ASSERT_EQ(RunProgram(std::string(kToTheWindow) +
                       "select 8202 \"Server identity\"\n"
                       "check 8308 on\ncheck 8307 on\n"
                       "select 8202 \"Administrator\"\n"
                       "set 8410\ntype 8410 chief\n"
                       "type 8411 secret1\ntype 8412 secret1\n" +
                       kOkToTheEnd),
            0)
      << Output() << Transcript();
  EXPECT_NE(Configuration().find("\nQD_ServerType=DomainController\n"), std::string::npos) << Configuration();
  const std::string pattern = Pattern();
  ASSERT_EQ(pattern.size(), kIdentityPatternLength);
  EXPECT_EQ(IdentityFile(), "CHIEF\n" + CombineIdentityPassword("SECRET1", pattern) + "\n");
  // The password is shown nowhere.
  for (const std::string& said : {Transcript(), Output(), Drive("c/dump.out")}) {
    EXPECT_EQ(said.find("SECRET1"), std::string::npos) << said;
    EXPECT_EQ(said.find("secret1"), std::string::npos) << said;
  }
}

TEST_F(ConfigTreeRunTest, AnInvalidNameIsToldOnOkAndTheWindowStaysOnItsPage) {
  ASSERT_EQ(RunProgram(std::string(kToTheWindow) +
                       "select 8202 \"Server identity\"\n"
                       "set 8312 NORTH 1\n"
                       "select 8202 \"Overview\"\n"
                       "press 1\n"
                       "answer ok \"The server name cannot contain blanks\"\n"
                       // Back on the identity page: its field is there to be mended.
                       "set 8312 NORTH1\n"
                       "press 1\n"
                       "answer cancel \"The configuration is complete.\"\n" +
                       kOkToTheEnd),
            0)
      << Output() << Transcript();
  EXPECT_NE(Configuration().find("\nQD_Name=NORTH1\n"), std::string::npos) << Configuration();
  EXPECT_TRUE(InOrder(Transcript(), {"dialog 8200 Configuration", "answer ok", "answer cancel", "answer ok"}));
}

// Back drops the change to the bindings (the installed PROTOCOL.INI's adapters and
// protocols come back as they were read) and keeps what the pages stored.
TEST_F(ConfigTreeRunTest, BackReturnsToTheProductsWithTheBindingsAsReadAndThePagesSettingsKept) {
  ASSERT_EQ(RunProgram(std::string(kToTheWindow) + kOkToTheEnd), 0) << Output() << Transcript();
  const std::string untouched = Configuration();
  const std::size_t kelt = untouched.find("\n; KELT Section\n");
  ASSERT_NE(kelt, std::string::npos);

  ASSERT_EQ(RunProgram(std::string(kToTheWindow) +
                       "select 8202 \"Server identity\"\n"
                       "set 8312 NORTH1\n"
                       "select 8202 \"Adapters and protocols\"\n"
                       "select 9502 1\npress 9505\nanswer yes \"Remove the selected protocol\"\n"
                       "press 2\n"
                       "dialog 8100\npress 1\ndialog 8200\n" +
                       kOkToTheEnd),
            0)
      << Output() << Transcript();
  const std::string configuration = Configuration();
  EXPECT_NE(configuration.find("\nQD_Name=NORTH1\n"), std::string::npos) << configuration;
  ASSERT_NE(configuration.find("\n; KELT Section\n"), std::string::npos);
  EXPECT_EQ(configuration.substr(configuration.find("\n; KELT Section\n")), untouched.substr(kelt));
}

}  // namespace
