/*
 * Exercises a settings page that takes six address and name texts and three check boxes, and
 * writes them to the product when Validate accepts them. Page() builds the page on first use, so a
 * test sets the product and the adapters first and then touches the page. From there Fill or a
 * click changes the controls, Validate checks them, and the result shows either in the product or
 * in ErrorRecord, which ShowError turns into a message box. Box 9020 chooses DHCP, 9021 dynamic
 * DNS, and 9022 keeps the installed configuration.
 */
#include "ui/tcpip_settings_page.h"
#include "ui/tcpip_address_checks.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "core/texts.h"
#include "platform/buttons.h"
#include "platform/entry_field.h"
#include "platform/test_driver.h"
#include "platform/user_input.h"
#include "products/tcpip_product.h"
#include "tests/ui/page_test_support.h"

namespace {

// Same order as AddressCase::texts, because Fill pairs texts and ids by index. Each label's id is
// one below its field's id.
constexpr std::array<int, 6> kFieldIds{9007, 9009, 9011, 9013, 9015, 9017};
constexpr std::array<int, 6> kLabelIds{9006, 9008, 9010, 9012, 9014, 9016};

class TcpipSettingsPageTest : public PageTest {
 protected:
  TcpipProduct& Product() { return *config->tcpipProduct; }
  // Builds the page late on purpose of order: the page reads its starting state from the product,
  // so values stored before the first call decide how the boxes begin.
  TTcpipSettingsPage& Page() {
    if (!page) page = std::make_unique<TTcpipSettingsPage>(*tree);
    return *page;
  }
  // The page was built on *tree, so it is destroyed before the base fixture cleans up.
  void TearDown() override {
    page.reset();
    PageTest::TearDown();
  }
  // Writes the six fields, and an empty text clears its field. This also reaches fields that are
  // read-only to the user, which the DHCP tests rely on.
  void Fill(const std::array<std::string, 6>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) Page().Find<platform::EntryField>(kFieldIds[i])->SetText(texts[i]);
  }
  // Goes through Page(), so even looking at a box builds the page. The id must belong to a control
  // of this kind, because the result of Find is dereferenced directly.
  platform::CheckBox& Box(int id) { return *Page().Find<platform::CheckBox>(id); }
  platform::EntryField& Field(int id) { return *Page().Find<platform::EntryField>(id); }

  std::unique_ptr<TTcpipSettingsPage> page;
};

// The defaults describe an accepted page with an adapter and no DHCP, so a valid row needs only
// its name and texts. For a refusal, message says what is wrong and title says which field it
// concerns.
struct AddressCase {
  const char* name;
  std::array<std::string, 6> texts;  // address, mask, router, host, domain, name server
  bool dhcp = false;
  bool adapter = true;
  int message = 0;  // 0: the page is valid
  int title = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const AddressCase& c) { return out << c.name; }

// A set that passes each check. A refused row built from it differs in one field, so the refusal
// can only come from that field.
const std::array<std::string, 6> kGood{"192.168.1.10", "255.255.255.0", "192.168.1.1",
                                       "server1",      "example.com",   "192.168.1.2"};

// Works on a copy, so kGood stays intact. The index follows the order of texts: With(1, "   ")
// replaces the mask.
std::array<std::string, 6> With(std::size_t field, const std::string& text) {
  std::array<std::string, 6> texts = kGood;
  texts[field] = text;
  return texts;
}

class TcpipAddressCases : public TcpipSettingsPageTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(TcpipAddressCases, ThePageRefusesWithTheMessageAndTheFieldsTitle) {
  const AddressCase& c = GetParam();
  // Comes before the first use of Page(), so the page never sees the adapters.
  if (!c.adapter) RemoveAdapters();
  // Clicked before Fill, so the texts land in fields that DHCP has already locked and Validate
  // still has to look at them.
  if (c.dhcp) Box(9020).Click();
  Fill(c.texts);
  const int valid = Page().Validate();
  EXPECT_EQ(valid != 0, c.message == 0);
  // The error record is compared only after a refusal; an accepted page promises nothing about it.
  if (c.message != 0) {
    EXPECT_EQ(Page().ErrorRecord().messageId, c.message);
    EXPECT_EQ(Page().ErrorRecord().titleId, c.title);
  }
}

