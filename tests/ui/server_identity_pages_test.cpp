/*
 * Tests the pages for the server's identity, the administrator, the alerts and the books. For
 * names and passwords the path is the same: old values go into config, the page is built, its
 * fields are filled, and Validate either stores them and returns 1 or leaves config alone and
 * returns 0, after which ShowError tells the reason and places the focus. The identity page also
 * holds a pointer to the alerts page and passes the server name on when it is left. The books page
 * differs, as its list acts on config with each button pressed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/texts.h"
#include "platform/buttons.h"
#include "platform/cell_screen.h"
#include "platform/entry_field.h"
#include "platform/list_controls.h"
#include "platform/message_box.h"
#include "platform/screen_painter.h"
#include "platform/test_driver.h"
#include "platform/text.h"
#include "platform/user_input.h"
#include "products/books_product.h"
#include "products/qd_product.h"
#include "tests/ui/page_test_support.h"
#include "ui/administrator_page.h"
#include "ui/alert_page.h"
#include "ui/books_page.h"
#include "ui/server_identity_page.h"

namespace {

using ServerIdentityPagesTest = PageTest;

// Returns a reference, so the id must belong to an entry field of the page; a null result of Find
// is not caught here.
platform::EntryField& Field(platform::Window& page, int id) { return *page.Find<platform::EntryField>(id); }

// The page's error is the one message box, owned by the page, with this text and title;
// afterwards the focus is on the field the refusal is about (0: where it was, as for a rule
// about no field).
void ExpectTheMessage(TConfigPage& page, int message, const std::string& title, int refused = 0) {
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerOk);
  // The page takes the focus before the error is shown. For a rule about no field the focus must
  // then still be on the page itself, and for the others a move to the field can be told from no
  // move.
  page.Show();
  page.SetFocus();
  page.ShowError();
  const auto& boxes = platform::Windows().MessageBoxes();
  // Stops before boxes[0] is read from an empty list. It ends only this helper, not the test that
  // called it.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, LoadResString(static_cast<unsigned>(message)));
  EXPECT_EQ(boxes[0].title, title);
  EXPECT_EQ(boxes[0].ownerHandle, page.Handle());
  EXPECT_EQ(platform::Windows().Focus(), refused == 0 ? &page : page.Descendant(refused));
}

// --- the server identity page ----------------------------------------------------------------

struct IdentityCase {
  const char* name;
  const char* serverName;
  const char* domain;
  // If false, the adapters are removed before the page is built.
  bool adapter;
  int message;  // 0: valid
};

void PrintTo(const IdentityCase& c, std::ostream* out) { *out << c.name; }

class IdentityPageCases : public PageTest, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(IdentityPageCases, TheNamesAreCheckedInTurnAndStoredOnlyWhenValid) {
  const IdentityCase& c = GetParam();
  if (!c.adapter) RemoveAdapters();
  // Values that no case types, so a refused page that stored one of its fields would show.
  config->SetQdServerName("OLDNAME");
  config->SetQdDomain("OLDDOMAIN");
  TServerIdentityPage page(*tree);
  Field(page, 8312).SetText(c.serverName);
  Field(page, 8314).SetText(c.domain);
  EXPECT_EQ(page.Validate(), c.message == 0 ? 1 : 0);
  if (c.message == 0) {
    EXPECT_EQ(config->GetQdServerName(), c.serverName);
    EXPECT_EQ(config->GetQdDomain(), c.domain);
    return;
  }
  EXPECT_EQ(config->GetQdServerName(), "OLDNAME");
  EXPECT_EQ(config->GetQdDomain(), "OLDDOMAIN");
  // Each rule is about the field whose text it checks; the adapters' rule about none.
  const int refused = c.message == 507 ? 0 : c.message == 509 || c.message == 1610 ? 8312 : 8314;
  ExpectTheMessage(page, c.message, LoadResString(505), refused);
}

// The server name is checked before the domain and both before the adapters: NORTH* with an empty
// domain gives 1610 and not 510, and an empty name without an adapter gives 509 and not 507.
// Blanks alone count as empty, and north1 equals NORTH1 because case is ignored when the two names
// are compared.
INSTANTIATE_TEST_SUITE_P(
    Table, IdentityPageCases,
    ::testing::Values(IdentityCase{"Valid", "NORTH1", "SALES", true, 0},
                      IdentityCase{"ServerNameEmpty", "", "SALES", true, 509},
                      IdentityCase{"ServerNameOfBlanks", "   ", "SALES", true, 509},
                      IdentityCase{"ServerNameWithAColon", "NORTH:1", "SALES", true, 1610},
                      IdentityCase{"ServerNameWithABlank", "NORTH 1", "SALES", true, 1610},
                      IdentityCase{"ServerNameWithAStar", "NORTH*", "", true, 1610},
                      IdentityCase{"DomainEmpty", "NORTH1", "", true, 510},
                      IdentityCase{"DomainWithABackslash", "NORTH1", "SA\\LES", true, 8315},
                      IdentityCase{"DomainEqualToTheServer", "NORTH1", "north1", true, 8316},
                      IdentityCase{"NoAdapter", "NORTH1", "SALES", false, 507},
                      IdentityCase{"NamesCheckedBeforeTheAdapters", "", "SALES", false, 509}),
    [](const ::testing::TestParamInfo<IdentityCase>& info) { return std::string(info.param.name); });

TEST_F(ServerIdentityPagesTest, TheIdentityPageShowsWhatIsStoredAndStoresTheRole) {
  config->SetQdServerName("NORTH1");
  config->SetQdDomain("SALES");
  config->SetQdDomainController(0);
  config->SetQdBackupDomainController(1);
  TServerIdentityPage page(*tree);
  EXPECT_EQ(Field(page, 8312).Text(), "NORTH1");
  EXPECT_EQ(Field(page, 8314).Text(), "SALES");
  EXPECT_EQ(Field(page, 8312).Limit(), 15);
  EXPECT_TRUE(page.Find<platform::RadioButton>(8309)->IsChecked());
  // The roles exclude each other, so one click has to change two flags: the controller's from 0 to
  // 1 and the backup's from 1 to 0.
  page.Find<platform::RadioButton>(8307)->Click();
  ASSERT_EQ(page.Validate(), 1);
  EXPECT_EQ(config->IsQdDomainController(), 1);
  EXPECT_EQ(config->IsQdBackupDomainController(), 0);
}

TEST_F(ServerIdentityPagesTest, TypingIntoTheIdentityFieldsGivesCapitals) {
  TServerIdentityPage page(*tree);
  page.Show();
  Field(page, 8312).SetText("");
  // Sends keystrokes, which is the way to see the field turn letters into capitals as they arrive.
  // The field is emptied first so that only the typed text is compared.
  platform::UserInput::Type(page, 8312, "north1");
  EXPECT_EQ(Field(page, 8312).Text(), "NORTH1");
}

TEST_F(ServerIdentityPagesTest, OnAnInstalledServerOtherRolesClearAndDisableTheDatabaseBox) {
  // The database box is shown only on an installed server, so the level is applied before the page
  // is built.
  config->qdProduct->ApplyInstalledLevel(LevelRecord('D', 0x45, 0x00, 0x00));
  ASSERT_TRUE(config->qdProduct->IsInstalled());
  config->qdProduct->rtvbInitialize = 1;
  config->SetQdDomainController(1);
  TServerIdentityPage page(*tree);
  auto* box = page.Find<platform::CheckBox>(8317);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_TRUE(box->IsEnabled());
  // The click alone clears and disables the box, before anything is validated.
  page.Find<platform::RadioButton>(8309)->Click();
  EXPECT_FALSE(box->IsChecked());
  EXPECT_FALSE(box->IsEnabled());
  // Validate checks the names before it stores, so they are put into config for the second page to
  // start with. Without them it would return 0 and the flag would not be reached.
  config->SetQdServerName("NORTH1");
  config->SetQdDomain("SALES");
  TServerIdentityPage again(*tree);
  again.Find<platform::RadioButton>(8309)->Click();
  ASSERT_EQ(again.Validate(), 1);
  EXPECT_EQ(config->qdProduct->rtvbInitialize, 0);
}

TEST_F(ServerIdentityPagesTest, WithoutAnInstalledServerTheDatabaseBoxIsHidden) {
  TServerIdentityPage page(*tree);
  EXPECT_FALSE(page.Find<platform::CheckBox>(8317)->IsVisible());
}

TEST_F(ServerIdentityPagesTest, LeavingTheIdentityPageHandsTheServerNameToTheAlertsPage) {
  // An empty stored ID makes the alerts page derive one from the server name: each letter becomes
  // 0 and digits stay. NORTH gives 00000, and SALESX12 gives 00000012.
  config->SetYarbWorkstationId("");
  config->SetQdServerName("NORTH");
  TAlertPage alerts(*tree);
  EXPECT_EQ(Field(alerts, 10005).Text(), "00000");
  TServerIdentityPage page(*tree);
  // The identity page keeps this pointer and uses it in Leave, so the alerts page must live as
  // long. It is declared first and therefore destroyed last.
  page.SetAlertPage(&alerts);
  Field(page, 8312).SetText("SALESX12");
  page.Leave();
  EXPECT_EQ(Field(alerts, 10005).Text(), "00000012");
  // An ID the user types stops following the name.
  alerts.Refresh();
  Field(alerts, 10005).SetText("4711");
  // Leaving the alerts page is where the typed ID takes the place of the derived one. Otherwise
  // the next name, NORTH99, would turn the field into 0000099.
  alerts.Leave();
  Field(page, 8312).SetText("NORTH99");
  page.Leave();
  EXPECT_EQ(Field(alerts, 10005).Text(), "4711");
}

TEST_F(ServerIdentityPagesTest, AStoredWorkstationIdDoesNotFollowTheServerName) {
  config->SetYarbWorkstationId("123");
  TAlertPage alerts(*tree);
  // Calls the derivation directly, without an identity page. A stored ID makes it leave the field
  // as it is.
  alerts.DeriveWorkstationId("NORTH99");
  EXPECT_EQ(Field(alerts, 10005).Text(), "123");
  EXPECT_FALSE(alerts.IsIdDerived());
}

// --- the administrator page --------------------------------------------------------------

struct AdministratorCase {
  const char* name;
  const char* userId;
  const char* password;
  const char* confirmation;
  int message;  // 0: valid
  // Last and with a default, so a case gives it only where the server's name matters to the
  // result.
  const char* serverName = "NORTH1";
};

void PrintTo(const AdministratorCase& c, std::ostream* out) { *out << c.name; }

class AdministratorPageCases : public PageTest, public ::testing::WithParamInterface<AdministratorCase> {};

TEST_P(AdministratorPageCases, TheUserIdAndPasswordAreCheckedInTurn) {
  const AdministratorCase& c = GetParam();
  config->SetQdServerName(c.serverName);
  // Neither value occurs in a case, so finding them again after a refusal proves that nothing was
  // stored.
  config->SetQdAdminUserId("BEFORE");
  config->SetQdAdminPassword("KEPT");
  TAdministratorPage page(*tree);
  Field(page, 8410).SetText(c.userId);
  Field(page, 8411).SetText(c.password);
  Field(page, 8412).SetText(c.confirmation);
  EXPECT_EQ(page.Validate(), c.message == 0 ? 1 : 0);
  if (c.message == 0) {
    // Blanks around the text are dropped before it is stored: "  ADMIN " arrives in config as
    // ADMIN.
    EXPECT_EQ(config->GetQdAdminUserId(), platform::Strip(c.userId));
    EXPECT_EQ(config->GetQdAdminPassword(), platform::Strip(c.password));
    return;
  }
  EXPECT_EQ(config->GetQdAdminUserId(), "BEFORE");
  EXPECT_EQ(config->GetQdAdminPassword(), "KEPT");
  // 515 is about the confirmation, and 512 and 514 are about the password. What remains, 511, 513
  // and 852, is about the user ID.
  const int refused = c.message == 515 ? 8412 : c.message == 512 || c.message == 514 ? 8411 : 8410;
  ExpectTheMessage(page, c.message, "", refused);
}

// The stripped user ID is compared with the server's name first, so 852 wins over any other fault,
// and even an empty ID gets it when the server's name is empty too. Password and confirmation are
// also compared without their outer blanks: " SECRET" agrees with "SECRET  ". ABC is too short and
// ABCD is enough. A colon passes in both fields, while a slash in the ID or a comma in the
// password does not.
INSTANTIATE_TEST_SUITE_P(
    Table, AdministratorPageCases,
    ::testing::Values(AdministratorCase{"Valid", "ADMIN", "SECRET", "SECRET", 0},
                      AdministratorCase{"StrippedOfBlanks", "  ADMIN ", " SECRET", "SECRET  ", 0},
                      AdministratorCase{"AColonIsAllowed", "AD:MIN", "SE:RET", "SE:RET", 0},
                      AdministratorCase{"FourCharactersPass", "ADMIN", "ABCD", "ABCD", 0},
                      AdministratorCase{"TheServersName", "NORTH1", "SECRET", "SECRET", 852},
                      // The server's name is refused before anything else is looked at.
                      AdministratorCase{"TheServersNameBeforeAnEmptyPassword", "NORTH1", "", "", 852},
                      AdministratorCase{"TheServersNameBeforeAShortPassword", "NORTH1", "ABC", "ABC", 852},
                      AdministratorCase{"TheServersNameBeforeAConfirmationThatDiffers", " NORTH1", "SECRET", "OTHER",
                                        852},
                      AdministratorCase{"AnEmptyServerNameBeforeAnEmptyUserId", "  ", "SECRET", "SECRET", 852, ""},
                      AdministratorCase{"TheServersNameBeforeASlashInIt", "AD/MIN", "SECRET", "SECRET", 852, "AD/MIN"},
                      AdministratorCase{"UserIdEmpty", "", "SECRET", "SECRET", 511},
                      AdministratorCase{"UserIdWithASlash", "AD/MIN", "SECRET", "SECRET", 513},
                      AdministratorCase{"PasswordEmpty", "ADMIN", "  ", "", 512},
                      AdministratorCase{"PasswordOfThree", "ADMIN", "ABC", "ABC", 514},
                      AdministratorCase{"PasswordWithAComma", "ADMIN", "SEC,RET", "SEC,RET", 514},
                      AdministratorCase{"ConfirmationDiffers", "ADMIN", "SECRET", "SECRETS", 515}),
    [](const ::testing::TestParamInfo<AdministratorCase>& info) { return std::string(info.param.name); });

TEST_F(ServerIdentityPagesTest, TheAdministratorPageMasksThePasswordAndShowsTheStoredUserId) {
  config->SetQdAdminUserId("BOSS");
  TAdministratorPage page(*tree);
  EXPECT_EQ(Field(page, 8410).Text(), "BOSS");
  EXPECT_EQ(Field(page, 8410).Limit(), 20);
  for (int id : {8411, 8412}) {
    EXPECT_TRUE(Field(page, id).IsMasked()) << id;
    EXPECT_EQ(Field(page, id).Limit(), 15) << id;
    EXPECT_EQ(Field(page, id).Text(), "") << id;
  }
  Field(page, 8411).SetText("SECRET");
  // DisplayText is what reaches the screen, one star for each of the six characters. The text
  // itself is kept in the field, where Validate reads it.
  EXPECT_EQ(Field(page, 8411).DisplayText(), "******");
  EXPECT_EQ(page.Find<platform::Window>(8408)->Text(), LoadResString(516));
}

TEST_F(ServerIdentityPagesTest, TheAdministratorPageShowsTheDefaultUserIdAsSuch) {
  TAdministratorPage page(*tree);
  page.Show();
  // The page is painted onto a screen of characters, because the test is about two texts standing
  // side by side and not about what a single control holds.
  platform::CellScreen screen(80, 24);
  platform::ScreenPainter::PaintWindow(screen, page);
  const std::string text = screen.Text();
  const std::size_t at = text.find(LoadResString(516));
  ASSERT_NE(at, std::string::npos) << text;
  // Start of the screen row that holds the text. On the first row rfind finds no line break and
  // returns npos, and adding 1 wraps that to 0, the start of the screen. The label is then looked
  // for only to the left of the text.
  const std::size_t rowStart = text.rfind('\n', at) + 1;
  EXPECT_NE(text.substr(rowStart, at - rowStart).find("Default user ID"), std::string::npos) << text;
}

// --- the books page ------------------------------------------------------------------------

TEST_F(ServerIdentityPagesTest, TheBooksOfTheChosenProductsArePreselectedAndTheProductFollowsTheList) {
  // The chosen product decides which books the page preselects, so it is selected before the page
  // is built.
  ASSERT_TRUE(config->SelectQd(true));
  TBooksPage page(*tree);
  auto& list = *page.Find<platform::ListBox>(8702);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.ItemText(1), LoadResString(705));
  EXPECT_EQ(list.Selections(), (std::vector<int>{1}));
  EXPECT_TRUE(config->IsBooksSelected());
  // Entry 1 is the book behind this flag. It is set already although nothing was clicked or
  // validated.
  EXPECT_EQ(config->IsBooksKelt(), 1);

  // The button acts on the list and on the books product together, so the product is deselected as
  // soon as no book is left.
  page.Find<platform::PushButton>(8704)->Click();  // none
  EXPECT_TRUE(list.Selections().empty());
  EXPECT_FALSE(config->IsBooksSelected());
  page.Find<platform::PushButton>(8703)->Click();  // all
  EXPECT_EQ(list.Selections(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(config->IsBooksSelected());
  EXPECT_EQ(page.Validate(), 1);
  EXPECT_EQ(config->IsBooksBowk(), 1);
  EXPECT_EQ(config->IsBooksFenwerker(), 1);
  EXPECT_EQ(config->IsBooksPppServer(), 1);
  // Set besides the flags of the single books; it records that a choice was made.
  EXPECT_EQ(config->IsBooksChosen(), 1);
}

TEST_F(ServerIdentityPagesTest, BooksChosenBeforeAreShownAsChosen) {
  // The choice is marked as made, and the page then shows the stored flags: the one set below
  // belongs to the last entry, index 2.
  config->SetBooksChosen(1);
  config->SetBooksPppServer(1);
  TBooksPage page(*tree);
  EXPECT_EQ(page.Find<platform::ListBox>(8702)->Selections(), (std::vector<int>{2}));
}

}  // namespace
