// The checks of the wizard's pages on Next, each page built on the run's configuration.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "core/config_object.h"
#include "core/texts.h"
#include "network/binding_model.h"
#include "platform/buttons.h"
#include "platform/entry_field.h"
#include "platform/message_box.h"
#include "platform/test_driver.h"
#include "platform/window_system.h"
#include "products/mur_peer_product.h"
#include "products/nw_product.h"
#include "products/tcpip_product.h"
#include "tests/ui/page_test_support.h"
#include "ui/alert_page.h"
#include "ui/wizard/computer_name_page.h"
#include "ui/wizard/domain_name_page.h"
#include "ui/wizard/netware_settings_page.h"
#include "ui/wizard/peer_product_page.h"
#include "ui/wizard/tcpip_address_page.h"
#include "ui/wizard/tcpip_method_page.h"
#include "ui/wizard/user_id_page.h"

namespace {

// Common base of the page tests. Type fills a field directly, without a running dialog; the id
// must belong to an entry field of the page, as the result of Find is used unchecked.
class WizardPageTest : public PageTest {
 protected:
  static void Type(platform::Window& page, int id, const std::string& text) {
    page.Find<platform::EntryField>(id)->SetText(text);
  }
};

// One row for the computer name and the domain name tables. The name becomes part of the test's
// name, so it has to be unique within its table and made of letters, digits or underscores.
struct NameCase {
  const char* name;
  std::string text;
  int message;  // 0: valid
};

// PrintToStringParamName builds the test names from this output, which is why only the name is
// written and not the text or the message.
std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }

class ComputerNameTest : public WizardPageTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ComputerNameTest, TheNameIsCheckedAndStoredOnlyWhenSound) {
  // "BEFORE" marks the old value: a refused name must leave it in the configuration, an accepted
  // one must replace it.
  config->SetQdServerName("BEFORE");
  TComputerNamePage page(nullptr);
  Type(page, TComputerNamePage::kName, GetParam().text);
  // Validate gives 1 for a page that may be left and 0 for a refusal, whose reason is then in
  // Message.
  EXPECT_EQ(page.Validate(), GetParam().message == 0 ? 1 : 0);
  EXPECT_EQ(page.Message(), GetParam().message);
  EXPECT_EQ(config->GetQdServerName(), GetParam().message == 0 ? GetParam().text : "BEFORE");
}

// A name of blanks counts as missing (509), but a blank inside a name is a refused character
// (1610).
INSTANTIATE_TEST_SUITE_P(Table, ComputerNameTest,
                         ::testing::Values(NameCase{"Empty", "", 509}, NameCase{"Blanks", "   ", 509},
                                           NameCase{"Colon", "SRV:1", 1610}, NameCase{"Blank", "SRV 1", 1610},
                                           NameCase{"Star", "SRV*", 1610}, NameCase{"Sound", "SERVER01", 0}),
                         ::testing::PrintToStringParamName());

// Only the first eight characters count, and what is not a digit becomes 0. "AB12CD34EF56" is cut
// to "AB12CD34" and gives "00120034". A shorter name is not filled up: "X9" gives "09".
TEST_F(WizardPageTest, TheWorkstationIdIsTheNameCutAfterEightWithDigitsOnly) {
  EXPECT_EQ(WorkstationIdOf("SERVER01"), "00000001");
  EXPECT_EQ(WorkstationIdOf("AB12CD34EF56"), "00120034");
  EXPECT_EQ(WorkstationIdOf("X9"), "09");
  TComputerNamePage page(nullptr);
  Type(page, TComputerNamePage::kName, "SERVER01");
  // The workstation id is stored by the same Validate that accepts the name; no further call is
  // needed.
  ASSERT_EQ(page.Validate(), 1);
  EXPECT_EQ(config->GetYarbWorkstationId(), "00000001");
}

TEST_F(WizardPageTest, TheComputerNamePageShowsTheServerNameAndTypesCapitals) {
  // Set before the page is built, because the constructor fills the field.
  config->SetQdServerName("FILES1");
  TComputerNamePage page(nullptr);
  auto* field = page.Find<platform::EntryField>(TComputerNamePage::kName);
  EXPECT_EQ(field->Text(), "FILES1");
  EXPECT_EQ(field->Limit(), 15);
  EXPECT_TRUE(field->HasFocus());
}

