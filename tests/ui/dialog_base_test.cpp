/*
 * Runs scripted modal dialogs against templates written as text, and checks how they end, how
 * commands travel, which help panel appears, and where the dialog and its controls end up. A test
 * first fills the resource library, then scripts the user through a driver, and only then builds
 * the dialog and shows it, because showing blocks until the script has ended the dialog. The
 * layout tests need no driver: they build a dialog and read its bounds straight away. Rectangles
 * have their origin at the lower left, so y plus height is the top edge.
 */
#include "ui/dialog_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/entry_field.h"
#include "platform/test_driver.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/background_window.h"

namespace {

using platform::Rect;

// Each line gives an id followed by x, y, width and height. The ids of the buttons are also the
// commands they send, so pressing control 1 or 2 yields the value that the show returns.
constexpr const char* kDialogs =
    "dialog 500 0 0 200 100 Test dialog\n"
    "  control 501 entryfield 10 60 100 20 group tabstop\n"
    "  control 8124 pushbutton 120 60 70 20 tabstop text=Configure...\n"
    "  control 1 pushbutton 10 10 50 20 tabstop text=OK\n"
    "  control 2 pushbutton 70 10 50 20 tabstop text=Cancel\n"
    "  control 1518 pushbutton 130 10 50 20 tabstop text=Help\n"
    "end\n";

class DialogBaseTest : public DialogTest {};

TEST_F(DialogBaseTest, OkAndCancelEndTheShowWithTheirCommand) {
  // The library must be in place before the dialog is built, since the constructor gets only the
  // id 500 and has to find the template there.
  UseLibrary(kDialogs);
  for (int command : {1, 2}) {
    platform::TestDriver driver;
    driver.ExpectDialog(500).Press(command);
    TDialogBase dialog(500, nullptr, nullptr);
    EXPECT_EQ(dialog.ShowModally(), command);
    // The return value alone would not show that the whole script was used up, so this is checked
    // as well.
    EXPECT_TRUE(driver.Finished());
  }
}

TEST_F(DialogBaseTest, ACommandTheDialogDoesNotHandleLeavesItOpen) {
  UseLibrary(kDialogs);
  platform::TestDriver driver;
  // Starts as false so that the test also fails if the scripted step never runs.
  bool stillOpen = false;
  // 8124 comes from a button of the template, while 4711 belongs to no control and is sent as a
  // bare command. The state has to be sampled inside the script, because ShowModally returns only
  // after the closing press of 2.
  driver.ExpectDialog(500).Press(8124).Command(4711).Do([&](platform::FrameWindow& window) {
    stillOpen = window.IsShowing() && !window.IsDismissed();
  }).Press(2);
  TDialogBase dialog(500, nullptr, nullptr);
  EXPECT_EQ(dialog.ShowModally(), 2);
  EXPECT_TRUE(stillOpen);
}

TEST_F(DialogBaseTest, ClosingFromTheFrameIsTheDialogsCancel) {
  UseLibrary(kDialogs);
  platform::TestDriver driver;
  driver.ExpectDialog(500).Close();
  TDialogBase dialog(500, nullptr, nullptr);
  // Closing the frame gives the same result as the Cancel button, so a caller needs no separate
  // case for it.
  EXPECT_EQ(dialog.ShowModally(), 2);
}

// What a derived dialog does with the commands it knows before the base sees the rest.
class CountingDialog : public TDialogBase {
 public:
  CountingDialog() : TDialogBase(500, nullptr, nullptr) {}
  int configures = 0;

