/*
 * Checks which actions on a control raise a notification, how often, and who receives it. The
 * fixture builds a frame from a template with one control of each tested kind and attaches a
 * Recorder, which writes each control event as a line of text. Tests change controls from code,
 * through Click, or through UserInput, and then compare the recorded lines. A notification goes
 * first to the control's own handlers, then to its owner, unless a handler stops it by returning
 * true.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/container.h"
#include "platform/entry_field.h"
#include "platform/event_handler.h"
#include "platform/frame_window.h"
#include "platform/list_controls.h"
#include "platform/message_box.h"
#include "platform/user_input.h"
#include "tests/platform/window_test_support.h"

namespace {

using platform::Notification;

// The names appear in the expected lines of the tests, so changing one means changing those too. A
// kind without a case of its own reads "none".
const char* NameOf(Notification notification) {
  switch (notification) {
    case Notification::kChanged: return "changed";
    case Notification::kClicked: return "clicked";
    case Notification::kSelected: return "selected";
    case Notification::kEnter: return "enter";
    case Notification::kItemSelected: return "item-selected";
    case Notification::kItemDeselected: return "item-deselected";
    case Notification::kMouseOver: return "mouse-over";
    default: return "none";
  }
}

// Writes down every control notification its window sees: "<id> <what>[ <record text>]".
class Recorder : public platform::EventHandler {
 public:
  bool Dispatch(platform::Event& event) override {
    if (event.kind != platform::EventKind::kControl) return false;
    std::string line = std::to_string(event.id) + " " + NameOf(event.notification);
    // The record is null for controls without items of this sort, so a line is "102 clicked" for a
    // check box but "107 item-selected first" for the tree.
    if (event.record != nullptr) line += " " + event.record->Text();
    seen.push_back(line);
    // Returning false lets the event go on to further handlers, so recording does not change what
    // a test observes.
    return false;
  }
  std::vector<std::string> seen;
};

class WindowNotificationTest : public WindowTest {
 protected:
  void SetUp() override {
    // The base resets the window system, so it must run before the library is loaded into it.
    WindowTest::SetUp();
    // A group runs from one control marked group to the next: radio buttons 103 and 104 belong
    // together, and 105 starts a group of its own.
    UseLibrary(
        "dialog 100 0 0 300 200 Notifications\n"
        "  control 101 entryfield 10 150 100 20 group tabstop limit=5\n"
        "  control 102 checkbox 10 120 100 20 tabstop text=Box\n"
        "  control 103 radiobutton 10 90 100 20 group tabstop text=A\n"
        "  control 104 radiobutton 10 70 100 20 text=B\n"
        "  control 105 radiobutton 10 50 100 20 group tabstop text=C\n"
        "  control 106 listbox 150 50 100 100 tabstop\n"
        "  control 107 tree 150 10 100 30 tabstop\n"
        "  control 108 dropdown 10 10 100 30 tabstop\n"
        "end\n");
    frame = std::make_unique<platform::FrameWindow>(100, nullptr, nullptr);
    recorder.HandleEventsFor(*frame);
  }
  void TearDown() override {
    // The frame is destroyed before the window system is reset, and while the recorder attached to
    // it still exists.
    frame.reset();
    WindowTest::TearDown();
  }
  // The id must be in the template and T must match its kind, since the pointer is dereferenced
  // after the check. EXPECT is used because an ASSERT cannot return from a function that has a
  // result.
  template <class T>
  T& Control(int id) {
    T* control = frame->Find<T>(id);
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }
  std::unique_ptr<platform::FrameWindow> frame;
  Recorder recorder;
};

TEST_F(WindowNotificationTest, SettingAnEntryFieldsTextRaisesItsChange) {
  auto& field = Control<platform::EntryField>(101);
  field.SetText("abc");
  // Setting equal text counts as a change too, so three calls give three lines.
  field.SetText("abc");
  field.SetText("");
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"101 changed", "101 changed", "101 changed"}));
  EXPECT_EQ(field.Text(), "");
}

TEST_F(WindowNotificationTest, SettingACheckBoxInCodeRaisesNoClickButAClickDoes) {
  auto& box = Control<platform::CheckBox>(102);
  box.SetChecked(true);
  EXPECT_TRUE(box.IsChecked());
  EXPECT_TRUE(recorder.seen.empty());
  // A click toggles: the box goes from checked to unchecked here and back with the next click,
  // each time with one notification.
  box.Click();
  EXPECT_FALSE(box.IsChecked());
  box.Click();
  EXPECT_TRUE(box.IsChecked());
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"102 clicked", "102 clicked"}));
}

TEST_F(WindowNotificationTest, ADisabledControlIgnoresClicks) {
  auto& box = Control<platform::CheckBox>(102);
  box.Disable();
  // The click is dropped whole: neither the state changes nor is anything raised.
  box.Click();
  EXPECT_FALSE(box.IsChecked());
  EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(WindowNotificationTest, SettingARadioButtonInCodeRaisesNoClickAndClearsItsGroupOnly) {
  auto& a = Control<platform::RadioButton>(103);
  auto& b = Control<platform::RadioButton>(104);
  auto& c = Control<platform::RadioButton>(105);
  a.SetChecked(true);
  c.SetChecked(true);  // a group of its own
  // Checking b clears a, its group mate, but leaves c alone. None of these calls raises a click.
  b.SetChecked(true);
  EXPECT_FALSE(a.IsChecked());
  EXPECT_TRUE(b.IsChecked());
  EXPECT_TRUE(c.IsChecked());
  EXPECT_TRUE(recorder.seen.empty());
  a.Click();
  EXPECT_TRUE(a.IsChecked());
  EXPECT_FALSE(b.IsChecked());
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"103 clicked"}));
  // The group contains the button itself, so a's has two members and c's only one.
  ASSERT_EQ(a.Group().size(), 2u);
  EXPECT_EQ(a.Group()[1], &b);
  EXPECT_EQ(c.Group().size(), 1u);
}

TEST_F(WindowNotificationTest, SelectingATreeItemInCodeRaisesTheOldItemsDeselectFirst) {
  auto& tree = Control<platform::Container>(107);
  platform::ContainerRecord first("first"), second("second");
  tree.Insert(first);
  tree.Insert(second);
  // The first selection has nothing to deselect. Moving to second first reports first as
  // deselected, then second as selected; selecting null only deselects.
  tree.Select(&first);
  tree.Select(&second);
  tree.Select(&second);  // already selected: nothing
  tree.Select(nullptr);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"107 item-selected first", "107 item-deselected first",
                                                     "107 item-selected second", "107 item-deselected second"}));
  EXPECT_EQ(tree.Selected(), nullptr);
  // Clearing the selection leaves the cursor where it was, so the two must not be taken for one.
  EXPECT_EQ(tree.Cursored(), &second);
}

TEST_F(WindowNotificationTest, AListSelectionChangeRaisesSelectedOnce) {
  auto& list = Control<platform::ListBox>(106);
  list.Append("one");
  list.Append("two");
  list.Select(1);
  // Repeating the same index raises nothing. The changes to 1, to 0 and to -1, which means no
  // selection, give the three lines.
  list.Select(1);
  list.Select(0);
  list.Select(-1);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"106 selected", "106 selected", "106 selected"}));
  EXPECT_EQ(list.Selection(), -1);
}

TEST_F(WindowNotificationTest, ADropDownShowsTheSelectedItemsTextAndKeepsASetText) {
  auto& drop = Control<platform::DropDown>(108);
  drop.Append("C");
  drop.Append("D");
  drop.Select(1);
  EXPECT_EQ(drop.ShownText(), "D");
  // This replaces only the visible text: index 1 stays selected and no notification follows.
  drop.SetShownText("No drive");
  EXPECT_EQ(drop.Selection(), 1);
  EXPECT_EQ(drop.ShownText(), "No drive");
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"108 selected"}));
  EXPECT_EQ(drop.Kind(), platform::ControlKind::kDropDown);
}

TEST_F(WindowNotificationTest, AReadOnlyDropDownKeepsItsSelectionAgainstThePersonButNotAgainstCode) {
  auto& drop = Control<platform::DropDown>(108);
  drop.Append("COM1");
  drop.Append("COM2");
  drop.Select(0);
  drop.SetReadOnly(true);
  // The frame is shown and the list focused first so that the key press is aimed at this control.
  frame->Show();
  drop.SetFocus();
  // The key is ignored quietly, while an explicit Select by the person is an error, by index as
  // well as by text.
  platform::UserInput::PressKey(*frame, platform::Key::kDown);
  EXPECT_THROW(platform::UserInput::Select(*frame, 108, 1), platform::UserInputError);
  EXPECT_THROW(platform::UserInput::Select(*frame, 108, "COM2"), platform::UserInputError);
  EXPECT_EQ(drop.Selection(), 0);
  EXPECT_EQ(drop.ShownText(), "COM1");

  // Read-only binds the person, not the program: code may still clear the selection and set the
  // text.
  drop.Select(-1);
  drop.SetShownText("None");
  EXPECT_EQ(drop.Selection(), -1);
  EXPECT_EQ(drop.ShownText(), "None");

  drop.SetReadOnly(false);
  platform::UserInput::Select(*frame, 108, "COM2");
  EXPECT_EQ(drop.Selection(), 1);
  // The three lines come from Select(0), Select(-1) and the person's choice of COM2. The refused
  // attempts and SetShownText add none.
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"108 selected", "108 selected", "108 selected"}));
}

TEST_F(WindowNotificationTest, TheControlsOwnHandlersSeeANotificationBeforeTheOwner) {
  auto& box = Control<platform::CheckBox>(102);
  std::vector<std::string> order;
  platform::FunctionHandler own([&](platform::Event& event) {
    order.push_back("own");
    // In the control's own handler event.window is the control. At the owner it is the frame, and
    // the control is found in event.control.
    EXPECT_EQ(event.window, &box);
    return false;
  });
  platform::FunctionHandler owner([&](platform::Event& event) {
    order.push_back("owner");
    EXPECT_EQ(event.window, frame.get());
    EXPECT_EQ(event.control, &box);
    return false;
  });
  own.HandleEventsFor(box);
  owner.HandleEventsFor(*frame);
  box.Click();
  EXPECT_EQ(order, (std::vector<std::string>{"own", "owner"}));
}

TEST_F(WindowNotificationTest, AControlHandlerThatStopsTheNotificationKeepsItFromTheOwner) {
  auto& box = Control<platform::CheckBox>(102);
  platform::FunctionHandler own([](platform::Event&) { return true; });
  own.HandleEventsFor(box);
  box.Click();
  // Stopping the notification does not undo the click; the box was toggled all the same.
  EXPECT_TRUE(box.IsChecked());
  EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(WindowNotificationTest, NotificationsGoToTheOwnerNotTheParent) {
  auto& field = Control<platform::EntryField>(101);
  // Declared before its recorder, so the recorder is destroyed first at the end of the test.
  platform::FrameWindow other(999, nullptr, nullptr, {}, "other");
  Recorder otherRecorder;
  otherRecorder.HandleEventsFor(other);
  // Only the owner changes; the field still lies in the fixture's frame, whose recorder must now
  // stay silent.
  field.SetOwner(&other);
  field.SetText("x");
  EXPECT_TRUE(recorder.seen.empty());
  EXPECT_EQ(otherRecorder.seen, (std::vector<std::string>{"101 changed"}));
}

TEST(MessageBoxAnswerTest, AnswerCodesAreDistinctWithOkOneAndCancelTwo) {
  EXPECT_EQ(platform::kAnswerOk, 1);
  EXPECT_EQ(platform::kAnswerCancel, 2);
  std::vector<int> codes{platform::kAnswerOk, platform::kAnswerCancel, platform::kAnswerYes, platform::kAnswerNo,
                         platform::kAnswerRetry, platform::kAnswerAbort, platform::kAnswerIgnore};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // Starting at i + 1 compares each pair once. The name of each code must also parse back to
    // that code.
    for (std::size_t j = i + 1; j < codes.size(); ++j) EXPECT_NE(codes[i], codes[j]);
    EXPECT_EQ(platform::ParseAnswer(platform::AnswerName(codes[i])), codes[i]);
  }
}

}  // namespace
