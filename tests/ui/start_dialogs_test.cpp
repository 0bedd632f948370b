/*
 * Exercises the dialogs shown at the start: default server names, the removal of refused
 * characters, the names derived from what the user types, and the welcome dialog. The state that
 * ties each dialog test together is the config object from PublishConfig: the code under test
 * writes to it and the test reads it back. User input is scripted with a TestDriver, which has to
 * be set up before ShowModally runs the dialog.
 */
#include "ui/start_dialog.h"
#include "ui/user_information_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "core/config_object.h"
#include "core/texts.h"
#include "platform/test_driver.h"
#include "platform/text.h"
#include "platform/window_system.h"
#include "support/product_machine.h"
#include "ui/background_window.h"
#include "ui/help_instance.h"

namespace {

// Forget runs both before and after each test, so a test neither inherits windows or random state
// from an earlier one nor leaves its own behind.
class StartDialogsTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    Forget();
  }
  // Undoes SetUp in reverse: the dialog state goes while the base fixture is still set up.
  void TearDown() override {
    Forget();
    ProductTest::TearDown();
  }
  // None of these calls touches a fixture member. What they reset lives outside the test object,
  // so a fresh fixture alone would not clear it.
  static void Forget() {
    DeleteHelpInstance();
    ResetBackgroundWindow();
    platform::ResetWindows();
    ResetRandomCharacter();
  }
};

class DefaultServerIdentityTest : public StartDialogsTest {};

TEST_F(DefaultServerIdentityTest, EmptyValuesTakeTheirDefaults) {
  ConfigObject* config = PublishConfig();
  SetDefaultServerIdentity();
  EXPECT_EQ(config->GetQdDomain(), "DOMAIN");
  const std::string& server = config->GetQdServerName();
  // Nine is the six letters of SERVER plus three digits, as in SERVER042. The assertion also
  // guards the next lines, because substr(6) throws on a string shorter than six.
  ASSERT_EQ(server.size(), 9u) << server;
  EXPECT_EQ(server.substr(0, 6), "SERVER");
  EXPECT_TRUE(platform::IsDigits(server.substr(6))) << server;
  EXPECT_EQ(config->GetQdAdminUserId(), "ADMIN");
}

// Defaults fill only what is empty; a value set beforehand must come through unchanged.
TEST_F(DefaultServerIdentityTest, ValuesAlreadyGivenStay) {
  ConfigObject* config = PublishConfig();
  config->SetQdDomain("OFFICE");
  config->SetQdServerName("FILES01");
  config->SetQdAdminUserId("JSMITH");
  SetDefaultServerIdentity();
  EXPECT_EQ(config->GetQdDomain(), "OFFICE");
  EXPECT_EQ(config->GetQdServerName(), "FILES01");
  EXPECT_EQ(config->GetQdAdminUserId(), "JSMITH");
}

TEST(RemoveChars, EveryOccurrenceOfEachCharacterGoes) {
  // Slash, blank, backslash and star go, which leaves abcde.
  EXPECT_EQ(RemoveChars("a/b c\\d*e", invalidNameChars), "abcde");
  EXPECT_EQ(RemoveChars("\"[];:|<>+=,?*", invalidNameChars), "");
  EXPECT_EQ(RemoveChars("O'Brien-Smith", invalidNameChars), "O'Brien-Smith");
  // The two inputs above hold 16 different refused characters: 13 in the second, plus slash, blank
  // and backslash from the first. A character added to the set fails here until it is tested too.
  EXPECT_EQ(std::string(invalidNameChars).size(), 16u);
}

// The names typed, the server name already set or not, and what the derivation makes.
// A server name's last two characters are random digits: "##" stands for them.
struct DerivationCase {
  const char* name;
  const char* first;
  const char* last;
  const char* department;
  const char* presetServer;  // "" for none
  const char* domain;
  const char* server;
  const char* admin;
};

void PrintTo(const DerivationCase& c, std::ostream* out) { *out << c.name; }

class UserInformationDerivationTest : public StartDialogsTest,
                                      public ::testing::WithParamInterface<DerivationCase> {};

// A '#' in the pattern matches one digit; other bytes must be equal. The sizes are compared first,
// so the index stays inside both strings.
bool MatchesServer(const std::string& pattern, const std::string& actual) {
  if (pattern.size() != actual.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '#' ? !platform::IsDigits(actual.substr(i, 1)) : pattern[i] != actual[i]) return false;
  }
  return true;
}

