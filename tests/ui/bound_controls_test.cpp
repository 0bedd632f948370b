// The bound controls of the pages and dialogs: key filter, bound entry field, check box and
// radio pair, dependent controls, product radio pairs and the member-function connectors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/disk_requirement.h"
#include "platform/buttons.h"
#include "platform/entry_field.h"
#include "platform/frame_window.h"
#include "platform/user_input.h"
#include "platform/window_system.h"
#include "products/notifying_product.h"
#include "products/product_base.h"
#include "products/tcpip_product.h"
#include "support/product_machine.h"
#include "test_dialog.h"
#include "ui/bound_check_box.h"
#include "ui/bound_entry_field.h"
#include "ui/bound_radio_pair.h"
#include "ui/dependent_control.h"
#include "ui/member_event_handler.h"
#include "ui/product_radio_pair.h"

namespace {

using platform::ControlKind;
using platform::UserInput;

constexpr int kField = 10;
constexpr int kBox = 20;
constexpr int kOtherBox = 21;
constexpr int kRadioA = 30;
constexpr int kRadioB = 31;
constexpr int kRadioC = 32;
constexpr int kLabel = 40;

// A dialog with an entry field, two check boxes, a group of three radio buttons and a
// label.
platform::DialogTemplate BoundDialog() {
  // Only the first radio button carries the true that starts a group; the two after it leave it
  // off and so belong to the same group.
  return TestDialog(500, {{kField, ControlKind::kEntryField, true},
                          {kBox, ControlKind::kCheckBox, true},
                          {kOtherBox, ControlKind::kCheckBox, true},
                          {kRadioA, ControlKind::kRadioButton, true},
                          {kRadioB, ControlKind::kRadioButton},
                          {kRadioC, ControlKind::kRadioButton},
                          {kLabel, ControlKind::kStaticText, true}});
}

// Gives each test a fresh dialog on a reset window system. The bindings under test are locals of
// the test body, so they normally end before TearDown destroys the dialog.
class BoundControlTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    // Comes before the dialog is built, since a reset afterwards would act on a window system that
    // already holds it. The tests count beeps from zero and rely on this fresh start.
    platform::ResetWindows();
    dialog = std::make_unique<platform::FrameWindow>(BoundDialog(), nullptr, nullptr);
  }
  void TearDown() override {
    // The dialog goes while the window system it belongs to is still in place; after a test that
    // has already destroyed it, this does nothing.
    dialog.reset();
    platform::ResetWindows();
    ProductTest::TearDown();
  }

  // Dereferences the result of Find without a check, so the id must name a control of kind T in a
  // dialog that still exists.
  template <class T>
  T& Control(int id) { return *dialog->Find<T>(id); }
  platform::CheckBox& Box(int id = kBox) { return Control<platform::CheckBox>(id); }
  platform::RadioButton& Radio(int id) { return Control<platform::RadioButton>(id); }
  platform::EntryField& Field() { return Control<platform::EntryField>(kField); }
  const std::vector<platform::BeepRecord>& Beeps() { return platform::Windows().Beeps(); }

  std::unique_ptr<platform::FrameWindow> dialog;
};

// --- key filter and bound entry field -----------------------------------------------------

struct TypingCase {
  const char* name;
  bool keepCase;
  // Each character of this string is refused; an empty string refuses none.
  const char* refused;
  const char* typed;
  // Expected both in the field and in the bound value, which must not drift apart.
  const char* shown;
  // One beep for each refused character, not one for each run of typing.
  std::size_t beeps;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }

class BoundEntryFieldTypingTest : public BoundControlTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(BoundEntryFieldTypingTest, TypedCharactersReachTheFieldAndTheValueAsTheFilterLetsThem) {
  const TypingCase& c = GetParam();
  std::string value;
  // The limit of 0 does not cut the text: the four characters of "aB1c" arrive whole.
  TBoundEntryField field(kField, *dialog, &value, 0, c.keepCase, c.refused);
  UserInput::Type(*dialog, kField, c.typed);
  EXPECT_EQ(Field().Text(), c.shown);
  EXPECT_EQ(value, c.shown);
  // Asserts the count first, since the loop below would pass with no beeps at all.
  ASSERT_EQ(Beeps().size(), c.beeps);
  for (const platform::BeepRecord& beep : Beeps()) EXPECT_EQ(beep, (platform::BeepRecord{880, 25}));
}

