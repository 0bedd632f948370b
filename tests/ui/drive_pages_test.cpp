// The pages that choose only their product's drive: LDAP, print services and backup.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/list_controls.h"
#include "platform/test_driver.h"
#include "platform/user_input.h"
#include "products/bowk_product.h"
#include "products/gxt_product.h"
#include "products/ldap_product.h"
#include "tests/ui/page_test_support.h"
#include "ui/bowk_page.h"
#include "ui/gxt_page.h"
#include "ui/ldap_page.h"

namespace {

struct FileSystemCase {
  const char* name;
  const char* fileSystem;  // of drive D:; empty: no medium
  bool valid;
};

// Googletest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct instead of the case's name.
std::ostream& operator<<(std::ostream& out, const FileSystemCase& c) { return out << c.name; }

class LdapFileSystemCases : public PageTest, public ::testing::WithParamInterface<FileSystemCase> {};

TEST_P(LdapFileSystemCases, TheLdapClientNeedsAServerFileSystem) {
  const FileSystemCase& c = GetParam();
  TLdapPage page(*tree);
  platform::UserInput::Select(page, 11903, "D");
  // The page must have moved its product to D: first, since the file system given to D: below
  // matters to Validate only if D: is the target.
  ASSERT_EQ(config->ldapProduct->GetTargetDrive()->GetLetter(), 'D');
  // The drive is changed after it was chosen. QAPL passes and FAT is refused on the same letter,
  // so Validate has to read the file system when it is called, not keep one from the moment of
  // choice.
  if (std::string(c.fileSystem).empty()) {
    machine.SetNoMedium('D');
  } else {
    machine.AddDrive('D', c.fileSystem, true, kTotal, kFreeD);
  }
  EXPECT_EQ(page.Validate() != 0, c.valid);
}

// The comparison is exact, case included: "qapl" is refused where "QAPL" passes. A drive without a
// medium gives no name to compare, and the page lets it pass.
INSTANTIATE_TEST_SUITE_P(Drives, LdapFileSystemCases,
                         ::testing::Values(FileSystemCase{"Qapl", "QAPL", true}, FileSystemCase{"Wex", "WEX", true},
                                           FileSystemCase{"Fat", "FAT", false},
                                           FileSystemCase{"LowerCaseIsAnotherName", "qapl", false},
                                           FileSystemCase{"AQueryThatFailsPasses", "", true}),
                         [](const ::testing::TestParamInfo<FileSystemCase>& info) { return std::string(info.param.name); });

TEST_F(PageTest, TheLdapRefusalNamesTheFileSystemsItNeeds) {
  TLdapPage page(*tree);
  platform::TestDriver driver;
  // The answer is queued before ShowError opens the message box, so the box finds one waiting.
  driver.Answer(platform::kAnswerOk);
  page.ShowError();
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_NE(MessageTexts()[0].find("QAPL or WEX"), std::string::npos);
}

TEST_F(PageTest, TheBackupPageMovesItsProductToTheDriveChosenAndAlwaysPasses) {
  TBowkPage backup(*tree);
  platform::UserInput::Select(backup, 12202, "D");
  EXPECT_EQ(config->bowkProduct->GetTargetDrive()->GetLetter(), 'D');
  EXPECT_EQ(backup.Validate(), 1);
}

TEST_F(PageTest, ThePrintPageHidesItsSpareBoxAndPassesEvenWithoutADriveThatFits) {
  TGxtPage print(*tree);
  EXPECT_FALSE(print.Descendant(12308)->IsVisible());
  // A selection of -1 means that no row is chosen. Validate still returns 1, so a missing drive
  // does not hold the user on this page.
  EXPECT_EQ(print.Find<platform::DropDown>(12302)->Selection(), -1) << "54,000,000 bytes fit on no drive";
  EXPECT_EQ(print.Validate(), 1);
}

}  // namespace