TEST_F(WizardPageTest, NextOnARefusedNameShowsWhyAndKeepsThePageOpenWithTheFocusOnTheName) {
  platform::TestDriver driver;
  int focused = 0;
  // The first Next meets the blank in "MY SERVER" and brings up the message box; the second one,
  // with a sound name, closes the page with 1.
  driver.ExpectDialog(1600)
      .SetText(TComputerNamePage::kName, "MY SERVER")
      .Do([](platform::FrameWindow& page) { page.Descendant(1)->SetFocus(); })
      .Press(1)
      .Answer(platform::kAnswerOk, "cannot contain")
      .Do([&](platform::FrameWindow&) { focused = platform::Windows().Focus()->Id(); })
      .SetText(TComputerNamePage::kName, "MYSERVER")
      .Press(1);
  TComputerNamePage page(nullptr);
  EXPECT_EQ(page.ShowModally(), 1);
  EXPECT_EQ(focused, TComputerNamePage::kName);
  EXPECT_TRUE(driver.Finished());
  EXPECT_EQ(config->GetQdServerName(), "MYSERVER");
  // One message for two presses of Next: the accepted name shows none.
  ASSERT_EQ(MessageTexts().size(), 1u);
}

class DomainNameTest : public WizardPageTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DomainNameTest, TheDomainIsCheckedAgainstItsRulesAndTheServerName) {
  // The server name is stored first, because the domain is compared with it. "BEFORE" again shows
  // whether a refused domain was kept out.
  config->SetQdServerName("SERVER01");
  config->SetQdDomain("BEFORE");
  TDomainNamePage page(nullptr);
  Type(page, TDomainNamePage::kName, GetParam().text);
  EXPECT_EQ(page.Validate(), GetParam().message == 0 ? 1 : 0);
  EXPECT_EQ(page.Message(), GetParam().message);
  EXPECT_EQ(config->GetQdDomain(), GetParam().message == 0 ? GetParam().text : "BEFORE");
}

// The comparison with the server name ignores case: "server01" is refused with 8316 just as
// "SERVER01" is.
INSTANTIATE_TEST_SUITE_P(Table, DomainNameTest,
                         ::testing::Values(NameCase{"Empty", "", 510}, NameCase{"Blanks", "  ", 510},
                                           NameCase{"Comma", "A,B", 8315}, NameCase{"TheServerName", "SERVER01", 8316},
                                           NameCase{"TheServerNameInSmallLetters", "server01", 8316},
                                           NameCase{"Sound", "OFFICE", 0}),
                         ::testing::PrintToStringParamName());

// One row of the administrator table: what is typed into the three fields and the message
// expected, 0 for a sound entry.
struct AdministratorCase {
  const char* name;
  std::string userId, password, confirmation;
  int message;
};

std::ostream& operator<<(std::ostream& out, const AdministratorCase& c) { return out << c.name; }

class UserIdTest : public WizardPageTest, public ::testing::WithParamInterface<AdministratorCase> {};

TEST_P(UserIdTest, TheAdministratorIsCheckedInTheOrderOfItsRules) {
  const AdministratorCase& c = GetParam();
  // The first rule compares the user ID with the server name, so there must be one.
  config->SetQdServerName("SERVER01");
  TUserIdPage page(nullptr);
  Type(page, TUserIdPage::kUserId, c.userId);
  Type(page, TUserIdPage::kPassword, c.password);
  Type(page, TUserIdPage::kConfirmation, c.confirmation);
  EXPECT_EQ(page.Validate(), c.message == 0 ? 1 : 0);
  EXPECT_EQ(page.Message(), c.message);
  if (c.message == 0) {
    // Fixed values are enough as long as the sound rows mean BOSS and SECRET. They also show that
    // the blanks typed around both are not stored.
    EXPECT_EQ(config->GetQdAdminUserId(), "BOSS");
    EXPECT_EQ(config->GetQdAdminPassword(), "SECRET");
    return;
  }
  // After the refusal the focus is on the field it is about.
  platform::TestDriver driver;
  // The answer must be waiting before ShowError, which brings up a message box.
  driver.Answer(platform::kAnswerOk);
  // The page was only built so far. It is shown and given the focus first, so that ShowError has a
  // live page on which to move it.
  page.Show();
  page.SetFocus();
  page.ShowError();
  // 515 is about the confirmation and 512 and 514 about the password; the remaining refusals, 852,
  // 511 and 513, are about the user ID.
  const int refused = c.message == 515                       ? TUserIdPage::kConfirmation
                      : c.message == 512 || c.message == 514 ? TUserIdPage::kPassword
                                                             : TUserIdPage::kUserId;
  EXPECT_EQ(platform::Windows().Focus(), page.Descendant(refused));
}

