/*
 * Plays scripted clicks against the product selection dialog and its option dialogs, and checks
 * boxes, status texts, messages, flags and the bytes reserved on C: and D:. A test first shapes
 * the selection or fills the drives, then queues steps on a TestDriver, and only then calls Show,
 * which builds the dialog and runs it until a step closes it. Tests that merely look at the first
 * state build the dialog without showing it. Dialog and tests work on the same `config`, so
 * effects can be checked between two steps as well as after the dialog has closed.
 */
#include "ui/product_selection_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/config_object.h"
#include "core/product_option.h"
#include "platform/buttons.h"
#include "platform/frame_window.h"
#include "platform/message_box.h"
#include "platform/static_controls.h"
#include "platform/test_driver.h"
#include "platform/window_system.h"
#include "products/bowk_product.h"
#include "products/ldap_product.h"
#include "products/netscape_product.h"
#include "products/qapl386_product.h"
#include "products/qd_product.h"
#include "products/tcpip_product.h"
#include "support/product_machine.h"
#include "ui/background_window.h"
#include "ui/unused_options_dialog.h"

namespace {

using platform::kAnswerCancel;
using platform::kAnswerOk;

// The ids have no fixed offset between a box and its button: the server's box 8101 goes with
// button 8124, the directory client's 8104 with 8125. A new row needs its own ids looked up, not
// computed.
constexpr int kServerBox = 8101;
constexpr int kTcpipBox = 8106;
constexpr int kLdapBox = 8104;
constexpr int kLdapStatus = 8116;
constexpr int kLdapConfigure = 8125;
constexpr int kBrowserBox = 8103;

// The product selection dialog over a run with its default selection.
class ProductSelectionTest : public DefaultSelectionTest {
 protected:

  // The dialog shown modally with the steps queued on `driver`; its result.
  int Show(platform::TestDriver& driver) {
    // The dialog is built only here, so whatever a test changes in `config` or on the drives
    // before calling Show is already in the first state the rows display. The steps must be queued
    // by then too, because ShowModally returns only once one of them has closed the dialog.
    TProductSelectionDialog dialog(nullptr);
    int result = dialog.ShowModally();
    // Steps left over mean that the dialog closed earlier than the script expected. EXPECT is used
    // because gtest's ASSERT macros return without a value and cannot stand in a function that
    // returns int.
    EXPECT_TRUE(driver.Finished()) << driver.StepsLeft() << " steps left";
    return result;
  }