// A letter in an address gives 501; a wrong number of parts, an empty part, four digits or a value
// above 255 gives 500. An empty field passes, but one holding only blanks does not. The adapter
// check comes last: with no adapter, "a.b.c.d" still reports 501, and only good addresses get as
// far as 507.
INSTANTIATE_TEST_SUITE_P(
    Fields, TcpipAddressCases,
    ::testing::Values(
        AddressCase{"EverySettingGiven", kGood},
        AddressCase{"EverythingEmpty", {"", "", "", "", "", ""}},
        AddressCase{"AnAddressWithAnEmptyMask", {"10.0.0.1", "", "", "", "", ""}},
        AddressCase{"AHostNameWithABlank", With(3, "my server")},
        AddressCase{"AnAddressOfThreeParts", With(0, "192.168.1"), false, true, 500, 502},
        AddressCase{"AnAddressPartOfFourDigits", With(0, "1921.168.1.10"), false, true, 500, 502},
        AddressCase{"AMaskWithALetter", With(1, "255.255.x.0"), false, true, 501, 503},
        AddressCase{"AMaskOfBlanksOnly", With(1, "   "), false, true, 500, 503},
        AddressCase{"ARouterOfFiveParts", With(2, "192.168.1.1.1"), false, true, 500, 504},
        AddressCase{"AnAddressPartAbove255", With(0, "10.1.1.300"), false, true, 500, 502},
        AddressCase{"ANameServerPartAbove255", With(5, "256.1.1.1"), false, true, 500, 508},
        AddressCase{"ABlankAddressWithAMask", With(0, " "), false, true, 500, 502},
        AddressCase{"ANameServerWithAHole", With(5, "192..1.2"), false, true, 500, 508},
        AddressCase{"AHostNameWithASlash", With(3, "my/server"), false, true, 520, 519},
        AddressCase{"ADomainNameWithAStar", With(4, "*.example.com"), false, true, 522, 521},
        AddressCase{"NoNetworkAdapterAfterTheAddressChecks", kGood, false, false, 507, 32270},
        AddressCase{"AnAddressCheckedBeforeTheAdapters", With(0, "a.b.c.d"), false, false, 501, 502},
        AddressCase{"DhcpStillRefusesAMalformedAddressLeftInAField", With(0, "10.1"), true, true, 500, 502}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

TEST(NameCharacters, EveryRefusedCharacterIsRefusedInHostAndDomainNamesAndOthersPass) {
  // The character stands at the end of the host name and at the start of the domain name, so a
  // check that skips either end would be noticed. Blank and colon are not in this list and pass
  // below.
  for (char c : std::string("\"/\\[];|<>+=,?*")) {
    int message = 0;
    EXPECT_FALSE(CheckHostNameChars(std::string("ab") + c, message)) << c;
    EXPECT_EQ(message, 520);
    EXPECT_FALSE(CheckDomainNameChars(std::string(1, c) + "ab", message)) << c;
    EXPECT_EQ(message, 522);
  }
  int message = 0;
  EXPECT_TRUE(CheckHostNameChars("host-1 a:b_c.d", message));
  EXPECT_TRUE(CheckDomainNameChars("dept.example.com", message));
  // Still 0, so an accepted name leaves the caller's message alone.
  EXPECT_EQ(message, 0);
}

TEST_F(TcpipSettingsPageTest, AValidStaticAddressIsStoredAsTyped) {
  // Starts at 1 so that the 0 expected at the end proves Validate wrote the flag.
  Product().migrate = 1;
  // Leading zeros and mixed case show that nothing is normalised on the way to the product; empty
  // fields are stored as empty.
  Fill({"010.001.1.10", "255.255.255.0", "", "Srv1", "Example.Com", ""});
  ASSERT_EQ(Page().Validate(), 1);
  EXPECT_EQ(Product().ipAddress, "010.001.1.10");
  EXPECT_EQ(Product().subnetMask, "255.255.255.0");
  EXPECT_EQ(Product().router, "");
  EXPECT_EQ(Product().hostName, "Srv1");
  EXPECT_EQ(Product().domainName, "Example.Com");
  EXPECT_EQ(Product().nameServer, "");
  EXPECT_EQ(Product().dhcp, 0);
  EXPECT_EQ(Product().migrate, 0);
}

TEST_F(TcpipSettingsPageTest, ARefusedPageStoresNothing) {
  Product().ipAddress = "10.0.0.1";
  // The addresses here are good and only the host name fails. The old address must survive, so
  // storing may begin only after the last check has passed.
  Fill(With(3, "bad|name"));
  ASSERT_EQ(Page().Validate(), 0);
  EXPECT_EQ(Product().ipAddress, "10.0.0.1");
  EXPECT_EQ(Product().hostName, "");
}

TEST_F(TcpipSettingsPageTest, DhcpLocksTheAddressFieldsAndStoresOnlyItsFlags) {
  Product().ipAddress = "10.0.0.1";
  Page();
  // Dynamic DNS depends on DHCP: its box stays disabled until 9020 is checked.
  EXPECT_FALSE(Box(9021).IsEnabled());
  platform::UserInput::Check(Page(), 9020, true);
  for (int id : kFieldIds) EXPECT_TRUE(Field(id).IsReadOnly()) << id;
  for (int id : kLabelIds) EXPECT_FALSE(Page().Descendant(id)->IsEnabled()) << id;
  platform::UserInput::Check(Page(), 9021, true);
  ASSERT_EQ(Page().Validate(), 1);
  EXPECT_EQ(Product().dhcp, 1);
  EXPECT_EQ(Product().ddns, 1);
  // With DHCP on, only the two flags are written and the stored address is left as it was.
  EXPECT_EQ(Product().ipAddress, "10.0.0.1");

  // Switching DHCP off also clears 9021, so a dynamic DNS choice cannot outlive the DHCP choice it
  // depends on.
  platform::UserInput::Check(Page(), 9020, false);
  EXPECT_FALSE(Box(9021).IsChecked());
  EXPECT_FALSE(Box(9021).IsEnabled());
  for (int id : kFieldIds) EXPECT_FALSE(Field(id).IsReadOnly()) << id;
  for (int id : kLabelIds) EXPECT_TRUE(Page().Descendant(id)->IsEnabled()) << id;
}

TEST_F(TcpipSettingsPageTest, AStoredDhcpChoiceStartsTheBoxesAsAClickWould) {
  // Both flags are set before Box() builds the page, which must then apply the same locking as a
  // click on 9020.
  Product().dhcp = 1;
  Product().ddns = 1;
  EXPECT_TRUE(Box(9020).IsChecked());
  EXPECT_TRUE(Box(9021).IsChecked());
  EXPECT_TRUE(Box(9021).IsEnabled());
  EXPECT_TRUE(Field(9007).IsReadOnly());
}

TEST_F(TcpipSettingsPageTest, ADhcpServerTakesNoAddressFromDhcp) {
  // The server role outranks the stored dhcp flag: the box starts unchecked and disabled, and the
  // address fields stay open for typing.
  Product().dhcpDdnsServer = 1;
  Product().dhcp = 1;
  EXPECT_FALSE(Box(9020).IsChecked());
  EXPECT_FALSE(Box(9020).IsEnabled());
  EXPECT_FALSE(Box(9021).IsChecked());
  EXPECT_FALSE(Box(9021).IsEnabled());
  EXPECT_FALSE(Field(9007).IsReadOnly());
}

TEST_F(TcpipSettingsPageTest, OnlyAnInstalledTcpipCanBeKeptAndKeepingItSkipsEveryCheck) {
  EXPECT_FALSE(Box(9022).IsEnabled());
  // The first look at 9022 built a page for a product with nothing installed. Dropping it lets the
  // next Box() call build one that sees the installed level.
  page.reset();
  Product().ApplyInstalledLevel(LevelRecord('D', 0x45, 0x00, 0x00));
  Product().dhcp = 1;
  EXPECT_TRUE(Box(9022).IsEnabled());
  EXPECT_FALSE(Box(9022).IsChecked());
  platform::UserInput::Check(Page(), 9022, true);
  EXPECT_FALSE(Box(9020).IsEnabled());
  EXPECT_FALSE(Box(9021).IsEnabled());
  EXPECT_TRUE(Field(9007).IsReadOnly());
  // The text would be refused if it were checked. Validate returns 1 and the address stays empty,
  // so keeping the installation skips both the checks and the storing of fields.
  Fill(With(0, "not an address"));
  ASSERT_EQ(Page().Validate(), 1);
  EXPECT_EQ(Product().migrate, 1);
  EXPECT_EQ(Product().ipAddress, "");

  platform::UserInput::Check(Page(), 9022, false);
  EXPECT_TRUE(Box(9020).IsEnabled());
  EXPECT_FALSE(Box(9021).IsEnabled()) << "clearing the choice does not give dynamic DNS back";
}

TEST_F(TcpipSettingsPageTest, TheRefusalIsTitledByTheFailingField) {
  // Three parts instead of four, in field 1, so the title comes from the mask.
  Fill(With(1, "255.255.0"));
  ASSERT_EQ(Page().Validate(), 0);
  platform::TestDriver driver;
  // The answer is queued first because ShowError opens the message box that uses it.
  driver.Answer(platform::kAnswerOk);
  Page().ShowError();
  ASSERT_EQ(platform::Windows().MessageBoxes().size(), 1u);
  const platform::MessageBoxRecord& box = platform::Windows().MessageBoxes()[0];
  EXPECT_EQ(box.title, "Subnet Mask");
  EXPECT_NE(box.text.find("four numbers"), std::string::npos) << box.text;
  EXPECT_EQ(box.ownerId, 9000);
}

// Without an adapter no field is at fault: the focus stays where it was.
TEST_F(TcpipSettingsPageTest, TheRefusalForWantOfAnAdapterLeavesTheFocus) {
  RemoveAdapters();
  Fill(kGood);
  ASSERT_EQ(Page().Validate(), 0);
  Page().Show();
  // The host name field, not the first on the page, so a jump of the focus to the first field
  // would show.
  Field(9013).SetFocus();
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerOk);
  Page().ShowError();
  EXPECT_EQ(platform::Windows().MessageBoxes().at(0).text, LoadResString(507));
  EXPECT_EQ(platform::Windows().Focus(), &Field(9013));
}

TEST_F(TcpipSettingsPageTest, LeavingWithoutAnyAddressRemindsEveryTime) {
  platform::TestDriver driver;
  // One answer for each of the two reminders expected; the later Leave calls should open no box.
  driver.Answer(platform::kAnswerOk).Answer(platform::kAnswerOk);
  Page().Leave();
  Page().Leave();
  ASSERT_EQ(MessageTexts().size(), 2u);
  EXPECT_EQ(MessageTexts()[0],
            "\nThis server gets no TCP/IP address now. TCP/IP will not work until an address is set up after the "
            "installation.\n");
  EXPECT_EQ(platform::Windows().MessageBoxes()[0].ownerId, 8200);

  // A host name alone is enough to silence the reminder. Then the fields are emptied again so that
  // DHCP alone has to do it, and the count stays at two.
  Fill({"", "", "", "host", "", ""});
  Page().Leave();
  Fill({"", "", "", "", "", ""});
  Box(9020).Click();
  Page().Leave();
  EXPECT_EQ(MessageTexts().size(), 2u) << "a typed setting or DHCP needs no reminder";
}

TEST_F(TcpipSettingsPageTest, GivingUpTheInstalledConfigurationHandsTheFieldsBackToTheDhcpBox) {
  Product().ApplyInstalledLevel(LevelRecord('D', 0x45, 0x00, 0x00));
  Product().dhcp = 1;
  platform::UserInput::Check(Page(), 9022, true);
  // Releasing 9022 does not simply unlock the fields. DHCP is still checked, so they stay
  // read-only until 9020 is cleared as well.
  platform::UserInput::Check(Page(), 9022, false);
  EXPECT_TRUE(Box(9020).IsChecked());
  EXPECT_TRUE(Field(9007).IsReadOnly()) << "DHCP still gives the address, so nothing typed would be written";
  platform::UserInput::Check(Page(), 9020, false);
  EXPECT_FALSE(Field(9007).IsReadOnly());
}

TEST_F(TcpipSettingsPageTest, ADhcpServerNeverGetsTheDhcpBoxBack) {
  Product().ApplyInstalledLevel(LevelRecord('D', 0x45, 0x00, 0x00));
  Product().dhcpDdnsServer = 1;
  platform::UserInput::Check(Page(), 9022, true);
  // For an ordinary product this step enables 9020 again. The server role must still block it
  // here, while the address fields do open.
  platform::UserInput::Check(Page(), 9022, false);
  EXPECT_FALSE(Box(9020).IsEnabled());
  EXPECT_FALSE(Field(9007).IsReadOnly());
}

}  // namespace