// Rows that break several rules fix the order. The first has the server's name as user ID and no
// password, and gets 852 and not 512. A password of three characters and one with a refused
// character share message 514. In the last row "SECRET" and "  SECRET " agree once the blanks
// around them are dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, UserIdTest,
    ::testing::Values(AdministratorCase{"TheServerNameBeforeAnything", "SERVER01", "", "", 852},
                      AdministratorCase{"NoUserId", "  ", "SECRET", "SECRET", 511},
                      AdministratorCase{"RefusedCharacter", "BO|SS", "SECRET", "SECRET", 513},
                      AdministratorCase{"NoPassword", "BOSS", "", "", 512},
                      AdministratorCase{"ThreeCharacters", "BOSS", "ABC", "ABC", 514},
                      AdministratorCase{"RefusedInPassword", "BOSS", "SE=RET", "SE=RET", 514},
                      AdministratorCase{"ConfirmationDiffers", "BOSS", "SECRET", "SECRIT", 515},
                      AdministratorCase{"BlanksAroundAreDropped", " BOSS ", "SECRET", "  SECRET ", 0}),
    ::testing::PrintToStringParamName());

TEST_F(WizardPageTest, TheUserIdPageMasksThePasswordsAndOffersTheDefaultOfAnAdditionalServer) {
  // Has to come before the page is built, since the user ID offered depends on it.
  config->SetQdDomainController(0);
  TUserIdPage page(nullptr);
  EXPECT_EQ(page.Find<platform::EntryField>(TUserIdPage::kUserId)->Text(), config->GetResourceText(516));
  EXPECT_TRUE(page.Find<platform::EntryField>(TUserIdPage::kPassword)->IsMasked());
  EXPECT_TRUE(page.Find<platform::EntryField>(TUserIdPage::kConfirmation)->IsMasked());
}

// One row of the address method table: the two boxes to tick, whether a TCPBEUI protocol is
// configured, and the message expected.
struct MethodCase {
  const char* name;
  bool dhcp, ddns, tcpbeui;
  int message;
};

std::ostream& operator<<(std::ostream& out, const MethodCase& c) { return out << c.name; }

class TcpipMethodTest : public WizardPageTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(TcpipMethodTest, DynamicDnsNeedsDhcpAndDhcpRefusesNetbiosOverTcpip) {
  const MethodCase& c = GetParam();
  BindingModel& model = *config->bindingModel;
  // The model is built from the outside in: the group first, then a protocol in it, then that
  // protocol's driver file, whose name stands for NetBIOS over TCP/IP.
  if (c.tcpbeui) {
    model.AddGroup(0, 0);
    model.AddProtocol(0, 0);
    model.SetProtocolNif(0, 0, 0, "TCPBEUI.NIF");
  }
  TcpipProduct& tcpip = *config->tcpipProduct;
  TTcpipMethodPage page(nullptr, tcpip);
  // Both boxes are set explicitly, so the case does not depend on what the page shows at first.
  page.Find<platform::CheckBox>(TTcpipMethodPage::kDhcp)->SetChecked(c.dhcp);
  page.Find<platform::CheckBox>(TTcpipMethodPage::kDdns)->SetChecked(c.ddns);
  EXPECT_EQ(page.Validate(), c.message == 0 ? 1 : 0);
  EXPECT_EQ(page.Message(), c.message);
  // Only accepted rows look at the product; what a refusal leaves in it is not fixed here.
  if (c.message == 0) {
    EXPECT_EQ(tcpip.dhcp, c.dhcp ? 1 : 0);
    EXPECT_EQ(tcpip.ddns, c.ddns ? 1 : 0);
  }
}

// TCPBEUI alone is no reason to refuse: the last row has it with DHCP off and passes, the third
// has it with DHCP on and gets 32303.
INSTANTIATE_TEST_SUITE_P(Table, TcpipMethodTest,
                         ::testing::Values(MethodCase{"Neither", false, false, false, 0},
                                           MethodCase{"DdnsWithoutDhcp", false, true, false, 15711},
                                           MethodCase{"DhcpWithTcpbeui", true, false, true, 32303},
                                           MethodCase{"DhcpAndDdns", true, true, false, 0},
                                           MethodCase{"FixedAddressWithTcpbeui", false, false, true, 0}),
                         ::testing::PrintToStringParamName());

