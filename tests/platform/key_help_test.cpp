/*
 * Checks the line of key hints built from whichever control has the focus. The parameterised cases
 * each focus one control of a dialog read from a small text library and compare the whole line, so
 * wording, order and double spaces all count. The control's own hints come first, then what Enter
 * and Esc do in the words of the buttons. The remaining tests cover an open list, a window without
 * buttons, a dialog inside the window, and message boxes, which need no window.
 */
#include "platform/key_help.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/buttons.h"
#include "platform/container.h"
#include "platform/frame_window.h"
#include "platform/list_controls.h"
#include "platform/message_box.h"
#include "platform/user_input.h"
#include "tests/platform/window_test_support.h"

// The line at the foot of the terminal that names the keys of the focused control, in the
// words of the window's own buttons.
namespace {

// Buttons 1 and 2 give the words for Enter and Esc, here Next and Back. Dialog 620 has no push
// button, so its line shows the fallback words.
constexpr const char* kLibrary =
    "dialog 600 0 0 400 300 Keys\n"
    "  control 601 entryfield 10 260 100 20 group tabstop\n"
    "  control 602 checkbox 10 240 100 20 tabstop text=Box\n"
    "  control 603 radiobutton 10 220 100 20 group tabstop text=One\n"
    "  control 604 radiobutton 10 200 100 20 text=Two\n"
    "  control 605 listbox 120 200 100 60 group tabstop\n"
    "  control 606 listbox 120 130 100 60 tabstop multiple\n"
    "  control 607 dropdown 230 240 100 20 tabstop\n"
    "  control 608 container 230 130 150 100 tabstop\n"
    "  control 609 tree 10 40 150 80 tabstop\n"
    "  control 610 pushbutton 200 40 60 24 tabstop text=Drives...\n"
    "  control 1 pushbutton 200 10 60 24 group tabstop text=Next\n"
    "  control 2 pushbutton 270 10 60 24 tabstop text=Back\n"
    "  control 1518 pushbutton 330 10 60 24 tabstop text=Help\n"
    "end\n"
    "dialog 620 0 0 200 100 Plain\n"
    "  control 621 checkbox 10 50 100 20 group tabstop text=Box\n"
    "end\n";

struct LineCase {
  const char* name;
  int focus;
  const char* line;
  friend void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }
};

// Takes only the parameter interface, because WindowTest already brings the test base; that lets
// TEST_P and TEST_F share the one fixture.
class KeyHelpTest : public WindowTest, public ::testing::WithParamInterface<LineCase> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The library must be in use before the window is made, since the window is built from dialog
    // 600 by number alone.
    UseLibrary(kLibrary);
    frame = std::make_unique<platform::FrameWindow>(600, nullptr, nullptr);
    frame->Show();
    frame->Find<platform::DropDown>(607)->Append("alpha");
  }
  void TearDown() override {
    // The window goes first, while what WindowTest set up for it still stands.
    frame.reset();
    WindowTest::TearDown();
  }
  std::unique_ptr<platform::FrameWindow> frame;
};

TEST_P(KeyHelpTest, TheLineNamesTheKeysOfTheFocusedControl) {
  frame->Descendant(GetParam().focus)->SetFocus();
  EXPECT_EQ(platform::KeyHelpLine(*frame), GetParam().line);
}

// Enter names button 1 except when a push button has the focus, which then names itself: 610 gives
// "Enter Drives", its label without the dots, and 2 gives "Enter Back".
INSTANTIATE_TEST_SUITE_P(
    Controls, KeyHelpTest,
    ::testing::Values(
        LineCase{"EntryField", 601, "Tab next  Enter Next  Esc Back  F1 Help"},
        LineCase{"CheckBox", 602, "Tab next  Space check  Enter Next  Esc Back  F1 Help"},
        LineCase{"RadioGroup", 604, "Tab next  Arrows choose  Enter Next  Esc Back  F1 Help"},
        LineCase{"ListBox", 605, "Tab next  Arrows select  Enter Next  Esc Back  F1 Help"},
        LineCase{"ListOfSeveralSelections", 606, "Tab next  Arrows move  Space select  Enter Next  Esc Back  F1 Help"},
        LineCase{"DropDown", 607, "Tab next  Arrows choose  Space list  Enter Next  Esc Back  F1 Help"},
        LineCase{"Container", 608, "Tab next  Arrows select  Enter Next  Esc Back  F1 Help"},
        LineCase{"Tree", 609, "Tab next  Arrows select  Enter Next  Esc Back  F1 Help"},
        LineCase{"APushButtonIsPressedByEnter", 610, "Tab next  Enter Drives  Esc Back  F1 Help"},
        LineCase{"TheCancelButtonToo", 2, "Tab next  Enter Back  Esc Back  F1 Help"}));

TEST_F(KeyHelpTest, AnOpenDropDownNamesTheKeysOfItsList) {
  frame->Descendant(607)->SetFocus();
  platform::UserInput::PressKey(*frame, platform::Key::kF4);
  EXPECT_EQ(platform::KeyHelpLine(*frame), "Arrows move  Enter take  Esc close");
}

TEST_F(KeyHelpTest, AWindowWithoutButtonsNamesOkAndCancel) {
  platform::FrameWindow plain(620, nullptr, nullptr);
  plain.Show();
  plain.Descendant(621)->SetFocus();
  EXPECT_EQ(platform::KeyHelpLine(plain), "Tab next  Space check  Enter OK  Esc Cancel  F1 Help");
}

// A control of a dialog inside the window (a page of the configuration window) is worked
// with the window's buttons where the page's own have no label.
TEST_F(KeyHelpTest, APageInsideTheWindowNamesTheWindowsButtons) {
  platform::FrameWindow page(620, frame.get(), frame.get());
  page.Show();
  // A button 1 without text inside the page. If its empty label were taken, nothing would follow
  // Enter; the search has to pass over it to the window's Next.
  platform::PushButton trap(1, &page, &page, {});
  trap.Show();
  page.Descendant(621)->SetFocus();
  EXPECT_EQ(platform::KeyHelpLine(*frame), "Tab next  Space check  Enter Next  Esc Back  F1 Help");
}

TEST(MessageBoxKeyHelp, TheLineNamesTheFocusedAnswerAndWhatEscGives) {
  platform::MessageBoxKeys yesNo(platform::MessageBoxButtons::kYesNo);
  EXPECT_EQ(platform::MessageBoxKeyHelp(yesNo), "Tab next  Enter Yes  Esc No");
  // Tab moves the focus from Yes to No, which changes the word after Enter while Esc still gives
  // No.
  yesNo.Press(platform::Key::kTab);
  EXPECT_EQ(platform::MessageBoxKeyHelp(yesNo), "Tab next  Enter No  Esc No");
  platform::MessageBoxKeys ok(platform::MessageBoxButtons::kOk);
  EXPECT_EQ(platform::MessageBoxKeyHelp(ok), "Enter OK  Esc OK");
  // With three answers and none that Esc could give, the Esc hint is left out; with the single OK
  // above it was Tab that had nothing to name.
  platform::MessageBoxKeys three(platform::MessageBoxButtons::kAbortRetryIgnore);
  EXPECT_EQ(platform::MessageBoxKeyHelp(three), "Tab next  Enter Abort");
}

}  // namespace