 protected:
  // Returning true marks the command as dealt with and keeps it from the base. Everything else
  // must be passed on, or OK and Cancel would no longer end the show.
  bool HandleCommand(platform::Event& event) override {
    if (event.id == 8124) {
      ++configures;
      return true;
    }
    return TDialogBase::HandleCommand(event);
  }
};

TEST_F(DialogBaseTest, ADerivedDialogSeesItsCommandsAndLeavesTheRestToTheBase) {
  UseLibrary(kDialogs);
  platform::TestDriver driver;
  // The second press of 8124 can only be counted if the first one left the dialog open.
  driver.ExpectDialog(500).Press(8124).Press(8124).Press(1);
  CountingDialog dialog;
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(dialog.configures, 2);
}

// One row of the help table test. The panels are those expected for a single help request, not for
// the whole script.
struct HelpCase {
  const char* name;
  bool helpMade;
  int dialogId;
  std::vector<int> panels;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.name; }

class DialogHelpTest : public DialogBaseTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(DialogHelpTest, HelpButtonAndF1ShowTheDialogsPanelAndKeepItOpen) {
  const HelpCase& c = GetParam();
  std::string templ = kDialogs;
  // Only the three characters of the id are replaced; the longer search text ties the match to the
  // header line. With 17280 the header becomes "dialog 17280 0 0 200 100 Test dialog".
  templ.replace(templ.find("500 0 0"), 3, std::to_string(c.dialogId));
  UseLibrary(templ);
  if (c.helpMade) UseHelp("panel 5950 The configuration window\nPages.\npanel 2213 User information\nNames.\n");
  platform::TestDriver driver;
  // Help is asked for twice, by button and by F1, and the final OK works only if neither request
  // closed the dialog.
  driver.ExpectDialog(c.dialogId).Press(1518).PressKey(platform::Key::kF1).Press(1);
  TDialogBase dialog(c.dialogId, nullptr, nullptr);
  EXPECT_EQ(dialog.ShowModally(), 1);
  // Two requests show the same panels twice: {2213} becomes {2213, 2213}, and an empty list stays
  // empty.
  std::vector<int> twice = c.panels;
  twice.insert(twice.end(), c.panels.begin(), c.panels.end());
  EXPECT_EQ(platform::Windows().HelpPanelsShown(), twice);
}

// The first and last cases share the id 17280, so the only difference between them is whether a
// help instance exists. Id 1200 has help available but no panel to show.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogHelpTest,
    ::testing::Values(HelpCase{"PanelOfTheTable", true, 17280, {2213}},
                      HelpCase{"WindowWithoutEntry", true, 1200, {}},
                      HelpCase{"NoHelpInstance", false, 17280, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogBaseTest, ADialogMadeWithoutParentOrOwnerLiesOnTheBackgroundAndIsOwnedByItsHiddenFrame) {
  UseLibrary(kDialogs);
  TDialogBase dialog(500, nullptr, nullptr);
  EXPECT_EQ(dialog.Parent(), &backgroundWindow());
  platform::Window* frame = backgroundWindow().GetOwnerFrame();
  // An assertion that stops the test, because the frame is dereferenced below.
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(dialog.Owner(), frame);
  EXPECT_FALSE(frame->IsVisible());
  EXPECT_EQ(backgroundWindow().GetOwnerFrame(), frame) << "one hidden frame only";
}

TEST_F(DialogBaseTest, ADialogOwnedByTheHiddenFrameIsCentredOnTheScreenLessATitleBar) {
  UseLibrary(kDialogs);
  machine.Set("host", "screen", "1000 700");
  TDialogBase dialog(500, nullptr, nullptr);
  CenterDialog(dialog);
  Rect place = dialog.DesktopBounds();
  // Reference (0, 0)-(1000, 678): centre (500, 339).
  EXPECT_EQ(place.x + place.width / 2, 500);
  // The title bar takes 22 of the 700 rows, and half of the remaining 678 is 339. Averaging the
  // two edges keeps the check independent of the dialog's height.
  EXPECT_EQ((place.y + place.Top()) / 2, 339);
}

TEST_F(DialogBaseTest, ADialogOwnedByAnotherWindowIsCentredOnIt) {
  UseLibrary(kDialogs);
  // Declared before the dialog so that it outlives it. Its centre is 100 + 400 / 2 = 300 across
  // and 50 + 300 / 2 = 200 up.
  platform::Window owner(7, nullptr, nullptr, Rect{100, 50, 400, 300});
  TDialogBase dialog(500, nullptr, &owner);
  CenterDialog(dialog);
  Rect place = dialog.DesktopBounds();
  EXPECT_EQ((place.x + place.Right()) / 2, 300);
  EXPECT_EQ((place.y + place.Top()) / 2, 200);
}

// Font texts 8 points (5 x 12 pixels a character) against 10 points (6 x 15): ratios 76
// and 80 in 64ths.
constexpr const char* kFonts =
    "string 673 8.Tree Sans\n"
    "string 674 10.Tree Sans\n"
    "string 675 8.Dialog Sans\n"
    "string 676 10.Dialog Sans\n";

struct FontCase {
  const char* name;
  int screenWidth;
  const char* font;
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

class DialogFontTest : public DialogBaseTest, public ::testing::WithParamInterface<FontCase> {};

// The two cases sit on either side of the limit: 1023 pixels still gives the small font and 1024
// the large one. The screen is set before the dialog is built, as the font is chosen during
// construction.
TEST_P(DialogFontTest, TheFontFollowsTheDesktopWidth) {
  UseLibrary(std::string(kFonts) + kDialogs);
  machine.Set("host", "screen", std::to_string(GetParam().screenWidth) + " 768");
  TDialogBase dialog(500, nullptr, nullptr);
  EXPECT_EQ(dialog.Child(8124)->OwnFont(), GetParam().font);
}

INSTANTIATE_TEST_SUITE_P(Table, DialogFontTest,
                         ::testing::Values(FontCase{"Narrow", 1023, "8.Dialog Sans"},
                                           FontCase{"Wide", 1024, "10.Dialog Sans"}),
                         [](const auto& info) { return std::string(info.param.name); });

// No screen size is set, so this relies on the temporary machine being a wide one by default. The
// ratios are 6 * 64 / 5 = 76 and 15 * 64 / 12 = 80 with fractions cut off, and each coordinate is
// cut off again: the width 200 becomes 237 and the height 100 becomes 125.
TEST_F(DialogBaseTest, AWideDesktopScalesTheWholeLayoutAndAnEntryFieldIsOneLineHigh) {
  UseLibrary(std::string(kFonts) + kDialogs);
  TDialogBase dialog(500, nullptr, nullptr);
  EXPECT_EQ(dialog.Bounds(), (Rect{0, 0, 200 * 76 / 64, 100 * 80 / 64}));
  EXPECT_EQ(dialog.Child(8124)->Bounds(), (Rect{120 * 76 / 64, 60 * 80 / 64, 70 * 76 / 64, 20 * 80 / 64}));
  // 20 pixels scaled to 25, then 15 high (10 points), raised by (25 - 15 + 1) / 2.
  EXPECT_EQ(dialog.Child(501)->Bounds(), (Rect{10 * 76 / 64, 75 + 5, 100 * 76 / 64, 15}));
}

// With no control left to take the new font there is nothing to scale for, so even the entry field
// keeps its 20 pixels instead of shrinking to one line.
TEST_F(DialogBaseTest, ADialogWhoseControlsAllHaveTheirOwnFontKeepsItsLayout) {
  UseLibrary(std::string(kFonts) +
             "dialog 510 0 0 200 100 Own fonts\n"
             "  control 511 entryfield 10 60 100 20 font=12.Own_Face\n"
             "  control 1 pushbutton 10 10 50 20 font=12.Own_Face text=OK\n"
             "end\n");
  TDialogBase dialog(510, nullptr, nullptr);
  EXPECT_EQ(dialog.Bounds(), (Rect{0, 0, 200, 100}));
  EXPECT_EQ(dialog.Child(511)->Bounds(), (Rect{10, 60, 100, 20}));
  // An underscore in the template's font name stands for a space, since spaces separate the
  // fields.
  EXPECT_EQ(dialog.Child(511)->OwnFont(), "12.Own Face");
}

TEST_F(DialogBaseTest, TheDialogThatKeepsItsFrameScalesOnlyItsReFontedControlsAtTheirTopEdge) {
  UseLibrary(std::string(kFonts) +
             "dialog 3300 0 0 300 200 Keeps its frame\n"
             "  control 3301 static 10 100 100 40 text=Scaled\n"
             "  control 3302 static 150 100 100 40 font=8.Own_Face text=Keeps its font\n"
             "end\n");
  TDialogBase dialog(3300, nullptr, nullptr);
  EXPECT_EQ(dialog.Bounds(), (Rect{0, 0, 300, 200}));
  // Width and height are scaled but x is not. The top edge stays at 100 + 40 = 140, so with the
  // new height of 40 * 80 / 64 = 50 the control starts at 90.
  EXPECT_EQ(dialog.Child(3301)->Bounds(), (Rect{10, 100 + 40 - 50, 100 * 76 / 64, 50}));
  EXPECT_EQ(dialog.Child(3302)->Bounds(), (Rect{150, 100, 100, 40})) << "a control with its own font stays";
}

}  // namespace