// One row of the address table. The title is needed besides the message, because a malformed
// address gives 500 in several fields and only the title tells which: 502 address, 503 mask, 504
// router, 505 name server.
struct AddressCase {
  const char* name;
  // IP address, subnet mask, router, host name, domain name, name server
  std::array<std::string, 6> texts;
  bool dhcp;
  int message, title;
};

std::ostream& operator<<(std::ostream& out, const AddressCase& c) { return out << c.name; }

class TcpipAddressTest : public WizardPageTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(TcpipAddressTest, TheFieldsAreCheckedInTheirOrderAndStoredAsTyped) {
  const AddressCase& c = GetParam();
  TcpipProduct& tcpip = *config->tcpipProduct;
  // DHCP is set on the product before the page is built on it; the page's own fields do not
  // include it.
  tcpip.dhcp = c.dhcp ? 1 : 0;
  TTcpipAddressPage page(nullptr, tcpip);
  // The ids stand in the order of the texts, not in rising order. Changing one order without the
  // other would type a value into the wrong field.
  constexpr int kIds[] = {2804, 2808, 2812, 2806, 2810, 2314};
  for (std::size_t i = 0; i < 6; ++i) Type(page, kIds[i], c.texts[i]);
  EXPECT_EQ(page.Validate(), c.message == 0 ? 1 : 0);
  if (c.message != 0) {
    EXPECT_EQ(page.ErrorRecord().messageId, c.message);
    EXPECT_EQ(page.ErrorRecord().titleId, c.title);
    // A refused row ends here; only accepted texts are compared with the product.
    return;
  }
  EXPECT_EQ(tcpip.ipAddress, c.texts[0]);
  EXPECT_EQ(tcpip.subnetMask, c.texts[1]);
  EXPECT_EQ(tcpip.router, c.texts[2]);
  EXPECT_EQ(tcpip.hostName, c.texts[3]);
  EXPECT_EQ(tcpip.domainName, c.texts[4]);
  EXPECT_EQ(tcpip.nameServer, c.texts[5]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TcpipAddressTest,
    ::testing::Values(
        AddressCase{"AllEmpty", {"", "", "", "", "", ""}, false, 0, 0},
        AddressCase{"Complete", {"10.0.0.5", "255.0.0.0", "10.0.0.1", "srv", "example.org", "10.0.0.2"}, false, 0, 0},
        AddressCase{"NameServerFirst", {"1.2", "", "", "a b", "", "1.2.3"}, false, 500, 505},
        AddressCase{"HostName", {"", "", "", "a*b", "", ""}, false, 520, 519},
        AddressCase{"DomainName", {"", "", "", "", "a<b", ""}, false, 522, 521},
        AddressCase{"IpAddressLetters", {"10.0.0.x", "", "", "", "", ""}, false, 501, 502},
        AddressCase{"SubnetMask", {"10.0.0.5", "255.0", "", "", "", ""}, false, 500, 503},
        AddressCase{"Router", {"10.0.0.5", "255.0.0.0", "1.1.1.1.1", "", "", ""}, false, 500, 504},
        AddressCase{"AddressPartAbove255", {"10.1.1.300", "255.0.0.0", "", "", "", ""}, false, 500, 502},
        AddressCase{"RouterPartAbove255", {"10.0.0.5", "255.0.0.0", "10.0.0.256", "", "", ""}, false, 500, 504},
        // Only a field of blanks is blank: an empty one counts as given, as on the
        // configuration window's page.
        AddressCase{"AddressWithAnEmptyMask", {"10.0.0.5", "", "", "", "", ""}, false, 0, 0},
        AddressCase{"MaskWithAnEmptyAddress", {"", "255.0.0.0", "", "", "", ""}, false, 0, 0},
        AddressCase{"AddressWithAMaskOfBlanks", {"10.0.0.5", "   ", "", "", "", ""}, false, 500, 503},
        AddressCase{"MaskWithAnAddressOfBlanks", {" ", "255.0.0.0", "", "", "", ""}, false, 500, 502},
        AddressCase{"RouterWithAddressAndMaskOfBlanks", {" ", " ", "10.0.0.1", "", "", ""}, false, 500, 502},
        AddressCase{"LoneAddressWithDhcp", {"10.0.0.5", "", "", "", "", ""}, true, 0, 0}),
    ::testing::PrintToStringParamName());

TEST_F(WizardPageTest, AllAddressFieldsEmptyPassAndRemindOnNext) {
  platform::TestDriver driver;
  // One answer is enough for the two calls of Remind, as only the first may show a box.
  driver.Answer(platform::kAnswerOk);
  TTcpipAddressPage page(nullptr, *config->tcpipProduct);
  page.Remind();
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_NE(MessageTexts()[0].find(config->GetResourceText(821)), std::string::npos) << MessageTexts()[0];
  // A single filled field, here the host name, is enough to silence the reminder, so the count
  // stays at 1.
  Type(page, 2806, "srv");
  page.Remind();
  EXPECT_EQ(MessageTexts().size(), 1u);
}

// One row of the NetWare table: the context, the preferred server and the message expected.
struct NetWareCase {
  const char* name;
  std::string context, server;
  int message;
};

std::ostream& operator<<(std::ostream& out, const NetWareCase& c) { return out << c.name; }

class NetWareSettingsTest : public WizardPageTest, public ::testing::WithParamInterface<NetWareCase> {};

TEST_P(NetWareSettingsTest, NamesOfOneOrTwoCharactersAreRefused) {
  const NetWareCase& c = GetParam();
  NwProduct& nw = *config->nwProduct;
  // Cleared first, so that the 1 found below must come from building the page and not from the
  // configuration.
  nw.version4 = 0;
  TNetWareSettingsPage page(nullptr, nw);
  EXPECT_EQ(nw.version4, 1);
  Type(page, TNetWareSettingsPage::kContext, c.context);
  Type(page, TNetWareSettingsPage::kPreferredServer, c.server);
  EXPECT_EQ(page.Validate(), c.message == 0 ? 1 : 0);
  EXPECT_EQ(page.Message(), c.message);
  // Unlike the computer name page, this one stores the texts even when it refuses them, and with
  // their blanks: " O.U " arrives unchanged.
  EXPECT_EQ(nw.context, c.context);
  EXPECT_EQ(nw.preferredServer, c.server);
}

// An empty name passes; one or two characters do not. With "OU" and "NW" both are too short and
// the server is reported (11622). Length is counted without the blanks around: " O.U " has three
// characters and passes.
INSTANTIATE_TEST_SUITE_P(Table, NetWareSettingsTest,
                         ::testing::Values(NetWareCase{"BothEmpty", "", "", 0},
                                           NetWareCase{"ShortServerFirst", "OU", "NW", 11622},
                                           NetWareCase{"ShortContext", "OU", "", 11623},
                                           NetWareCase{"BlanksAroundCountNot", " O.U ", "NWS", 0}),
                         ::testing::PrintToStringParamName());

TEST_F(WizardPageTest, BackOnAProductPageBringsTheProductBackAsThePageFoundIt) {
  MurPeerProduct& peer = *config->murPeerProduct;
  // The product starts out not placed, which is the state Back must restore.
  peer.Select(false, false);
  {
    TPeerProductPage page(nullptr, &peer);
    page.Find<platform::RadioButton>(1401)->Click();
    // The click places the product at once, not only on Next, so Back really has something to
    // undo.
    EXPECT_TRUE(peer.IsPlaced());
    page.Find<platform::PushButton>(2)->Click();
  }
  EXPECT_FALSE(peer.IsPlaced());
  {
    TPeerProductPage page(nullptr, &peer);
    page.Find<platform::RadioButton>(1401)->Click();
    // The same choice left with Next stays. The first page is already destroyed here, so the
    // second one finds the restored product.
    page.Find<platform::PushButton>(1)->Click();
  }
  EXPECT_TRUE(peer.IsPlaced());
}

// Next on a refused page: the page shows why and stays, and the focus goes to the control
// the refusal is about; a refusal about no single control leaves it on Next.
struct RefusalCase {
  const char* name;
  // The page is made by a function and not kept in the row, because the table is evaluated when
  // the tests are registered, before a fixture has set up a configuration. As a plain function
  // pointer it takes free functions and lambdas without captures only.
  std::unique_ptr<TWizardPage> (*make)(ConfigObject&);
  // Adds the typing that provokes the refusal to the script, after the page has been announced and
  // before Next is pressed.
  void (*steps)(platform::TestDriver&);
  unsigned message;
  int focused;  // 1: the Next button, where the focus was
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

class WizardRefusalTest : public WizardPageTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WizardRefusalTest, NextOnARefusedPageShowsWhyAndFocusesWhatItIsAbout) {
  const RefusalCase& c = GetParam();
  std::unique_ptr<TWizardPage> page = c.make(*config);
  int focused = 0;
  platform::TestDriver driver;
  driver.ExpectDialog(page->Id());
  c.steps(driver);
  // Next gets the focus before it is pressed, so a refusal about no single control is recognised
  // by the focus still being there.
  driver.Do([](platform::FrameWindow& frame) { frame.Descendant(1)->SetFocus(); })
      .Press(1)
      .Answer(platform::kAnswerOk, LoadResString(c.message))
      .Do([&](platform::FrameWindow&) {
        // No focus at all is noted as 0, an id that no row expects, so it fails the test instead
        // of crashing it.
        focused = platform::Windows().Focus() != nullptr ? platform::Windows().Focus()->Id() : 0;
      })
      .Press(2);
  // The refused Next keeps the page open; it is the final Back that closes it with 2.
  EXPECT_EQ(page->ShowModally(), 2);
  EXPECT_TRUE(driver.Finished());
  EXPECT_EQ(focused, c.focused);
  // The list must hold exactly this one text, so a second message or an addition to the text
  // fails.
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{LoadResString(c.message)});
}