  // The id must belong to a control of type T in that window, since the result of Find is
  // dereferenced straight away.
  template <class T>
  static T& In(platform::FrameWindow& window, int id) { return *window.Find<T>(id); }
  static std::string StatusOf(platform::FrameWindow& window, int id) {
    return In<platform::StaticText>(window, id).Text();
  }
  // The records stand in the order in which the messages were shown, so a test picks one by index:
  // after a browser question, the next warning is Boxes()[1].
  const std::vector<platform::MessageBoxRecord>& Boxes() { return platform::Windows().MessageBoxes(); }
};

// --- status texts ----------------------------------------------------------------------

struct StatusCase {
  const char* name;
  int installed;          // 0: not installed; else the record's byte 300 (LDAP's CD level is 2.10.0)
  bool excluded;
  const char* status;
  // Whether the user may change the box. It goes false for a newer installed level and for an
  // exclusion; an equal or older level leaves it true.
  bool enabled;
};

// gtest finds this overload through the argument's namespace and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class ProductStatusTest : public ProductSelectionTest, public ::testing::WithParamInterface<StatusCase> {};

// The directory client stands in for the rows here. Its level or exclusion is set before the
// dialog is built, because the texts are read from the freshly built dialog with no step in
// between.
TEST_P(ProductStatusTest, TheStatusTextAndTheBoxFollowTheProductsLevelAndState) {
  const StatusCase& c = GetParam();
  LdapProduct& ldap = *config->ldapProduct;
  // The byte is compared with the CD's level: 0x21 equals it, 0x20 is older and 0x31 is newer.
  // With 0 no record is applied at all, which is the state that reads as not installed.
  if (c.installed != 0) ldap.ApplyInstalledLevel(LevelRecord('D', static_cast<unsigned char>(c.installed), 0, 0));
  if (c.excluded) ldap.MarkUnavailable(kReasonExcluded, "Not beside the other product.", false);
  TProductSelectionDialog dialog(nullptr);
  EXPECT_EQ(StatusOf(dialog, kLdapStatus), c.status);
  EXPECT_EQ(In<platform::CheckBox>(dialog, kLdapBox).IsEnabled(), c.enabled);
  // Being installed does not check the box, and the configure button follows the check and not the
  // installed state, so both stay off in all five cases.
  EXPECT_FALSE(In<platform::CheckBox>(dialog, kLdapBox).IsChecked());
  EXPECT_FALSE(In<platform::PushButton>(dialog, kLdapConfigure).IsEnabled());
}

// gtest builds the test names from these strings, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ProductStatusTest,
                         ::testing::Values(StatusCase{"not_installed", 0, false, "Not installed", true},
                                           StatusCase{"installed_at_the_cd_level", 0x21, false, "Installed", true},
                                           StatusCase{"installed_at_an_older_level", 0x20, false,
                                                      "Installed, older level", true},
                                           StatusCase{"installed_at_a_newer_level", 0x31, false,
                                                      "Newer level installed", false},
                                           StatusCase{"excluded_by_another_product", 0, true, "Cannot be installed",
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProductSelectionTest, TheRowsShowTheDefaultSelectionAndBackOutsideTheInstallPassesIsExit) {
  TProductSelectionDialog dialog(nullptr);
  // The global points at the dialog as soon as it is constructed, before it is shown.
  EXPECT_EQ(currentSelectionDialog, &dialog);
  EXPECT_EQ(dialog.Rows().size(), 7u);
  // The three checked boxes here and the four unchecked ones below make up the seven rows, so a
  // row added to the dialog has to be added to one of the two lists.
  for (int id : {kServerBox, kTcpipBox, kBrowserBox}) EXPECT_TRUE(In<platform::CheckBox>(dialog, id).IsChecked()) << id;
  for (int id : {8105, 8102, kLdapBox, 8107}) EXPECT_FALSE(In<platform::CheckBox>(dialog, id).IsChecked()) << id;
  // A configure button is enabled only beside a chosen product: 8124 belongs to the server, which
  // is chosen by default, 8121 to the backup product, which is not.
  EXPECT_TRUE(In<platform::PushButton>(dialog, 8124).IsEnabled());
  EXPECT_FALSE(In<platform::PushButton>(dialog, 8121).IsEnabled());
  EXPECT_EQ(In<platform::PushButton>(dialog, 2).Text(), "Exit");
}

// --- choosing and giving up -------------------------------------------------------------

TEST_F(ProductSelectionTest, CheckingABoxPlacesTheProductAndClearingItGivesItsSpaceBack) {
  platform::TestDriver driver;
  // Both drives are added up because the product may be placed on either; the sum moves by its
  // size whichever drive it gets.
  std::uint64_t before = Reserved('C') + Reserved('D');
  // These calls only queue the steps. The lambdas run later, inside Show, so the locals they
  // capture by reference must outlive that call.
  driver.ExpectDialog(8100)
      .Check(kLdapBox, true)
      .Do([&](platform::FrameWindow& w) {
        EXPECT_TRUE(config->IsLdapSelected());
        EXPECT_EQ(Reserved('C') + Reserved('D'), before + LdapProduct::kRequiredBytes);
        EXPECT_TRUE(In<platform::PushButton>(w, kLdapConfigure).IsEnabled());
      })
      .Check(kTcpipBox, false)
      .Do([&](platform::FrameWindow& w) {
        EXPECT_FALSE(config->IsTcpipSelected());
        EXPECT_FALSE(In<platform::PushButton>(w, 8120).IsEnabled());
      })
      .Press(1);
  EXPECT_EQ(Show(driver), 1);
  EXPECT_TRUE(config->IsLdapSelected());
  EXPECT_FALSE(config->IsTcpipSelected());
  // The two changes are independent: the client's bytes are added and those TCP/IP held are given
  // back, so the sum ends below `before` if TCP/IP is the larger.
  EXPECT_EQ(Reserved('C') + Reserved('D'), before + LdapProduct::kRequiredBytes - TcpipProduct::kRequiredBytes);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ProductSelectionTest, GivingUpTheBrowserIsConfirmedAndCancelKeepsItWhereItIs) {
  NetscapeProduct& browser = *config->netscapeProduct;
  // The browser is moved to D: first, so that a Cancel which really gave it up and then placed it
  // afresh could be noticed by its drive letter.
  ASSERT_TRUE(browser.SetDrive(Drive('D')));
  platform::TestDriver driver;
  driver.ExpectDialog(8100)
      .Check(kBrowserBox, false)
      .Answer(kAnswerCancel, "The web browser is no longer chosen.")
      .Do([&](platform::FrameWindow& w) {
        // Cancel has to undo the click as well: the box is checked again and the product has kept
        // its place, which lets the next step clear the same box a second time.
        EXPECT_TRUE(In<platform::CheckBox>(w, kBrowserBox).IsChecked());
        EXPECT_TRUE(browser.IsPlaced());
        EXPECT_EQ(Letter(browser.GetTargetDrive()), 'D');
      })
      .Check(kBrowserBox, false)
      .Answer(kAnswerOk)
      .Press(1);
  EXPECT_EQ(Show(driver), 1);
  EXPECT_FALSE(browser.IsPlaced());
  // Each attempt to clear the box asks anew, so the cancelled and the confirmed one leave two
  // records. The ASSERT guards the indexing that follows.
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].title, "Web Browser");
  EXPECT_EQ(Boxes()[0].ownerId, 8100);
  EXPECT_EQ(Boxes()[0].text,
            "The web browser is no longer chosen.\n\nThe on-line documentation and the administration tools are read "
            "with a web browser.\n\nSelect OK to give it up, or Cancel to keep it.");
}