// In "a;b c:" the semicolon, blank and colon are refused, which leaves "abc" and three beeps. In
// "aqb" the q becomes Q before the refused characters are looked up, so refusing Q drops it and
// "AB" remains with one beep. The case names also become test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundEntryFieldTypingTest,
    ::testing::Values(TypingCase{"upper_cased_without_keep_case", false, "", "ab1c", "AB1C", 0},
                      TypingCase{"kept_with_keep_case", true, "", "aB1c", "aB1c", 0},
                      TypingCase{"refused_characters_beep_and_are_dropped", true, ";: ", "a;b c:", "abc", 3},
                      TypingCase{"upper_casing_and_refusing_together", false, "*", "x*y", "XY", 1},
                      TypingCase{"a_capital_refused_is_refused_after_upper_casing", false, "Q", "aqb", "AB", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoundControlTest, AKeepCaseFieldWithoutRefusedCharactersHasNoKeyFilter) {
  std::string value;
  // The temporary ends with this statement, so the next binding has the field to itself.
  EXPECT_EQ(TBoundEntryField(kField, *dialog, &value, 0, true, "").KeyFilter(), nullptr);
  TBoundEntryField upper(kField, *dialog, &value, 0, false, "");
  ASSERT_NE(upper.KeyFilter(), nullptr);
  EXPECT_TRUE(upper.KeyFilter()->IsUpperCasing());
}

TEST_F(BoundControlTest, ABoundEntryFieldShowsItsValueTakesItsLimitAndFollowsEveryChange) {
  std::string value = "FILES01";
  {
    // The fourth argument is the limit, passed on to the field itself.
    TBoundEntryField field(kField, *dialog, &value, 8);
    EXPECT_EQ(Field().Text(), "FILES01");
    EXPECT_EQ(Field().Limit(), 8);
    UserInput::SetText(*dialog, kField, "PRINTS");
    EXPECT_EQ(value, "PRINTS");
    // "PRINTS" has six characters, so of the five typed only 1 and 2 fit within the limit of 8.
    UserInput::Type(*dialog, kField, "12345");
    EXPECT_EQ(value, "PRINTS12") << "typing stops at the limit";
  }
  // The field still takes the text, but the binding was destroyed with the block, so nothing
  // carries it to the value.
  UserInput::SetText(*dialog, kField, "LATER");
  EXPECT_EQ(value, "PRINTS12") << "the binding has ended";
}

// The destructor copies the field's text into the value once more, which catches text that no
// change event reported.
TEST_F(BoundControlTest, ABoundEntryFieldClosedWithoutAChangeStillWritesItsTextBack) {
  std::string value = "OLD";
  {
    TBoundEntryField field(kField, *dialog, &value);
    // A text that reached the field without a change event.
    Field().platform::Window::SetText("NEW");
    EXPECT_EQ(value, "OLD");
  }
  EXPECT_EQ(value, "NEW");
}

TEST_F(BoundControlTest, ABoundEntryFieldThatOutlivesItsDialogLeavesTheValueAsItWas) {
  std::string value = "KEPT";
  auto field = std::make_unique<TBoundEntryField>(kField, *dialog, &value);
  // Destroys the control before its binding, the reverse of the usual order. The final write-back
  // must then be left out, or the value would lose "KEPT" to a field that no longer exists.
  dialog.reset();
  field.reset();
  EXPECT_EQ(value, "KEPT");
}

TEST_F(BoundControlTest, AControlMissingFromTheTemplateIsTheClassLibrarysException) {
  std::string value;
  int flag = 0;
  EXPECT_THROW(TBoundEntryField(999, *dialog, &value), platform::LibraryError);
  // The id exists here, so the lookup must compare the kind of control as well as the id.
  EXPECT_THROW(TBoundCheckBox(kField, *dialog, &flag), platform::LibraryError) << "an entry field is no check box";
}

// --- check box and radio pair -------------------------------------------------------------

TEST_F(BoundControlTest, ABoundCheckBoxShowsItsFlagAndStoresEveryClickAsOneOrZero) {
  // A value other than 0 and 1 shows that anything nonzero counts as checked, while clicks store
  // only 1 or 0.
  int flag = 7;
  TBoundCheckBox box(kBox, *dialog, &flag);
  EXPECT_TRUE(Box().IsChecked());
  UserInput::Check(*dialog, kBox, false);
  EXPECT_EQ(flag, 0);
  UserInput::Check(*dialog, kBox, true);
  EXPECT_EQ(flag, 1);
  UserInput::Check(*dialog, kOtherBox, true);
  EXPECT_EQ(flag, 1) << "another box's click is not this one's";
}

TEST_F(BoundControlTest, ABoundRadioPairSelectsByItsFlagAndStoresWhetherTheFirstIsSelected) {
  int flag = 0;
  {
    // A flag of 0 selects the second button, so one of the two is chosen from the start.
    TBoundRadioPair pair(kRadioA, kRadioB, *dialog, &flag);
    EXPECT_TRUE(Radio(kRadioB).IsChecked());
    UserInput::Check(*dialog, kRadioA, true);
    EXPECT_EQ(flag, 1);
    UserInput::Check(*dialog, kRadioB, true);
    EXPECT_EQ(flag, 0);
  }
  // Set after the first pair has ended, so the new pair alone reads it; 3 is nonzero and selects
  // the first button.
  flag = 3;
  TBoundRadioPair again(kRadioA, kRadioB, *dialog, &flag);
  EXPECT_TRUE(Radio(kRadioA).IsChecked());
}

// --- dependent controls -------------------------------------------------------------------

struct DependentCase {
  const char* name;
  // 1 asks for a checked button; the cases with 0 and 2 both ask for an unchecked one.
  int wantedState;
  bool checked;
  bool buttonEnabled;
  bool enabled;
};

void PrintTo(const DependentCase& c, std::ostream* out) { *out << c.name; }

class DependentControlTest : public BoundControlTest, public ::testing::WithParamInterface<DependentCase> {};

TEST_P(DependentControlTest, EveryDependentKindIsEnabledExactlyWhileItsButtonIsEnabledAndInTheWantedState) {
  const DependentCase& c = GetParam();
  std::string text;
  int flag = 0;
  // The state is reached through the button's changes, so each one reapplies the rule.
  Box().SetChecked(!c.checked);
  // The three kinds hang on one button at the same time. The entry field and the check box also
  // bind a value, while the label only follows the button.
  TDependentEntryField field(kField, *dialog, &text, Box(), c.wantedState);
  TDependentCheckBox box(kOtherBox, *dialog, &flag, Box(), c.wantedState);
  TDependentControl label(kLabel, *dialog, Box(), c.wantedState);
  // Changes the control directly instead of clicking, so the dependents must follow changes made
  // by the program too.
  Box().SetChecked(c.checked);
  // In the case button_disabled the button is already in the wanted state, so this step alone has
  // to turn the dependents off.
  Box().Enable(c.buttonEnabled);
  for (int id : {kField, kOtherBox, kLabel}) {
    EXPECT_EQ(dialog->Descendant(id)->IsEnabled(), c.enabled) << "control " << id;
  }
}

// The expected result is buttonEnabled && checked == (wantedState == 1). For wantedState 2 and an
// unchecked button both sides of the comparison are false, so the control is enabled.
INSTANTIATE_TEST_SUITE_P(Cases, DependentControlTest,
                         ::testing::Values(DependentCase{"wanted_1_checked", 1, true, true, true},
                                           DependentCase{"wanted_1_unchecked", 1, false, true, false},
                                           DependentCase{"wanted_0_unchecked", 0, false, true, true},
                                           DependentCase{"wanted_0_checked", 0, true, true, false},
                                           DependentCase{"wanted_2_counts_as_not_checked", 2, false, true, true},
                                           DependentCase{"button_disabled", 0, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoundControlTest, ADependentFieldFollowsTheClicksOfItsButtonAndItsValueStillBinds) {
  std::string text;
  // The box starts unchecked, which is the wanted state 0, so the field is enabled before any
  // click.
  TDependentEntryField field(kField, *dialog, &text, Box(), 0);
  EXPECT_TRUE(Field().IsEnabled());
  UserInput::Check(*dialog, kBox, true);
  EXPECT_FALSE(Field().IsEnabled());
  // Returns the box to the wanted state first, so the field is enabled again when the text is set.
  UserInput::Check(*dialog, kBox, false);
  UserInput::SetText(*dialog, kField, "CONTEXT");
  EXPECT_EQ(text, "CONTEXT");
}

// --- member-function connectors -----------------------------------------------------------

struct Page {
  // Keeps a null window as an entry too, which lets a test tell a call without a window from no
  // call.
  void Used(platform::Window* window) { used.push_back(window); }
  void Checked(bool checked) { states.push_back(checked); }
  std::vector<platform::Window*> used;
  std::vector<bool> states;
};

TEST_F(BoundControlTest, AMemberHandlerCallsItsPageWithTheRegisteredWindowOfTheEvent) {
  Page page;
  TMemberEventHandler handler({&Radio(kRadioA), &Radio(kRadioB), &Radio(kRadioC)}, &page, &Page::Used);
  UserInput::Check(*dialog, kRadioB, true);
  UserInput::Check(*dialog, kRadioA, true);
  UserInput::Check(*dialog, kRadioC, true);
  // The order is that of the clicks, not of registration, and each click gives one entry: the
  // button that loses its selection does not call the page.
  EXPECT_EQ(page.used, (std::vector<platform::Window*>{&Radio(kRadioB), &Radio(kRadioA), &Radio(kRadioC)}));
}

TEST_F(BoundControlTest, AnEventFromAWindowThatIsNotRegisteredCallsTheMemberWithNone) {
  Page page;
  TMemberEventHandler handler({&Radio(kRadioA), &Radio(kRadioB)}, &page, &Page::Used);
  // Listens on the dialog as well, so the click on a box outside the registered list reaches the
  // handler; it finds no window for that id and passes null.
  handler.HandleEventsFor(*dialog);
  UserInput::Check(*dialog, kBox, true);
  EXPECT_EQ(page.used, (std::vector<platform::Window*>{nullptr}));
  EXPECT_EQ(handler.WindowFor(kRadioA), &Radio(kRadioA));
  EXPECT_EQ(handler.WindowFor(kRadioC), nullptr);
}

TEST_F(BoundControlTest, ACheckStateHandlerCallsItsPageWithTheStateOfItsOwnControlOnly) {
  Page page;
  TCheckStateHandler handler(Box(), &page, &Page::Checked);
  UserInput::Check(*dialog, kBox, true);
  UserInput::Check(*dialog, kOtherBox, true);
  UserInput::Check(*dialog, kBox, false);
  // Two entries for three clicks: the one on the other box in between leaves no trace.
  EXPECT_EQ(page.states, (std::vector<bool>{true, false}));
}

// --- product radio pairs ------------------------------------------------------------------

class ProductRadioPairTest : public BoundControlTest {
 protected:
  // The size alone decides how a product behaves here: 5000000 bytes fit on drive C, 90000000 fit
  // on no drive.
  std::unique_ptr<NotifyingProduct> Product(std::uint64_t bytes) {
    return std::make_unique<NotifyingProduct>("Test Product", "TP", "TESTPROD", nullptr,
                                              MakeProductRequirement(bytes, ""), "4.50.1", "ABC");
  }
};

TEST_F(ProductRadioPairTest, ThePairShowsWhetherTheProductIsPlacedAndItsClicksSelectAndDeselectIt) {
  auto product = Product(5000000);
  // Building the pair may change the product: one without a drive is given its default drive,
  // though it is not placed by that.
  TProductRadioPair pair(kRadioA, kRadioB, *dialog, product.get());
  EXPECT_EQ(Letter(product->GetTargetDrive()), 'C') << "a product without a drive gets its default drive";
  EXPECT_TRUE(Radio(kRadioB).IsChecked());

  UserInput::Check(*dialog, kRadioA, true);
  EXPECT_TRUE(product->IsPlaced());
  // Placing the product reserves its bytes on the drive and deselecting it gives them back, so the
  // reservation returns to 0.
  EXPECT_EQ(Reserved('C'), 5000000u);
  UserInput::Check(*dialog, kRadioB, true);
  EXPECT_FALSE(product->IsPlaced());
  EXPECT_EQ(Reserved('C'), 0u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ProductRadioPairTest, InstallingAProductThatFitsNoDriveShowsItsMessageAndDisablesThePair) {
  auto product = Product(90000000);
  TProductRadioPair pair(kRadioA, kRadioB, *dialog, product.get());
  ASSERT_TRUE(Radio(kRadioA).IsEnabled()) << "its message has not been shown yet";
  // The selection fails, so the click is undone: the second button ends up selected although the
  // first was clicked.
  UserInput::Check(*dialog, kRadioA, true);
  EXPECT_EQ(messages, (std::vector<std::string>{"There is not enough free disk space on any drive for Test Product."}));
  EXPECT_FALSE(Radio(kRadioA).IsEnabled());
  EXPECT_FALSE(Radio(kRadioB).IsEnabled());
  EXPECT_TRUE(Radio(kRadioB).IsChecked());
  EXPECT_FALSE(product->IsPlaced());

  // Both buttons are enabled by hand, so that finding them disabled afterwards is the work of the
  // new pair and not left over from the click.
  Radio(kRadioA).Enable();
  Radio(kRadioB).Enable();
  TProductRadioPair shownBefore(kRadioA, kRadioB, *dialog, product.get());
  EXPECT_FALSE(Radio(kRadioA).IsEnabled()) << "a pair built after the message was shown starts disabled";
  // The new pair disables its buttons without showing the message a second time.
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ProductRadioPairTest, TheVariantRadioInstallsTcpipWithItsFlagAndTheInstallRadioClearsIt) {
  ConfigObject* config = PublishConfig();
  TcpipProduct& tcpip = *config->tcpipProduct;
  // Starts from a product that is not placed, so the pair opens on its deselecting button.
  tcpip.Select(false, false);
  // The variant button comes second in the arguments and the deselecting one third, so the ids are
  // not in the order of the dialog.
  TProductRadioPairWithVariant pair(kRadioA, kRadioC, kRadioB, *dialog, &tcpip);
  EXPECT_TRUE(Radio(kRadioB).IsChecked());

  UserInput::Check(*dialog, kRadioC, true);
  EXPECT_TRUE(tcpip.IsPlaced());
  EXPECT_EQ(tcpip.wizardFlag, 1);
  // Moving from the variant to the plain installation keeps the product placed and changes only
  // the flag.
  UserInput::Check(*dialog, kRadioA, true);
  EXPECT_TRUE(tcpip.IsPlaced());
  EXPECT_EQ(tcpip.wizardFlag, 0);
  // Sets the flag to 1 again, as the check that deselecting clears it would otherwise pass on a
  // flag that was already 0.
  UserInput::Check(*dialog, kRadioC, true);
  UserInput::Check(*dialog, kRadioB, true);
  EXPECT_FALSE(tcpip.IsPlaced());
  EXPECT_EQ(tcpip.wizardFlag, 0);

  UserInput::Check(*dialog, kRadioC, true);
  // Built on a product that is already placed, so it must choose between the two installing
  // buttons by the flag.
  TProductRadioPairWithVariant shown(kRadioA, kRadioC, kRadioB, *dialog, &tcpip);
  EXPECT_TRUE(Radio(kRadioC).IsChecked()) << "a placed product with its flag set shows the variant";
}

TEST_F(ProductRadioPairTest, AVariantPairOfAProductThatCannotBeInstalledDisablesAllThreeRadios) {
  ConfigObject* config = PublishConfig();
  TcpipProduct& tcpip = *config->tcpipProduct;
  tcpip.Select(false, false);
  // The last argument leaves the message marked as shown, as the assertion below confirms; the
  // pair therefore starts disabled without a click.
  tcpip.MarkUnavailable(kReasonExcluded, "Not with %Product.", true);
  ASSERT_TRUE(tcpip.IsMessageShown());
  TProductRadioPairWithVariant pair(kRadioA, kRadioC, kRadioB, *dialog, &tcpip);
  for (int id : {kRadioA, kRadioB, kRadioC}) EXPECT_FALSE(Radio(id).IsEnabled()) << id;
  EXPECT_TRUE(Radio(kRadioB).IsChecked());
}

}  // namespace
