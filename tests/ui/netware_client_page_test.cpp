/*
 * Drives the NetWare client page on the run's configuration and checks both what its controls do
 * and what reaches the product and its section. Text gets in by two ways: SetText gives a field
 * its whole text at once, while UserInput::Type enters it as keystrokes, some of which the field
 * refuses with a beep. Validate then accepts the names or settles which message applies, and
 * ShowError, called after it, shows that message and moves the focus. The product outlives the
 * page, so a second page starts from what the first one stored.
 */
#include "ui/netware_client_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/buttons.h"
#include "platform/entry_field.h"
#include "platform/test_driver.h"
#include "platform/user_input.h"
#include "platform/window_system.h"
#include "products/nw_product.h"
#include "tests/ui/page_test_support.h"

namespace {

class NetWareClientPageTest : public PageTest {
 protected:
  // This is the same object the page works on, so a test can set values before the page is built
  // and read them back afterwards.
  NwProduct& Product() { return *config->nwProduct; }
  static platform::EntryField& Field(TNetWareClientPage& page, int id) { return *page.Find<platform::EntryField>(id); }
};

struct NameCase {
  const char* name;
  std::string server;
  std::string context;
  int message;  // 0: valid
  int refused;  // the field that has the focus after the message
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }

class NetWareNameCases : public NetWareClientPageTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NetWareNameCases, NamesOfOneOrTwoCharactersAreRefused) {
  const NameCase& c = GetParam();
  TNetWareClientPage page(*tree);
  Field(page, 11609).SetText(c.server);
  Field(page, 11620).SetText(c.context);
  EXPECT_EQ(page.Validate() != 0, c.message == 0);
  // A valid case has no message, so there is nothing to show and no focus to compare.
  if (c.message == 0) return;
  EXPECT_EQ(page.ErrorId(), c.message);
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerOk);
  page.Show();
  // The page is shown and focused before the message, because the last check looks at the field
  // that holds the focus once the box is answered.
  page.SetFocus();
  page.ShowError();
  EXPECT_EQ(platform::Windows().Focus(), page.Descendant(c.refused));
}

// An empty name is valid; otherwise a name needs three characters, and blanks around it do not
// count: "  N  " is five characters long but is refused as one. When both names are too short, the
// server's message 11622 comes before the context's 11623.
INSTANTIATE_TEST_SUITE_P(Names, NetWareNameCases,
                         ::testing::Values(NameCase{"BothEmpty", "", "", 0, 0},
                                           NameCase{"ThreeCharacters", "NW1", "O=ACME", 0, 0},
                                           NameCase{"OneCharacterAmidBlanks", "  N  ", "", 11622, 11609},
                                           NameCase{"TwoCharacters", "NW", "", 11622, 11609},
                                           NameCase{"AShortContext", "NW1", "OU", 11623, 11620},
                                           NameCase{"TheServerIsToldFirst", "N", "O", 11622, 11609}),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(NetWareClientPageTest, TheFieldsStoreWhatIsTypedAndRefuseTheCharactersNetWareDoesNot) {
  TNetWareClientPage page(*tree);
  platform::UserInput::Type(page, 11609, "Nw Srv,1");
  platform::UserInput::Type(page, 11620, "OU=Sales Dept.O=Acme");
  EXPECT_EQ(Product().preferredServer, "NwSrv1");
  EXPECT_EQ(Product().context, "OUSales Dept.OAcme");
  // One beep for each refused character: the blank and the comma of the server name and the two
  // equal signs of the context make four. The blank in "Sales Dept." is accepted, so the two
  // fields do not share one rule.
  EXPECT_EQ(platform::Windows().Beeps().size(), 4u);
  EXPECT_EQ(Field(page, 11609).Limit(), 47);
  EXPECT_EQ(Field(page, 11620).Limit(), 254);
}

TEST_F(NetWareClientPageTest, NetWare3HasNoContextAndStoresItEmpty) {
  Product().context = "O=ACME";
  TNetWareClientPage page(*tree);
  EXPECT_TRUE(page.Find<platform::RadioButton>(11619)->IsChecked());
  EXPECT_TRUE(Field(page, 11620).IsEnabled());
  // Choosing version 3 only disables the context field and its label here. The stored text is
  // emptied by the time Validate has returned, which is why the context is checked after that
  // call.
  platform::UserInput::Check(page, 11618, true);
  EXPECT_EQ(Product().version4, 0);
  EXPECT_FALSE(Field(page, 11620).IsEnabled());
  EXPECT_FALSE(page.Descendant(11604)->IsEnabled());
  ASSERT_EQ(page.Validate(), 1);
  EXPECT_EQ(Product().context, "");
}

TEST_F(NetWareClientPageTest, TheRefusalIsTitled) {
  TNetWareClientPage page(*tree);
  Field(page, 11609).SetText("AB");
  ASSERT_EQ(page.Validate(), 0);
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerOk);
  page.ShowError();
  ASSERT_EQ(MessageTitles().size(), 1u);
  EXPECT_EQ(MessageTitles()[0], "Configuration Settings");
  EXPECT_NE(MessageTexts()[0].find("preferred server"), std::string::npos);
}

TEST_F(NetWareClientPageTest, WhatIsTypedReachesTheClientsSection) {
  {
    // The inner block ends the page's life before the section is built, so the section shows what
    // the product keeps by itself.
    TNetWareClientPage page(*tree);
    platform::UserInput::Type(page, 11609, "NWSRV1");
    platform::UserInput::Type(page, 11620, "Sales Dept.Acme");
    ASSERT_EQ(page.Validate(), 1);
  }
  EXPECT_NE(SectionOf(Product()).find("\nNW_PrefSrv=NWSRV1\nNW_Version=4\nNW_Context=\"Sales Dept.Acme\""),
            std::string::npos)
      << SectionOf(Product());
  {
    TNetWareClientPage page(*tree);
    // The server name is not typed again: the new page takes NWSRV1 from the product and must
    // leave it there. The version alone changes, and with 3 the NW_Context line is left out
    // altogether instead of being written empty.
    platform::UserInput::Check(page, 11618, true);
    ASSERT_EQ(page.Validate(), 1);
  }
  const std::string section = SectionOf(Product());
  EXPECT_NE(section.find("\nNW_PrefSrv=NWSRV1\nNW_Version=3"), std::string::npos) << section;
  EXPECT_EQ(section.find("NW_Context"), std::string::npos) << section;
}

}  // namespace
