/*
 * Checks how the keyboard focus moves between the controls of a dialog and which events go with
 * it. A dialog template gives each test the same controls; focus is then changed directly, by Tab
 * keys, by a posted message, by a modal dialog or by destroying the window that has it. Handlers
 * attached to windows record events in order, and Windows(), shared by the whole program, tells
 * which window has the focus and holds posted messages until they are dispatched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/entry_field.h"
#include "platform/event_handler.h"
#include "platform/frame_window.h"
#include "platform/test_driver.h"
#include "platform/user_input.h"
#include "tests/platform/window_test_support.h"

namespace {

using platform::Event;
using platform::EventKind;

// Builds a frame from template 300, whose entry fields, check box and buttons are tab stops while
// the static text 302 is not. Template 310 is there for the dialog nested in another.
class WindowFocusTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The templates must be in place before the frame is made, because the frame is given only an
    // id and takes its controls from them.
    UseLibrary(
        "dialog 300 0 0 300 200 Focus\n"
        "  control 301 entryfield 10 150 100 20 group tabstop\n"
        "  control 302 static 10 130 100 20 text=not a stop\n"
        "  control 303 checkbox 10 110 100 20 tabstop text=Box\n"
        "  control 304 entryfield 10 90 100 20 tabstop\n"
        "  control 1 pushbutton 10 10 60 24 group tabstop text=OK\n"
        "  control 2 pushbutton 80 10 60 24 tabstop text=Cancel\n"
        "end\n"
        "dialog 310 0 0 100 100 Inner page\n"
        "  control 311 entryfield 0 0 10 10 tabstop\n"
        "end\n");
    frame = std::make_unique<platform::FrameWindow>(300, nullptr, nullptr);
    frame->Show();
  }
  void TearDown() override {
    frame.reset();
    WindowTest::TearDown();
  }
  std::vector<int> TabIds() {
    std::vector<int> ids;
    for (platform::Window* window : frame->TabOrder()) ids.push_back(window->Id());
    return ids;
  }
  std::unique_ptr<platform::FrameWindow> frame;
};

TEST_F(WindowFocusTest, AFocusChangeTellsTheLosingWindowFirstThenTheGainingOneWithTheOtherSide) {
  platform::Window* a = frame->Descendant(301);
  platform::Window* b = frame->Descendant(304);
  std::vector<std::string> seen;
  platform::FunctionHandler watch([&](Event& event) {
    if (event.kind != EventKind::kFocus) return false;
    seen.push_back(std::to_string(event.window->Id()) + (event.gaining ? " gains from " : " loses to ") +
                   std::to_string(event.other != nullptr ? event.other->Id() : -1));
    return false;
  });
  watch.HandleEventsFor(*a);
  watch.HandleEventsFor(*b);
  a->SetFocus();
  b->SetFocus();
  b->SetFocus();  // no change: no events
  EXPECT_EQ(seen, (std::vector<std::string>{"301 gains from -1", "301 loses to 304", "304 gains from 301"}));
  EXPECT_TRUE(b->HasFocus());
  EXPECT_FALSE(a->HasFocus());
}

TEST_F(WindowFocusTest, TabOrderFollowsTheTemplateAndSkipsDisabledHiddenAndOtherStops) {
  // The order is that of the template, not of the ids: 1 and 2 come last.
  EXPECT_EQ(TabIds(), (std::vector<int>{301, 303, 304, 1, 2}));
  frame->Descendant(303)->Disable();
  frame->Descendant(304)->Hide();
  EXPECT_EQ(TabIds(), (std::vector<int>{301, 1, 2}));
}

TEST_F(WindowFocusTest, TabAndBackTabMoveRoundTheEnds) {
  // Starts at the last stop: Tab goes to 301 and 303, then two steps back lead through 301 to 2
  // again, so both ends are crossed.
  frame->Descendant(2)->SetFocus();
  platform::UserInput::PressKey(*frame, platform::Key::kTab);
  EXPECT_EQ(platform::Windows().Focus()->Id(), 301);
  platform::UserInput::PressKey(*frame, platform::Key::kTab);
  EXPECT_EQ(platform::Windows().Focus()->Id(), 303);
  platform::UserInput::PressKey(*frame, platform::Key::kBackTab);
  platform::UserInput::PressKey(*frame, platform::Key::kBackTab);
  EXPECT_EQ(platform::Windows().Focus()->Id(), 2);
}

TEST_F(WindowFocusTest, ADialogInsideADialogKeepsATabOrderOfItsOwn) {
  platform::FrameWindow page(310, frame.get(), frame.get());
  page.Show();
  // The page is a child of the frame, yet its stop 311 must not show up in the frame's own round.
  EXPECT_EQ(TabIds(), (std::vector<int>{301, 303, 304, 1, 2}));
  ASSERT_EQ(page.TabOrder().size(), 1u);
  EXPECT_EQ(page.TabOrder()[0]->Id(), 311);
  page.Descendant(311)->SetFocus();
  platform::UserInput::PressKey(*frame, platform::Key::kTab);
  EXPECT_EQ(platform::Windows().Focus()->Id(), 311);  // the page's own round
}

TEST_F(WindowFocusTest, EnterEscapeAndF1BecomeOkCancelAndHelp) {
  std::vector<std::string> seen;
  platform::FunctionHandler watch([&](Event& event) {
    if (event.kind == EventKind::kCommand) seen.push_back("command " + std::to_string(event.id));
    if (event.kind == EventKind::kHelp) seen.push_back("help " + std::to_string(event.window->Id()));
    // Commands other than 1518 are marked as handled. Letting 1518 through is what makes the
    // default turn it into a help request.
    return event.kind == EventKind::kCommand && event.id != 1518;
  });
  watch.HandleEventsFor(*frame);
  frame->Descendant(301)->SetFocus();
  platform::UserInput::PressKey(*frame, platform::Key::kEnter);
  platform::UserInput::PressKey(*frame, platform::Key::kEscape);
  platform::UserInput::PressKey(*frame, platform::Key::kF1);
  frame->Descendant(2)->SetFocus();
  platform::UserInput::PressKey(*frame, platform::Key::kEnter);  // the focused button
  frame->SendCommand(1518);  // unhandled Help command asks for help
  // Enter in the entry field gives the OK id 1, but on the focused button 2 it gives that button's
  // id. Both help events name the frame, 300, not the control with the focus.
  EXPECT_EQ(seen, (std::vector<std::string>{"command 1", "command 2", "help 300", "command 2", "command 1518",
                                            "help 300"}));
}

TEST_F(WindowFocusTest, AFocusMovePostedAsAUserMessageHappensAfterTheCurrentEvent) {
  // The pattern of a focus trap: the button that gains the focus posts 0x1001 with the
  // target's handle, and the move happens once the focus change itself is over.
  platform::Window* trap = frame->Descendant(2);
  platform::Window* target = frame->Descendant(301);
  bool movedInside = false;
  platform::FunctionHandler relay([&](Event& event) {
    if (event.kind == EventKind::kFocus && event.gaining) {
      // Sends a handle and not a pointer, so that the receiver can look the window up again and do
      // nothing if FromHandle finds none.
      trap->PostUserMessage(0x1001, target->Handle());
      // Would be true if the post were carried out at once, within the focus event.
      movedInside = target->HasFocus();
      return false;
    }
    if (event.kind == EventKind::kUser && event.id == 0x1001) {
      if (platform::Window* to = platform::Windows().FromHandle(event.param1)) to->SetFocus();
      return true;
    }
    return false;
  });
  relay.HandleEventsFor(*trap);
  trap->SetFocus();
  EXPECT_FALSE(movedInside);
  EXPECT_TRUE(trap->HasFocus());
  // One post only: the handler reacts to gaining the focus, and its move makes the trap lose it,
  // so dispatching starts no new round.
  EXPECT_EQ(platform::Windows().PendingPosts(), 1u);
  platform::Windows().DispatchPosted();
  EXPECT_TRUE(target->HasFocus());
}

TEST_F(WindowFocusTest, AModalDialogFocusesItsFirstTabStopAndGivesTheFocusBack) {
  platform::Window* before = frame->Descendant(304);
  before->SetFocus();
  platform::FrameWindow dialog(300, nullptr, frame.get());
  platform::TestDriver driver;
  int focusedInside = 0;
  // The script is set up before ShowModally, which returns only after the dialog is dismissed. It
  // notes the focus while the dialog is up, then presses button 1; the handler dismisses with that
  // id, and it becomes the result.
  driver.Do([&](platform::FrameWindow&) { focusedInside = platform::Windows().Focus()->Id(); }).Press(1);
  platform::FunctionHandler ok([&](Event& event) {
    if (event.kind != EventKind::kCommand) return false;
    dialog.Dismiss(event.id);
    return true;
  });
  ok.HandleEventsFor(dialog);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(focusedInside, 301);
  EXPECT_EQ(platform::Windows().Focus(), before);
  EXPECT_FALSE(dialog.IsVisible());
}

TEST_F(WindowFocusTest, ADestroyedFocusWindowLeavesNoFocus) {
  {
    // Destroyed at the end of the inner scope while it has the focus. Focus() must then be null,
    // or it would point to a dead window.
    platform::EntryField field(320, frame.get(), frame.get(), {});
    field.SetFocus();
    EXPECT_EQ(platform::Windows().Focus(), &field);
  }
  EXPECT_EQ(platform::Windows().Focus(), nullptr);
}

}  // namespace
