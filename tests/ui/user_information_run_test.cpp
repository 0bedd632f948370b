// Install passes of the built program on a copy of the sample machine, the user's names
// typed into the user-information dialog by a script.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/identity_file.h"
#include "platform/text.h"
#include "support/sample_run.h"

namespace {

using sample_run::Block;

class UserInformationRunTest : public SampleRunTest {
 protected:
  // Each script runs as an install pass; the switch is fixed here so that the tests differ only in
  // what they type.
  int Run(const std::string& script) { return RunProgram(script, "/PASS1"); }
  // Adds the transcript to the base output, so that a failed expectation also shows which dialogs
  // came up and where the script stood.
  std::string Output() { return SampleRunTest::Output() + Transcript(); }
};

// Help is asked for twice, by F1 before anything is typed and by button 1518 afterwards; the first
// test looks for both in the transcript. The four names go to fields 27280 to 27283 in the order
// in which the configuration lists them.
constexpr const char* kTypeNames =
    "dialog 1200\n"
    "press 1\n"
    "dialog 17280\n"
    "key f1\n"
    "type 27280 Ann\n"
    "type 27281 O'Neill-Brown\n"
    "type 27282 Human Resources\n"
    "type 27283 Example Works\n"
    "press 1518\n"
    "press 1\n";

// An install pass takes the transport's adapters from no installed configuration: the
// adapter page asks for an adapter, and the domain controller for its password.
constexpr const char* kFinish =
    "dialog 8100\npress 1\ndialog 8200\n"
    "select 8202 \"Adapters and protocols\"\ndialog 4100\nselect 4107 0\npress 1\n"
    "select 8202 \"Administrator\"\ntype 8411 secret1\ntype 8412 secret1\n"
    "press 1\nanswer ok \"The configuration is complete.\"\n";

// One set of names is followed into three places. The server name takes the first five characters
// of the last name in capitals, then X and two digits: O'Neill-Brown gives O'NEI and so O'NEIX92.
// The domain is the department without its space, cut to eight: HUMANRES. The identity file takes
// the last name cut to eight: O'NEILL-.
TEST_F(UserInformationRunTest, TheNamesTypedAndWhatIsMadeOfThemReachTheConfigurationAndTheIdentityFile) {
  ASSERT_EQ(Run(std::string(kTypeNames) + kFinish), 0) << Output();
  const std::string configuration = Configuration();
  EXPECT_EQ(Block(configuration, "FirstName="),
            "FirstName=Ann\nLastName=O'Neill-Brown\nDepartment=Human Resources\nCompany=Example Works\n")
      << configuration;
  // The server name ends in the two digits of the sample's fixed random source.
  EXPECT_NE(configuration.find("\nQD_Name=O'NEIX92\nQD_Domain=HUMANRES\n"), std::string::npos) << configuration;
  // The copy on the installed drive must equal the generated configuration byte for byte.
  EXPECT_EQ(Drive("c/MUR/INSTALL/VELMORAD.CFG"), configuration);
  const std::string identity = Drive("c/MUR/INSTALL/enc");
  // The pattern the password is combined with is the sample's resource text 33601.
  std::string pattern;
  std::istringstream texts(sample_run::ReadHostFile(folder / "resources" / "save.txt"));
  for (std::string text; std::getline(texts, text);) {
    // The prefix "string 33601 " is 13 characters long, so the pattern is the rest of that line
    // from position 13.
    if (text.rfind("string 33601 ", 0) == 0) pattern = text.substr(13);
  }
  // Stops the test if the line was not found or has another length, before the pattern goes into
  // CombineIdentityPassword.
  ASSERT_EQ(pattern.size(), kIdentityPatternLength);
  // The password typed on the administrator page, in capitals as typing makes it.
  EXPECT_EQ(identity, "O'NEILL-\n" + CombineIdentityPassword("SECRET1", pattern) + "\n");
  // Two equal lines in a row: one for the key and one for the button, with no other transcript
  // entry between them.
  EXPECT_NE(Transcript().find("help 2213 User Information\nhelp 2213 User Information\n"),
            std::string::npos)
      << Output();
}

// Back is pressed twice, once on the names dialog and once on the page after it. On the second
// visit the names are replaced, and the configuration takes the new ones, but the server name, the
// domain and the identity still come from the first visit. Li has fewer than five letters and is
// filled up with zeros: LI000X92.
TEST_F(UserInformationRunTest, BackFromTheUserInformationReturnsToTheWelcomeAndAValueMadeOnceStays) {
  ASSERT_EQ(Run("dialog 1200\npress 1\n"
                "dialog 17280\npress 2\n"
                "dialog 1200\npress 1\n"
                "dialog 17280\ntype 27281 Li\ntype 27282 IT\npress 1\n"
                "dialog 8100\npress 2\n"
                "dialog 17280\nset 27281 Mustermann\nset 27282 Sales\npress 1\n" +
                std::string(kFinish)),
            0)
      << Output();
  const std::string configuration = Configuration();
  EXPECT_NE(configuration.find("\nLastName=Mustermann\nDepartment=Sales\n"), std::string::npos) << configuration;
  EXPECT_NE(configuration.find("\nQD_Name=LI000X92\nQD_Domain=IT\n"), std::string::npos) << configuration;
  EXPECT_EQ(Drive("c/MUR/INSTALL/enc").substr(0, 3), "LI\n");
}

// The earlier configuration is written into the sample's copy before the run. The stream is a
// temporary, so the file is closed by the end of the statement and complete when the program
// starts. Only the company is changed in the dialog; the other three names must come through from
// the file, and Berg, one letter short of five, gives BERG0X92.
TEST_F(UserInformationRunTest, TheNamesOfAnEarlierConfigurationAreShownAndKept) {
  std::ofstream(folder / "examples" / "c" / "MUR" / "INSTALL" / "VELMORAD.CFG", std::ios::binary)
      << "; General product information\n\nFirstName=Eva\nLastName=Berg\nDepartment=Lab\nCompany=Old Works\n";
  ASSERT_EQ(Run("dialog 1200\npress 1\ndialog 17280\nset 27283 New Works\npress 1\n" + std::string(kFinish)), 0)
      << Output();
  const std::string configuration = Configuration();
  EXPECT_EQ(Block(configuration, "FirstName="),
            "FirstName=Eva\nLastName=Berg\nDepartment=Lab\nCompany=New Works\n")
      << configuration;
  EXPECT_NE(configuration.find("\nQD_Name=BERG0X92\nQD_Domain=LAB\n"), std::string::npos) << configuration;
}

// Sixteen letters, fourteen of them of two bytes: the fields' limit of 15 counts letters.
constexpr const char* kLongName = "AB\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC";

// Adds one two-byte letter a round, so Letters("AB", 13) is 15 letters in 28 bytes.
std::string Letters(const std::string& first, int umlauts) {
  std::string text = first;
  for (int i = 0; i < umlauts; ++i) text += "\xC3\xBC";
  return text;
}

// The sixteenth letter is dropped whether the name is typed or set. Backspace then takes a whole
// letter from the last name, and Left with Delete takes one from the company, so those two keep 14
// letters and the others 15. A cut in the middle of a letter would break the UTF-8 checks.
TEST_F(UserInformationRunTest, ANameOfLettersOutsideAsciiIsKeptToTheLimitInWholeLetters) {
  const std::string name = kLongName;
  ASSERT_EQ(Run("dialog 1200\npress 1\ndialog 17280\n"
                "type 27280 " + name + "\ntype 27281 " + name + "\nkey backspace\n"
                "set 27282 " + name + "\nset 27283 " + name + "\nkey left\nkey delete\npress 1\n" +
                std::string(kFinish)),
            0)
      << Output();
  const std::string configuration = Configuration();
  EXPECT_TRUE(platform::IsUtf8(configuration)) << configuration;
  EXPECT_EQ(Block(configuration, "FirstName="), "FirstName=" + Letters("AB", 13) + "\nLastName=" + Letters("AB", 12) +
                                                    "\nDepartment=" + Letters("AB", 13) + "\nCompany=" +
                                                    Letters("AB", 12) + "\n")
      << configuration;
  // The derived names count letters too: five before X92 and eight for the domain. The two-byte
  // letters stay as typed, not turned into capitals.
  EXPECT_NE(configuration.find("\nQD_Name=" + Letters("AB", 3) + "X92\nQD_Domain=" + Letters("AB", 6) + "\n"),
            std::string::npos)
      << configuration;
  const std::string identity = Drive("c/MUR/INSTALL/enc");
  EXPECT_EQ(identity.substr(0, identity.find('\n')), Letters("AB", 6));
  EXPECT_TRUE(platform::IsUtf8(Drive("c/MUR/INSTALL/VELMORAD.CFG")));
}

}  // namespace