TEST_F(ProductSelectionTest, OkWithNoMainProductWarnsAndCancelStaysInTheDialog) {
  // The server's file system and the books are chosen on top of the defaults to show what happens
  // to products that are not network products: the first depends on the server and goes with it,
  // the books stay.
  config->SelectQapl386(true);
  ASSERT_TRUE(config->IsQapl386Selected());
  config->SelectBooks(true);
  platform::TestDriver driver;
  driver.ExpectDialog(8100)
      .Check(kServerBox, false)
      .Check(kTcpipBox, false)
      .Check(kBrowserBox, false)
      .Answer(kAnswerOk, "web browser")
      .Press(1)
      .Answer(kAnswerCancel, "None of the network products is chosen.")
      .Do([&](platform::FrameWindow& w) { EXPECT_TRUE(w.IsModal() && !w.IsDismissed()); })
      .Press(1)
      .Answer(kAnswerOk);
  EXPECT_EQ(Show(driver), 1);
  // Index 0 is the browser's question, 1 and 2 are the warnings from the two presses of OK, which
  // gives the three records counted below.
  const platform::MessageBoxRecord& warning = Boxes()[1];
  EXPECT_EQ(warning.title, "No Product Chosen");
  EXPECT_EQ(warning.text,
            "None of the network products is chosen. Only the products already installed stay as they are.\n\n   "
            "Select OK to go on all the same, or Cancel to choose products.\n\n");
  EXPECT_EQ(Boxes().size(), 3u);
  EXPECT_FALSE(config->IsQapl386Selected()) << "without the server its file system goes";
  EXPECT_TRUE(config->IsBooksSelected());
}

// OK warns only when none of the eight network products is chosen.
struct MainProductCase {
  const char* name;
  // Pointers to the ConfigObject methods let one test body choose and query whichever product the
  // case names.
  bool (ConfigObject::*select)(bool);
  bool (ConfigObject::*selected)() const;
  // True when the product alone is not enough for OK to pass silently.
  bool warns;
  // A product it needs beside it, itself not one of the eight.
  bool (ConfigObject::*needs)(bool) = nullptr;
};

void PrintTo(const MainProductCase& c, std::ostream* out) { *out << c.name; }

class MainProductTest : public ProductSelectionTest, public ::testing::WithParamInterface<MainProductCase> {};