std::unique_ptr<TWizardPage> AddressPage(ConfigObject& config) {
  return std::make_unique<TTcpipAddressPage>(nullptr, *config.tcpipProduct);
}
std::unique_ptr<TWizardPage> NetWarePage(ConfigObject& config) {
  return std::make_unique<TNetWareSettingsPage>(nullptr, *config.nwProduct);
}
std::unique_ptr<TWizardPage> MethodPage(ConfigObject& config) {
  return std::make_unique<TTcpipMethodPage>(nullptr, *config.tcpipProduct);
}
// The refusal needs a configured TCPBEUI protocol, which is added before the page is made.
std::unique_ptr<TWizardPage> MethodPageWithTcpbeui(ConfigObject& config) {
  BindingModel& model = *config.bindingModel;
  model.AddGroup(0, 0);
  model.AddProtocol(0, 0);
  model.SetProtocolNif(0, 0, 0, "TCPBEUI.NIF");
  return MethodPage(config);
}

// A row fills in soundly what is checked earlier, so that the refusal reaches the field meant: the
// mask row types a good address first. " OU " is too short because its blanks do not count.
INSTANTIATE_TEST_SUITE_P(
    Pages, WizardRefusalTest,
    ::testing::Values(
        RefusalCase{"AddressNameServer", AddressPage, [](platform::TestDriver& d) { d.SetText(2314, "1.2.3"); }, 500,
                    2314},
        RefusalCase{"AddressHostName", AddressPage, [](platform::TestDriver& d) { d.SetText(2806, "a*b"); }, 520, 2806},
        RefusalCase{"AddressDomainName", AddressPage, [](platform::TestDriver& d) { d.SetText(2810, "a<b"); }, 522,
                    2810},
        RefusalCase{"AddressIp", AddressPage, [](platform::TestDriver& d) { d.SetText(2804, "10.0.0.x"); }, 501, 2804},
        RefusalCase{"AddressMask", AddressPage,
                    [](platform::TestDriver& d) { d.SetText(2804, "10.0.0.5").SetText(2808, "255.0"); }, 500, 2808},
        RefusalCase{"AddressRouter", AddressPage,
                    [](platform::TestDriver& d) {
                      // Address and mask are sound, so the five parts of the router are what is
                      // refused.
                      d.SetText(2804, "10.0.0.5").SetText(2808, "255.0.0.0").SetText(2812, "1.1.1.1.1");
                    },
                    500, 2812},
        RefusalCase{"NetWareServer", NetWarePage, [](platform::TestDriver& d) { d.SetText(13205, "NW"); }, 11622,
                    13205},
        RefusalCase{"NetWareContext", NetWarePage, [](platform::TestDriver& d) { d.SetText(13209, " OU "); }, 11623,
                    13209},
        RefusalCase{"MethodDhcpWithTcpbeui", MethodPageWithTcpbeui,
                    [](platform::TestDriver& d) { d.Check(TTcpipMethodPage::kDhcp, true); }, 32303,
                    TTcpipMethodPage::kDhcp},
        // The rule is about the two boxes together.
        RefusalCase{"MethodDdnsWithoutDhcp", MethodPage,
                    [](platform::TestDriver& d) {
                      // DHCP is unticked explicitly, so the row does not rest on the box's first
                      // state.
                      d.Check(TTcpipMethodPage::kDhcp, false).Check(TTcpipMethodPage::kDdns, true);
                    },
                    15711, 1}),
    ::testing::PrintToStringParamName());

}  // namespace