TEST_P(UserInformationDerivationTest, OkStoresTheNamesAndDerivesWhatIsStillEmpty) {
  const DerivationCase& c = GetParam();
  ConfigObject* config = PublishConfig();
  // Has to happen before the dialog runs, because the derivation leaves a server name alone only
  // if it is already there.
  if (*c.presetServer != '\0') config->SetQdServerName(c.presetServer);
  platform::TestDriver driver;
  driver.ExpectDialog(17280)
      .SetText(27280, c.first)
      .SetText(27281, c.last)
      .SetText(27282, c.department)
      .SetText(27283, "Example Works")
      .Press(1);
  TUserInformationDialog dialog(nullptr);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(config->GetFirstName(), c.first);
  EXPECT_EQ(config->GetLastName(), c.last);
  EXPECT_EQ(config->GetDepartment(), c.department);
  EXPECT_EQ(config->GetCompany(), "Example Works");
  EXPECT_EQ(config->GetQdDomain(), c.domain);
  // "default" is a marker, not an expected name: the default's digits are not fixed, so only its
  // prefix is compared.
  if (std::string(c.server) == "default") {
    EXPECT_EQ(config->GetQdServerName().substr(0, 6), "SERVER");
  } else {
    EXPECT_TRUE(MatchesServer(c.server, config->GetQdServerName())) << config->GetQdServerName();
  }
  EXPECT_EQ(config->GetQdAdminUserId(), c.admin);
}

// The department without refused characters, cut to eight, gives the domain: "Human Resources"
// becomes HUMANRES. The last name gives the admin id in the same way, and its first five
// characters, an X and two digits give the server name: O'Neill-Brown makes O'NEILL- and O'NEIX##.
// Short names are filled with zeros, so Li makes LI000X##. If nothing of the last name is left,
// the first name steps in, as with Eva. Only ASCII letters are raised to capitals, so ä and ü stay
// small.
INSTANTIATE_TEST_SUITE_P(
    Table, UserInformationDerivationTest,
    ::testing::Values(
        DerivationCase{"LongNameWithHyphenAndApostrophe", "Ann", "O'Neill-Brown", "Sales", "", "SALES", "O'NEIX##",
                       "O'NEILL-"},
        DerivationCase{"TwoLetterName", "Bo", "Li", "IT", "", "IT", "LI000X##", "LI"},
        DerivationCase{"OnlyInvalidLastName", "Eva", "/*?", "Lab", "", "LAB", "EVA00X##", "EVA"},
        DerivationCase{"TwoWordDepartment", "Max", "Mustermann", "Human Resources", "", "HUMANRES", "MUSTEX##",
                       "MUSTERMA"},
        // Letters outside ASCII are cut and counted whole.
        DerivationCase{"LettersOutsideAscii", "Jo", "Jürgensmüller", "Qualität Test", "", "QUALITäT",
                       "JüRGEX##", "JüRGENSM"},
        DerivationCase{"ShortNameOutsideAscii", "Jo", "ABüüü", "Büro", "", "BüRO", "ABüüüX##", "ABüüü"},
        DerivationCase{"AllEmpty", "", "", "", "", "DOMAIN", "default", "ADMIN"},
        DerivationCase{"ServerNameAlreadySet", "Max", "Mustermann", "Sales", "FILES01", "SALES", "FILES01",
                       "MUSTERMA"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartDialogsTest, TheFieldsShowWhatWasStoredAndTakeFifteenCharacters) {
  ConfigObject* config = PublishConfig();
  config->SetFirstName("Ann");
  config->SetCompany("Example Works");
  std::string first, company;
  platform::TestDriver driver;
  driver.ExpectDialog(17280)
      .Do([&](platform::FrameWindow& window) {
        // Read while the scripted dialog is running, so these are the texts it took from the
        // config itself.
        first = window.Descendant(27280)->Text();
        company = window.Descendant(27283)->Text();
      })
      .SetText(27281, "Abcdefghijklmnopqrst")
      .Press(2);
  TUserInformationDialog dialog(nullptr);
  EXPECT_EQ(dialog.ShowModally(), 2);
  EXPECT_EQ(first, "Ann");
  EXPECT_EQ(company, "Example Works");
  // Twenty letters were typed; the field keeps a to o, the first fifteen. The dialog object
  // outlives the modal run, so its field can still be read.
  EXPECT_EQ(dialog.Descendant(27281)->Text(), "Abcdefghijklmno");
  EXPECT_EQ(config->GetLastName(), "") << "Back stores nothing";
}

TEST_F(StartDialogsTest, TheWelcomeDialogShowsItsPictureAndEndsWithItsCommand) {
  PublishConfig();
  platform::TestDriver driver;
  driver.ExpectDialog(1200).Press(2);
  TStartDialog dialog(nullptr);
  // Checked before ShowModally: construction alone turns the animation on and starts no loader.
  EXPECT_TRUE(dialog.IsAnimationOn());
  EXPECT_FALSE(dialog.IsLoaderRunning());
  dialog.Child(1202)->Repaint();
  // Stops the test before element 0 is read from an empty list.
  ASSERT_EQ(dialog.Child(1202)->LastPaint().size(), 1u);
  EXPECT_EQ(dialog.Child(1202)->LastPaint()[0].bitmap, 239);
  EXPECT_EQ(dialog.ShowModally(), 2);
}

}  // namespace