TEST_P(MainProductTest, OkWarnsOnlyWithoutAnyOfTheNetworkProducts) {
  const MainProductCase& c = GetParam();
  // Switching off the default network products leaves the case's own product as the only thing
  // that can decide about the warning.
  ConfigObject& chosen = *config;
  // The default selection's network products.
  for (auto off : {&ConfigObject::SelectQd, &ConfigObject::SelectTcpip, &ConfigObject::SelectNetscape}) {
    (chosen.*off)(false);
  }
  // The needed product comes first, since the one under test depends on it.
  if (c.needs != nullptr) (chosen.*c.needs)(true);
  (chosen.*c.select)(true);
  // Without this check a refused selection would go unnoticed, and a case that expects the warning
  // would pass for the wrong reason.
  ASSERT_TRUE((chosen.*c.selected)());
  platform::TestDriver driver;
  driver.ExpectDialog(8100).Press(1);
  // The answer is queued after the press because the message is raised by that press. For a silent
  // case nothing is queued, and the count of boxes below must be 0.
  if (c.warns) driver.Answer(kAnswerOk, "None of the network products is chosen.");
  EXPECT_EQ(Show(driver), 1);
  EXPECT_EQ(Boxes().size(), c.warns ? 1u : 0u);
}

// The eight network products come first with no warning expected, then three cases that must warn.
// The distributed queue case has two products chosen and still warns, as neither of them is among
// the eight.
INSTANTIATE_TEST_SUITE_P(
    Table, MainProductTest,
    ::testing::Values(
        MainProductCase{"Server", &ConfigObject::SelectQd, &ConfigObject::IsQdSelected, false},
        MainProductCase{"Tcpip", &ConfigObject::SelectTcpip, &ConfigObject::IsTcpipSelected, false},
        MainProductCase{"PrintServices", &ConfigObject::SelectGxt, &ConfigObject::IsGxtSelected, false},
        MainProductCase{"RemoteAccess", &ConfigObject::SelectPpp, &ConfigObject::IsPppSelected, false},
        MainProductCase{"Agent", &ConfigObject::SelectPez, &ConfigObject::IsPezSelected, false},
        MainProductCase{"Browser", &ConfigObject::SelectNetscape, &ConfigObject::IsNetscapeSelected, false},
        MainProductCase{"Ldap", &ConfigObject::SelectLdap, &ConfigObject::IsLdapSelected, false},
        MainProductCase{"Backup", &ConfigObject::SelectBowk, &ConfigObject::IsBowkSelected, false},
        MainProductCase{"BooksOnly", &ConfigObject::SelectBooks, &ConfigObject::IsBooksSelected, true},
        MainProductCase{"DistributedQueueBesideTheNetWareClient", &ConfigObject::SelectDuq,
                        &ConfigObject::IsDuqSelected, true, &ConfigObject::SelectNw},
        MainProductCase{"NetWareClientOnly", &ConfigObject::SelectNw, &ConfigObject::IsNwSelected, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The result is the id of the pressed button, so callers can tell Back (2) from OK (1).
TEST_F(ProductSelectionTest, BackLeavesTheDialogWithTwo) {
  platform::TestDriver driver;
  driver.ExpectDialog(8100).Press(2);
  EXPECT_EQ(Show(driver), 2);
}

// --- drive space ------------------------------------------------------------------------

TEST_F(ProductSelectionTest, AProductThatLosesItsRoomLosesItsBoxAndGetsItBackWithTheRoom) {
  LdapProduct& ldap = *config->ldapProduct;
  platform::TestDriver driver;
  driver.ExpectDialog(8100)
      .Check(kLdapBox, true)
      .Do([&](platform::FrameWindow& w) {
        platform::CheckBox& box = In<platform::CheckBox>(w, kLdapBox);
        // Given up behind the dialog's back: the box shows it at once.
        ldap.Select(false, false);
        // Nobody clicked here: the product's own change reaches the row, which clears the box and
        // turns off the configure button.
        EXPECT_FALSE(box.IsChecked());
        EXPECT_FALSE(In<platform::PushButton>(w, kLdapConfigure).IsEnabled());
        // The client has been given up by now, so it holds no bytes of its own; taking all that is
        // available on both drives leaves it nowhere to go, and its row must react to the drives
        // alone.
        ASSERT_TRUE(Drive('C')->Reserve(Drive('C')->GetAvailableBytes(), false));
        ASSERT_TRUE(Drive('D')->Reserve(Drive('D')->GetAvailableBytes(), false));
        EXPECT_FALSE(box.IsEnabled());
        EXPECT_EQ(StatusOf(w, kLdapStatus), "Cannot be installed");
        // The released bytes make room again. The row gets its enabled box and its old status
        // back, but the product is not chosen again: that stays the user's decision.
        Drive('D')->Release(50000000);
        EXPECT_TRUE(box.IsEnabled());
        EXPECT_FALSE(box.IsChecked());
        EXPECT_EQ(StatusOf(w, kLdapStatus), "Not installed");
      })
      .Press(1);
  EXPECT_EQ(Show(driver), 1);
  EXPECT_FALSE(ldap.IsPlaced());
  EXPECT_TRUE(messages.empty()) << "an unchecked product's reason is not told";
}

TEST_F(ProductSelectionTest, AProductThatFitsNowhereCannotBeCheckedAndNothingIsReservedForIt) {
  // Leaves 1000 free bytes on each drive. That is above zero, yet too little for the client, so
  // the refusal comes from its size and not from a completely full drive.
  ASSERT_TRUE(Drive('C')->Reserve(Drive('C')->GetAvailableBytes() - 1000, false));
  ASSERT_TRUE(Drive('D')->Reserve(Drive('D')->GetAvailableBytes() - 1000, false));
  // Measured after the drives are filled, so that any later difference could come only from the
  // dialog.
  std::uint64_t reserved = Reserved('C') + Reserved('D');
  platform::TestDriver driver;
  driver.ExpectDialog(8100)
      .Do([&](platform::FrameWindow& w) {
        EXPECT_FALSE(In<platform::CheckBox>(w, kLdapBox).IsChecked());
        EXPECT_FALSE(In<platform::CheckBox>(w, kLdapBox).IsEnabled());
        EXPECT_EQ(StatusOf(w, kLdapStatus), "Cannot be installed");
      })
      .Press(1);
  EXPECT_EQ(Show(driver), 1);
  EXPECT_FALSE(config->IsLdapSelected());
  EXPECT_EQ(Reserved('C') + Reserved('D'), reserved);
  EXPECT_TRUE(messages.empty()) << "a product nobody tried to check is not explained";
}

// Here the box is still enabled when the dialog opens, and the refusal comes only from the attempt
// to place the product.
TEST_F(ProductSelectionTest, AProductItsDriveCannotTakeAfterItsBaseReserveIsToldOnceAndLeftUnchecked) {
  // C: is full; D: has room for the directory client, but not for it and the base reserve
  // that its first product raises.
  ASSERT_TRUE(Drive('C')->Reserve(Drive('C')->GetAvailableBytes(), false));
  // No base reserve may have been raised on D: yet; otherwise the client would not be the first
  // product there and the case would not arise.
  ASSERT_EQ(Drive('D')->GetBaseReserveBytes(), 0u);
  // Leaves 5000000 bytes. The sample run lists the directory client at 4200000, so about 800000
  // would remain, and the base reserve does not fit into that.
  ASSERT_TRUE(Drive('D')->Reserve(Drive('D')->GetAvailableBytes() - 5000000, false));
  const std::uint64_t reservedD = Reserved('D');
  platform::TestDriver driver;
  driver.ExpectDialog(8100)
      .Check(kLdapBox, true)
      .Do([&](platform::FrameWindow& w) {
        // The failed attempt also disables the box, so the user cannot repeat it and the reason is
        // recorded only once in `messages`.
        EXPECT_FALSE(In<platform::CheckBox>(w, kLdapBox).IsChecked());
        EXPECT_FALSE(In<platform::CheckBox>(w, kLdapBox).IsEnabled());
        EXPECT_FALSE(In<platform::PushButton>(w, kLdapConfigure).IsEnabled());
        EXPECT_EQ(StatusOf(w, kLdapStatus), "Cannot be installed");
      })
      .Press(1);
  EXPECT_EQ(Show(driver), 1);
  EXPECT_FALSE(config->IsLdapSelected());
  EXPECT_EQ(Reserved('D'), reservedD) << "nothing of the product stays reserved";
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ProductSelectionTest, AChangeToldOnAnotherThreadReachesTheRowsOnTheWindowThread) {
  LdapProduct& ldap = *config->ldapProduct;
  platform::TestDriver driver;
  driver.ExpectDialog(8100)
      .Do([&](platform::FrameWindow& w) {
        auto& dialog = static_cast<TProductSelectionDialog&>(w);
        ldap.MarkUnavailable(kReasonExcluded, "Not beside the other product.", false);
        // Rows()[4], the fifth of the seven, is told from outside the window thread, and the
        // directory client's box is the one that has to follow.
        std::thread elsewhere([&] { dialog.Rows()[4]->OnDrivesChanged(); });
        // Joining first means the notification has fully returned before the box is read, so the
        // box being still enabled is no matter of timing: the other thread leaves the controls
        // alone.
        elsewhere.join();
        EXPECT_TRUE(In<platform::CheckBox>(w, kLdapBox).IsEnabled()) << "not shown before the window thread looks";
      })
      .Do([&](platform::FrameWindow& w) {
        // This has to be a step of its own. The window thread picks up the waiting change between
        // two steps, so the same check inside the previous one would fail.
        EXPECT_FALSE(In<platform::CheckBox>(w, kLdapBox).IsEnabled());
        EXPECT_EQ(StatusOf(w, kLdapStatus), "Cannot be installed");
      })
      .Press(1);
  EXPECT_EQ(Show(driver), 1);
}

// --- option dialogs ----------------------------------------------------------------------

// One box of an option dialog and the flag it stands for. `configure` is the selection's
// button that opens the dialog, 0 for the dialog that no button opens.
struct OptionCase {
  const char* name;
  int configure;
  int dialog;
  int box;
  // Plain function pointers suffice because the lambdas made by the macros capture nothing.
  int (*read)(ConfigObject&);
  void (*write)(ConfigObject&, int);
  // False for a box that shows its flag but cannot be changed; the test then expects OK to leave
  // the flag as it was.
  bool enabled = true;
};

void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

// Each macro expands to two initializers, the reader and the writer, in the order of the struct's
// members. ACCESSORS(BowkLan) calls IsBowkLan and SetBowkLan, while FIELD(gxtFonts) reads and
// writes the member directly.
#define ACCESSORS(Name) [](ConfigObject& c) { return c.Is##Name(); }, [](ConfigObject& c, int v) { c.Set##Name(v); }
#define FIELD(Field) [](ConfigObject& c) { return c.Field; }, [](ConfigObject& c, int v) { c.Field = v; }

// Every box bound to a flag, with the flag it is bound to.
const OptionCase kOptionCases[] = {
    {"server_ups", 8124, 4800, 4807, ACCESSORS(QdInstallUps)},
    {"server_loopback_driver", 8124, 4800, 4809, ACCESSORS(QdInstallLoopBackDriver)},
    {"server_migration", 8124, 4800, 4810, ACCESSORS(QdInstallMigration)},
    {"server_install_program", 8124, 4800, 4811, ACCESSORS(QdInstallInstallProgram)},
    {"server_koj", 8124, 4800, 4812, ACCESSORS(QdInstallKoj)},
    {"server_generic_alerter", 8124, 4800, 4814, ACCESSORS(QdInstallGenericAlerter)},
    {"server_dos_lan_api", 8124, 4800, 4815, ACCESSORS(QdInstallDosLanApi)},
    {"server_message_popup", 8124, 4800, 4816, ACCESSORS(QdInstallMsgPopup)},
    {"server_gui", 8124, 4800, 4819, ACCESSORS(QdInstallGui)},
    {"tcpip_dhcp_ddns_server", 8120, 17000, 17008, FIELD(tcpipProduct->dhcpDdnsServer)},
    {"tcpip_nfs", 8120, 17000, 17003, FIELD(tcpipProduct->nfs)},
    {"tcpip_vpn", 8120, 17000, 17004, FIELD(tcpipProduct->vpn)},
    {"backup_prm", 8121, 17100, 17102, ACCESSORS(BowkPrm)},
    {"backup_optical", 8121, 17100, 17103, ACCESSORS(BowkOptical)},
    {"backup_lan", 8121, 17100, 17104, ACCESSORS(BowkLan)},
    {"backup_tape", 8121, 17100, 17110, ACCESSORS(BowkTape)},
    {"backup_storage_manager", 8121, 17100, 17107, ACCESSORS(BowkStorageManager)},
    {"backup_remote_drives", 8121, 17100, 17105, ACCESSORS(BowkRemDrv)},
    {"ldap_toolkit", 8125, 17300, 17302, FIELD(ldapProduct->toolkit)},
    {"ldap_documentation", 8125, 17300, 17303, FIELD(ldapProduct->documentation)},
    {"ldap_examples", 8125, 17300, 17304, FIELD(ldapProduct->examples)},
    {"ldap_java_support", 8125, 17300, 17305, FIELD(ldapProduct->javaSupport)},
    {"ldap_java_documentation", 8125, 17300, 17306, FIELD(ldapProduct->javaDocumentation)},
    {"print_tcpip_attached_devices", 0, 17200, 17203, ACCESSORS(GxtTcpipAttachedDevices), false},
    {"print_postscript", 0, 17200, 17204, ACCESSORS(GxtPostScript)},
    {"print_parallel_attached_devices", 0, 17200, 17205, FIELD(gxtParallelAttachedDevices)},
    {"print_fonts", 0, 17200, 17206, FIELD(gxtFonts)},
};

#undef ACCESSORS
#undef FIELD

// The parameter is the pair of an option and the value its flag starts with, 0 or 1.
class OptionDialogTest : public ProductSelectionTest,
                         public ::testing::WithParamInterface<std::tuple<OptionCase, int>> {
 protected:
  void SetUp() override {
    // The base class must run first, because the lines below already use `config`.
    ProductSelectionTest::SetUp();
    // These two are not in the default selection, and buttons 8125 and 8121 can be pressed only
    // while their products are chosen. The server and TCP/IP are chosen already.
    config->SelectLdap(true);
    config->SelectBowk(true);
  }

  // The steps on the option dialog, from the product selection or on the dialog alone.
  int ShowOptions(const OptionCase& c, const std::function<void(platform::TestDriver&)>& steps) {
    platform::TestDriver driver;
    // No button leads to this dialog, so it is built directly and the steps start on it. Its own
    // result is returned, not that of the selection.
    if (c.configure == 0) {
      steps(driver.ExpectDialog(c.dialog));
      TUnusedOptionsDialog dialog(nullptr, nullptr, config);
      const int result = dialog.ShowModally();
      EXPECT_TRUE(driver.Finished()) << driver.StepsLeft() << " steps left";
      return result;
    }
    // The caller's steps must end with the press that closes the option dialog; the press added
    // after them then closes the selection, so the result here is the selection's.
    steps(driver.ExpectDialog(8100).Press(c.configure).ExpectDialog(c.dialog));
    driver.Press(1);
    return Show(driver);
  }
};

// Every other flag holds the opposite of the case's, so a box that shows or writes another
// flag than its own is seen.
TEST_P(OptionDialogTest, EachBoxShowsItsOwnFlagOkStoresItAndCancelWritesNothing) {
  // Named references, not a structured binding: older compilers refuse to capture those.
  const OptionCase& c = std::get<0>(GetParam());
  const int value = std::get<1>(GetParam());
  // The loop also writes the case's own flag, so the line after it must come second. With value 1
  // all flags become 0 and then the tested one 1.
  for (const OptionCase& other : kOptionCases) other.write(*config, 1 - value);
  c.write(*config, value);
  auto expectOthersKept = [&] {
    for (const OptionCase& other : kOptionCases) {
      // The box ids are unique across the whole table, not just within one dialog, so comparing
      // them is enough to skip the tested flag.
      if (other.box == c.box) continue;
      EXPECT_EQ(other.read(*config), 1 - value) << other.name;
    }
  };
  auto expectTheBox = [&](platform::FrameWindow& w) {
    const platform::CheckBox& box = In<platform::CheckBox>(w, c.box);
    EXPECT_EQ(box.IsChecked(), value != 0);
    EXPECT_EQ(box.IsEnabled(), c.enabled);
  };

  // Cancel is tried first: the box is flipped, the dialog left with 2, and nothing may have been
  // stored. A disabled box cannot be flipped, so its case skips this round.
  if (c.enabled) {
    ShowOptions(c, [&](platform::TestDriver& d) { d.Do(expectTheBox).Check(c.box, value == 0).Press(2); });
    EXPECT_EQ(c.read(*config), value);
    expectOthersKept();
  }
  // The second opening also proves that the cancelled flip was not remembered, as the box must
  // show the original value again. OK then stores the flip: a flag that began as 0 ends as 1.
  ShowOptions(c, [&](platform::TestDriver& d) {
    d.Do(expectTheBox);
    if (c.enabled) d.Check(c.box, value == 0);
    d.Press(1);
  });
  EXPECT_EQ(c.read(*config), c.enabled ? 1 - value : value);
  expectOthersKept();
}

// 27 options with two starting values give 54 tests, named like server_ups_set_0.
INSTANTIATE_TEST_SUITE_P(Cases, OptionDialogTest,
                         ::testing::Combine(::testing::ValuesIn(kOptionCases), ::testing::Values(0, 1)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_set_" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Unlike the plain flags, a remote IPL option takes its disk space when the box is checked and not
// at OK, so Cancel has something to give back.
TEST_F(ProductSelectionTest, ARemoteIplOptionReservesAsItIsSwitchedAndCancelGivesTheSpaceBack) {
  QdProduct& server = *config->qdProduct;
  const std::uint64_t before = Reserved('C') + Reserved('D');
  platform::TestDriver driver;
  driver.ExpectDialog(8100)
      .Press(8124)
      .ExpectDialog(4800)
      .Check(4806, true)
      .Do([&](platform::FrameWindow&) {
        EXPECT_TRUE(server.dosRemoteIplOption->IsReserved());
        EXPECT_EQ(Reserved('C') + Reserved('D'), before + QdProduct::kDosRemoteIplBytes);
      })
      .Press(2)
      .Do([&](platform::FrameWindow&) {
        EXPECT_FALSE(server.dosRemoteIplOption->IsReserved());
        EXPECT_EQ(Reserved('C') + Reserved('D'), before);
        // Only the option's bytes go back; the server itself keeps its place.
        EXPECT_TRUE(server.IsPlaced());
      })
      .Press(8124)
      .ExpectDialog(4800)
      .Check(4805, true)
      .Press(1)
      .Answer(kAnswerOk, "Remote IPL is set up after the installation:")
      .Press(1);
  EXPECT_EQ(Show(driver), 1);
  EXPECT_EQ(config->IsQdInstallMurRemoteIpl(), 1);
  // The first option was cancelled, so only the second one's bytes are left on top of the starting
  // sum.
  EXPECT_EQ(Reserved('C') + Reserved('D'), before + QdProduct::kMurRemoteIplBytes);
  EXPECT_EQ(Boxes().back().text,
            "\n\nRemote IPL is set up after the installation: run the remote IPL setup program once the server has "
            "started.\n");
  EXPECT_EQ(Boxes().back().style, platform::MessageBoxStyle::kInformation);
}

TEST_F(ProductSelectionTest, TheServerOptionsShowNoReminderWhenNoPartNeedsOneAndHideTheFileSystemParts) {
  platform::TestDriver driver;
  driver.ExpectDialog(8100)
      .Press(8124)
      .ExpectDialog(4800)
      .Do([&](platform::FrameWindow& w) {
        // The three boxes must be both hidden and disabled, so neither state alone is enough.
        for (int id : {4823, 4803, 4804}) {
          EXPECT_FALSE(In<platform::CheckBox>(w, id).IsVisible()) << id;
          EXPECT_FALSE(In<platform::CheckBox>(w, id).IsEnabled()) << id;
        }
      })
      .Check(4810, true)
      .Press(1)
      .Press(1);
  EXPECT_EQ(Show(driver), 1);
  // Option 4810 is stored without a message, while a remote IPL option brings up a reminder at OK.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(config->IsQdInstallMigration(), 1);
}

TEST_F(ProductSelectionTest, AnOptionThatDoesNotFitIsRefusedWithItsMessageAndReservesNothing) {
  // D: is left with nothing and C: with 1000000 bytes, which is too little for the option,
  // although the server itself is already placed.
  ASSERT_TRUE(Drive('D')->Reserve(Drive('D')->GetAvailableBytes(), false));
  ASSERT_TRUE(Drive('C')->Reserve(Drive('C')->GetAvailableBytes() - 1000000, false));
  const std::uint64_t before = Reserved('C') + Reserved('D');
  platform::TestDriver driver;
  driver.ExpectDialog(8100)
      .Press(8124)
      .ExpectDialog(4800)
      .Check(4805, true)
      .Do([&](platform::FrameWindow& w) { EXPECT_FALSE(In<platform::CheckBox>(w, 4805).IsChecked()); })
      .Press(1)
      .Press(1);
  EXPECT_EQ(Show(driver), 1);
  EXPECT_EQ(config->IsQdInstallMurRemoteIpl(), 0);
  EXPECT_EQ(Reserved('C') + Reserved('D'), before);
  // A refusal is collected in `messages`, not in Boxes(), so the check for no boxes further down
  // proves something else: OK showed no reminder for an option that was not set.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "There is not enough free disk space on any drive for Remote IPL for MUR workstations."}));
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
