/*
 * Presses keys on dialogs built from text templates and checks what the controls make of them. The
 * bulk is a table: KeysTest builds and fills dialog 400 afresh for each row, gives one control the
 * focus, sends the keys through UserInput, then compares a control's state, the focus and the log
 * of events that reached the frame. A handler on the frame keeps that log. The tests after the
 * table set up situations its rows have no means for, such as disabled or read-only controls, a
 * modal dialog and other templates. Where a test uses a template, it loads it before making the
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/container.h"
#include "platform/entry_field.h"
#include "platform/event_handler.h"
#include "platform/frame_window.h"
#include "platform/list_controls.h"
#include "platform/test_driver.h"
#include "platform/text.h"
#include "platform/user_input.h"
#include "platform/window_system.h"
#include "tests/platform/window_test_support.h"

// The keys a person presses, as the window model itself answers them, whichever driver
// delivers them.
namespace {

using platform::Container;
using platform::ContainerRecord;
using platform::EntryField;
using platform::ListBox;

// A control line gives id, kind, position and size, then flags; text= takes the rest of the line,
// blanks included. A control marked group starts a group that lasts until the next one so marked:
// 403 opens the radio buttons 403 to 405, and 406 ends them. The order of the lines is the focus
// order the rows below expect, from 401 round to 2 and back to 401.
constexpr const char* kLibrary =
    "dialog 400 0 0 400 300 Keys\n"
    "  control 401 entryfield 10 260 100 20 group tabstop limit=6 text=abcd\n"
    "  control 402 checkbox 10 240 100 20 tabstop text=Box\n"
    "  control 403 radiobutton 10 220 100 20 group tabstop text=One\n"
    "  control 404 radiobutton 10 200 100 20 text=Two\n"
    "  control 405 radiobutton 10 180 100 20 text=Three\n"
    "  control 406 listbox 120 200 100 60 group tabstop\n"
    "  control 407 listbox 120 130 100 60 tabstop multiple\n"
    "  control 408 dropdown 230 240 100 20 tabstop\n"
    "  control 409 container 230 130 150 100 tabstop\n"
    "  control 410 tree 10 40 150 80 tabstop\n"
    "  control 411 static 10 20 100 16 text=not a stop\n"
    "  control 1 pushbutton 200 10 60 24 group tabstop text=OK\n"
    "  control 2 pushbutton 270 10 60 24 tabstop text=Cancel\n"
    "end\n";

// One row of the table: where the focus starts, what is pressed and the results to compare. The
// watched control need not be the one that had the focus: DownMovesTheCheckInTheGroup starts on
// 404, reads the group through 403 and expects the focus on 405.
struct KeyCase {
  const char* name;
  int focus;           // the control that has the focus first
  // Split into words at blanks. A word of one character is typed as it stands, so X is a letter
  // while home is a key; an empty string presses nothing and tests the effect of the focus alone.
  const char* keys;    // key names, or single characters typed
  int watched;         // the control whose state is read afterwards
  const char* state;   // see KeysTest::State
  int focusAfter;
  // Joined with "; ". Change notifications are left out, so rows that just edit text expect an
  // empty string.
  const char* events;  // commands and notifications the frame saw, in order
  // googletest finds this function through the argument's type and prints the row's name in its
  // messages instead of the raw bytes of the struct.
  friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

// Set up anew for each row, so no row sees the focus, the selections or the log left by another.
class KeysTest : public WindowTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Loaded before the frame is made, since the frame takes its controls from the template with
    // its own id, 400.
    UseLibrary(kLibrary);
    frame = std::make_unique<platform::FrameWindow>(400, nullptr, nullptr);
    frame->Show();
    // The drop-down 408 is found as a ListBox too and gets the same four items. The result of Find
    // is used unchecked, so the ids and types here have to agree with kLibrary.
    for (int id : {406, 407, 408}) {
      auto* list = frame->Find<ListBox>(id);
      for (const char* item : {"alpha", "bravo", "charlie", "delta"}) list->Append(item);
    }
    // Done in code before the watch handler is attached, so it leaves nothing in seen. Rows on 406
    // start at bravo, index 1: one down gives 2, and three ups stop at 0 after a single change.
    frame->Find<ListBox>(406)->Select(1);
    auto* details = frame->Find<Container>(409);
    // Insert is given the record itself, not its pointer; the fixture goes on owning the records,
    // and they outlive the frame, which TearDown destroys.
    for (auto& record : flat) details->Insert(*record);
    auto* tree = frame->Find<Container>(410);
    // root has two leaves and other stands beside it, so the order shown, which the arrows follow,
    // is root, leaf one, leaf two, other.
    tree->Insert(*nested[0]);
    tree->Insert(*nested[1], nested[0].get());
    tree->Insert(*nested[2], nested[0].get());
    tree->Insert(*nested[3]);
    // With the middle button checked, up and down each have a neighbour to go to, and a Tab into
    // the group that landed on its first button would be noticed.
    frame->Find<platform::RadioButton>(404)->SetChecked(true);
    // Attached to the frame alone, yet it sees the notifications of the controls inside it as
    // well, so one handler can log the whole dialog.
    watch = std::make_unique<platform::FunctionHandler>([this](platform::Event& event) {
      if (event.kind == platform::EventKind::kCommand) seen.push_back("command " + std::to_string(event.id));
      if (event.kind == platform::EventKind::kHelp) seen.push_back("help");
      if (event.kind == platform::EventKind::kControl) {
        // Indexed by the notification's numeric value, so the words must stand in the order of the
        // enumerators. With eight words that value has to stay within 0 to 7, and a new enumerator
        // needs its word here.
        static const char* kNames[] = {"none", "changed", "clicked", "selected", "enter", "item", "unitem", "over"};
        std::string text = std::to_string(event.id) + " " + kNames[static_cast<int>(event.notification)];
        // Notifications about a container's record carry it and read like "409 item east"; where
        // it is null the entry stays as short as "406 selected".
        if (event.record != nullptr) text += " " + event.record->Text();
        if (event.notification != platform::Notification::kChanged) seen.push_back(text);
      }
      // Commands and help end here. Control notifications are logged but passed on unhandled, and
      // for Enter that matters: as nothing has opened the item, the default button is pressed
      // next, which gives "406 enter; command 1".
      return event.kind == platform::EventKind::kCommand || event.kind == platform::EventKind::kHelp;
    });
    watch->HandleEventsFor(*frame);
  }
  void TearDown() override {
    watch.reset();
    frame.reset();
    WindowTest::TearDown();
  }

  // What a person would read off the control.
  std::string State(int id) {
    // The kinds are tried one after another by cast, and the first that fits makes the string a
    // row compares with. A control of a kind not tried, such as the push button 2, gives "?".
    platform::Window* control = frame->Descendant(id);
    if (auto* field = dynamic_cast<EntryField*>(control)) {
      std::string text = field->Text();
      // The caret is an offset into the text, from 0 to its length: abcd with the caret at 1 reads
      // "a|bcd", and with the caret at 4 "abcd|".
      return text.insert(static_cast<std::size_t>(field->Caret()), "|");
    }
    if (auto* box = dynamic_cast<platform::CheckBox*>(control)) return box->IsChecked() ? "on" : "off";
    if (auto* radio = dynamic_cast<platform::RadioButton*>(control)) {
      // Whichever button is asked, the answer is for its whole group, so a row may watch 403 while
      // the check moves to 405.
      for (platform::RadioButton* member : radio->Group()) {
        if (member->IsChecked()) return "checked " + std::to_string(member->Id());
      }
      return "none checked";
    }
    // Has to come before the ListBox test: a drop-down is found as a ListBox as well and would be
    // described there as a plain list.
    if (auto* drop = dynamic_cast<platform::DropDown*>(control)) {
      // With no item chosen the shown text is empty and the blank after the word stays. A closed
      // list then reads "shows " and an open one "shows  open at alpha", with two blanks, which
      // the rows must repeat exactly.
      std::string state = "shows " + drop->ShownText();
      if (drop->IsListOpen()) state += " open at " + drop->ItemText(drop->ListCursor());
      return state;
    }
    if (auto* list = dynamic_cast<ListBox*>(control)) {
      std::string selected;
      // Indexes joined by commas. In SpaceSelectsAndDeselectsInAMultipleList items 1 and 2 get
      // selected, which would read "1,2"; the last space takes 1 out again, so "2" is left while
      // the cursor stays on 1.
      for (int index : list->Selections()) selected += (selected.empty() ? "" : ",") + std::to_string(index);
      return "selected " + (selected.empty() ? "none" : selected) + " cursor " + std::to_string(list->Cursor());
    }
    if (auto* container = dynamic_cast<Container*>(control)) {
      // Cursor and selection are separate here: a container that has just got the focus has its
      // cursor on north and no selected record, and that null reads as "none".
      auto text = [](const ContainerRecord* record) { return record != nullptr ? record->Text() : "none"; };
      return "cursor " + text(container->Cursored()) + " selected " + text(container->Selected());
    }
    return "?";
  }

  std::unique_ptr<platform::FrameWindow> frame;
  std::vector<std::unique_ptr<ContainerRecord>> flat = Records({"north", "east", "south", "west"});
  std::vector<std::unique_ptr<ContainerRecord>> nested = Records({"root", "leaf one", "leaf two", "other"});
  std::unique_ptr<platform::FunctionHandler> watch;
  std::vector<std::string> seen;

 private:
  // Each record is allocated on its own, so its address holds when the vector grows or is moved.
  // The containers and the events refer to these very objects.
  static std::vector<std::unique_ptr<ContainerRecord>> Records(std::vector<const char*> texts) {
    std::vector<std::unique_ptr<ContainerRecord>> records;
    for (const char* text : texts) records.push_back(std::make_unique<ContainerRecord>(text));
    return records;
  }
};

TEST_P(KeysTest, TheModelAnswersTheKeys) {
  const KeyCase& c = GetParam();
  // Taking the focus can act on a control by itself: a list or container without a cursor gets one
  // on its first item. That is why 407 starts its rows with the cursor at 0.
  frame->Descendant(c.focus)->SetFocus();
  for (const std::string& name : platform::Words(c.keys)) {
    if (name.size() == 1) {
      platform::UserInput::PressKey(*frame, platform::Key::kNone, name[0]);
      continue;
    }
    // Keys of the terminal that a script does not name.
    if (name == "f4" || name == "altdown" || name == "altup") {
      platform::UserInput::PressKey(*frame, name == "f4"        ? platform::Key::kF4
                                            : name == "altdown" ? platform::Key::kAltDown
                                                                : platform::Key::kAltUp);
      continue;
    }
    std::optional<platform::KeyStroke> stroke = platform::UserInput::KeyNamed(name);
    // A misspelt key name ends the row here with the name in the message, before the empty
    // optional would be read.
    ASSERT_TRUE(stroke.has_value()) << name;
    platform::UserInput::PressKey(*frame, stroke->key, stroke->character);
  }
  EXPECT_EQ(State(c.watched), c.state);
  // Fatal on failure, because the next line goes through the pointer.
  ASSERT_NE(platform::Windows().Focus(), nullptr);
  EXPECT_EQ(platform::Windows().Focus()->Id(), c.focusAfter);
  std::string events;
  // Comparing the log as one string checks the order and the number of the events along with their
  // content.
  for (const std::string& event : seen) events += (events.empty() ? "" : "; ") + event;
  EXPECT_EQ(events, c.events);
}

// Expected values follow from the state SetUp leaves. In F4AndAltUpTakeTheItemToo, F4 opens at
// alpha, down moves to bravo and F4 takes it; Alt-Down opens at bravo, down moves to charlie and
// Alt-Up takes that, hence two selected events. In UpStopsAtTheTreesTop, end, up and home reach
// other, leaf two and root, each step after the first reporting unitem for the old record before
// item for the new; the last up finds nothing above root and logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Controls, KeysTest,
    ::testing::Values(
        // Focus order: the template's tab stops; a radio group is one stop, reached at its
        // checked button; the static text is passed by.
        KeyCase{"TabGoesToTheNextStop", 401, "tab", 402, "off", 402, ""},
        KeyCase{"TabEntersARadioGroupAtItsCheckedButton", 402, "tab", 403, "checked 404", 404, ""},
        KeyCase{"TabLeavesARadioGroupFromAnyButton", 402, "tab tab", 406, "selected 1 cursor 1", 406, ""},
        KeyCase{"TabGoesRoundTheEnd", 2, "tab", 401, "abcd|", 401, ""},
        KeyCase{"BackTabGoesBack", 406, "backtab backtab", 402, "off", 402, ""},
        KeyCase{"BackTabFromTheFirstGoesToTheLast", 401, "backtab", 2, "?", 2, ""},
        // Entry field: a caret that the keys move, typing and deleting at it, the limit.
        KeyCase{"TypingGoesInAtTheCaret", 401, "home right X", 401, "aX|bcd", 401, ""},
        KeyCase{"EndAndLeft", 401, "home end left left", 401, "ab|cd", 401, ""},
        KeyCase{"BackspaceTakesTheCharacterBeforeTheCaret", 401, "left backspace", 401, "ab|d", 401, ""},
        KeyCase{"DeleteTakesTheCharacterAfterTheCaret", 401, "home delete", 401, "|bcd", 401, ""},
        KeyCase{"TheCaretStopsAtBothEnds", 401, "home left left end right", 401, "abcd|", 401, ""},
        KeyCase{"BackspaceAtTheStartAndDeleteAtTheEndDoNothing", 401, "delete home backspace", 401, "|abcd", 401, ""},
        KeyCase{"TypingStopsAtTheLimit", 401, "x y z", 401, "abcdxy|", 401, ""},
        // Check box and radio group.
        KeyCase{"SpaceChecksACheckBox", 402, "space", 402, "on", 402, "402 clicked"},
        KeyCase{"SpaceTwiceClearsItAgain", 402, "space space", 402, "off", 402, "402 clicked; 402 clicked"},
        KeyCase{"DownMovesTheCheckInTheGroup", 404, "down", 403, "checked 405", 405, "405 clicked"},
        KeyCase{"DownGoesRoundTheGroupsEnd", 405, "down", 403, "checked 403", 403, "403 clicked"},
        KeyCase{"UpAndLeftMoveBack", 404, "up", 403, "checked 403", 403, "403 clicked"},
        KeyCase{"EndAndHomeOfTheGroup", 403, "end", 403, "checked 405", 405, "405 clicked"},
        // List boxes: the arrows move a single selection; in a list of several selections
        // they move the cursor and the space bar selects and deselects.
        KeyCase{"DownSelectsTheNextItem", 406, "down", 406, "selected 2 cursor 2", 406, "406 selected"},
        KeyCase{"UpStopsAtTheFirstItem", 406, "up up up", 406, "selected 0 cursor 0", 406, "406 selected"},
        KeyCase{"EndAndHomeOfAList", 406, "end home", 406, "selected 0 cursor 0", 406, "406 selected; 406 selected"},
        KeyCase{"PageDownStopsAtTheLastItem", 406, "pagedown", 406, "selected 3 cursor 3", 406, "406 selected"},
        // Enter opens the item; where nothing opens it, the window's default button is pressed.
        KeyCase{"EnterOpensTheSelectedItemElseItPressesTheDefault", 406, "enter", 406, "selected 1 cursor 1", 406,
                "406 enter; command 1"},
        // A list that takes the focus without a cursor gets one on its first item.
        KeyCase{"TheFocusPutsTheCursorOnTheFirstItem", 407, "", 407, "selected none cursor 0", 407, ""},
        KeyCase{"ArrowsMoveTheCursorOfAMultipleList", 407, "down down", 407, "selected none cursor 2", 407, ""},
        KeyCase{"SpaceSelectsAndDeselectsInAMultipleList", 407, "down space down space up space", 407,
                "selected 2 cursor 1", 407, "407 selected; 407 selected; 407 selected"},
        KeyCase{"EnterInAListWithoutSelectionPressesTheDefault", 407, "enter", 407, "selected none cursor 0", 407,
                "command 1"},
        // Drop-down: the arrows choose the item shown; Enter is the dialog's.
        KeyCase{"DownChoosesTheShownItem", 408, "down down", 408, "shows bravo", 408, "408 selected; 408 selected"},
        KeyCase{"EndChoosesTheLastItem", 408, "end", 408, "shows delta", 408, "408 selected"},
        KeyCase{"EnterInADropDownPressesTheDefault", 408, "down enter", 408, "shows alpha", 408,
                "408 selected; command 1"},
        // Its list opens over the window with Space, Alt-Down or F4, on the item shown; the
        // keys move in it, Enter (or F4, Alt-Up) takes the item, Esc and Tab close it unchanged.
        KeyCase{"SpaceOpensTheList", 408, "space", 408, "shows  open at alpha", 408, ""},
        KeyCase{"TheArrowsMoveInTheOpenListAndEnterTakesTheItem", 408, "space down down up down enter", 408,
                "shows charlie", 408, "408 selected"},
        KeyCase{"TheListOpensOnTheItemShown", 408, "down down f4", 408, "shows bravo open at bravo", 408,
                "408 selected; 408 selected"},
        KeyCase{"AltDownOpensTheListAndEndAndHomeMoveInIt", 408, "altdown end", 408, "shows  open at delta", 408, ""},
        KeyCase{"PageDownAndPageUpMoveInTheOpenList", 408, "f4 pagedown pageup down", 408, "shows  open at bravo",
                408, ""},
        KeyCase{"F4AndAltUpTakeTheItemToo", 408, "f4 down f4 altdown down altup", 408, "shows charlie", 408,
                "408 selected; 408 selected"},
        KeyCase{"EscapeClosesTheListUnchanged", 408, "space end escape", 408, "shows ", 408, ""},
        KeyCase{"TabClosesTheListUnchangedAndMovesOn", 408, "space end tab", 408, "shows ", 409, ""},
        // Containers: the focus puts the cursor on the first record; the arrows move over the
        // records in the order shown and select; the space bar selects the cursored one.
        KeyCase{"TheFocusPutsTheCursorOnTheFirstRecord", 409, "", 409, "cursor north selected none", 409, ""},
        KeyCase{"SpaceSelectsTheCursoredRecord", 409, "space", 409, "cursor north selected north", 409,
                "409 item north"},
        KeyCase{"DownSelectsTheNextRecord", 409, "down", 409, "cursor east selected east", 409, "409 item east"},
        KeyCase{"DownMovesTheSelection", 409, "down down", 409, "cursor south selected south", 409,
                "409 item east; 409 unitem east; 409 item south"},
        KeyCase{"EndSelectsTheLastRecord", 409, "end", 409, "cursor west selected west", 409, "409 item west"},
        KeyCase{"EnterOpensTheCursoredRecordElseItPressesTheDefault", 409, "enter", 409, "cursor north selected none",
                409, "409 enter north; command 1"},
        KeyCase{"TheTreeIsWalkedDepthFirst", 410, "down down", 410, "cursor leaf two selected leaf two", 410,
                "410 item leaf one; 410 unitem leaf one; 410 item leaf two"},
        KeyCase{"UpStopsAtTheTreesTop", 410, "end up home up", 410, "cursor root selected root", 410,
                "410 item other; 410 unitem other; 410 item leaf two; 410 unitem leaf two; 410 item root"},
        // The dialog's own keys.
        KeyCase{"EnterOnAPushButtonPressesIt", 2, "enter", 2, "?", 2, "command 2"},
        KeyCase{"EnterElsewherePressesTheDefaultButton", 401, "enter", 401, "abcd|", 401, "command 1"},
        KeyCase{"SpacePressesTheFocusedButton", 2, "space", 2, "?", 2, "command 2"},
        KeyCase{"EscapeIsCancel", 409, "escape", 409, "cursor north selected none", 409, "command 2"},
        KeyCase{"F1IsHelp", 402, "f1", 402, "off", 402, "help"}));

TEST_F(WindowTest, EnterPressesTheButtonMarkedDefaultAndNothingWhileItIsDisabled) {
  UseLibrary(kLibrary);
  platform::FrameWindow frame(400, nullptr, nullptr);
  frame.Show();
  std::vector<int> commands;
  platform::FunctionHandler watch([&](platform::Event& event) {
    if (event.kind == platform::EventKind::kCommand) commands.push_back(event.id);
    // Commands are stopped here, and the vector is the test's record of which buttons were
    // pressed.
    return event.kind == platform::EventKind::kCommand;
  });
  watch.HandleEventsFor(frame);
  EXPECT_EQ(frame.DefaultButton(), frame.Descendant(1));
  auto* cancel = frame.Find<platform::PushButton>(2);
  // No button in the template is marked as default, and 1 has the role until this mark moves it to
  // 2.
  cancel->SetDefault(true);
  EXPECT_EQ(frame.DefaultButton(), cancel);
  frame.Descendant(401)->SetFocus();
  platform::UserInput::PressKey(frame, platform::Key::kEnter);
  // Disabling the default button does not hand the role back to 1: the second Enter gives no
  // command, so the list holds just the 2 from the first.
  cancel->Disable();
  platform::UserInput::PressKey(frame, platform::Key::kEnter);
  EXPECT_EQ(commands, std::vector<int>{2});
}

// An item that its window opens on Enter (a row edited in a dialog of its own) is opened,
// and the default button is not pressed as well.
TEST_F(WindowTest, EnterOnAnItemThatOpensPressesNoButton) {
  UseLibrary(kLibrary);
  platform::FrameWindow frame(400, nullptr, nullptr);
  frame.Show();
  frame.Find<ListBox>(406)->Append("alpha");
  frame.Find<ListBox>(406)->Select(0);
  ContainerRecord record("north");
  frame.Find<Container>(409)->Insert(record);
  std::vector<std::string> seen;
  platform::FunctionHandler opener([&](platform::Event& event) {
    if (event.kind == platform::EventKind::kCommand) seen.push_back("command " + std::to_string(event.id));
    // Whatever is not an Enter notification leaves here, commands stopped and the rest passed on.
    // An Enter notification goes on to return true, which tells the window that the item was
    // opened and keeps the default button from being pressed.
    if (event.kind != platform::EventKind::kControl || event.notification != platform::Notification::kEnter) {
      return event.kind == platform::EventKind::kCommand;
    }
    seen.push_back("open " + std::to_string(event.id));
    return true;
  });
  opener.HandleEventsFor(frame);
  for (int id : {406, 409}) {
    frame.Descendant(id)->SetFocus();
    // The list has one item and the container one record, so Down has no other to go to and Enter
    // opens that one. A "command 1" in seen would show that the default button was pressed as
    // well.
    platform::UserInput::PressKey(frame, platform::Key::kDown);
    platform::UserInput::PressKey(frame, platform::Key::kEnter);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"open 406", "open 409"}));
}

// The cursor the focus gives is on the item a list shows first, and a list that has a
// selection keeps its cursor there.
TEST_F(WindowTest, TheFocusLeavesTheCursorOfAListWithASelection) {
  UseLibrary(kLibrary);
  platform::FrameWindow frame(400, nullptr, nullptr);
  frame.Show();
  auto* list = frame.Find<ListBox>(406);
  for (const char* item : {"alpha", "bravo", "charlie"}) list->Append(item);
  list->SetFocus();
  // The focus places the cursor but selects nothing; -1 is the selection of a list that has none.
  EXPECT_EQ(list->Cursor(), 0);
  EXPECT_EQ(list->Selection(), -1);
  platform::UserInput::PressKey(frame, platform::Key::kDown);
  // Down counts from the cursor at 0, so the first item it selects is 1 and not 0.
  EXPECT_EQ(list->Selection(), 1);
  frame.Descendant(401)->SetFocus();
  // Selected in code while the focus is elsewhere. The cursor goes along to 2, and the returning
  // focus must not put it back on 0.
  list->Select(2);
  list->SetFocus();
  EXPECT_EQ(list->Cursor(), 2);
  auto* tree = frame.Find<Container>(410);
  ContainerRecord first("first"), second("second");
  tree->Insert(first);
  tree->Insert(second);
  // A selection made before the tree first gets the focus counts as well: the cursor is on second,
  // where the focus would otherwise have put it on first.
  tree->Select(&second);
  tree->SetFocus();
  EXPECT_EQ(tree->Cursored(), &second);
}

TEST_F(WindowTest, AReadOnlyOrEmptyDropDownOpensNoList) {
  UseLibrary(kLibrary);
  platform::FrameWindow frame(400, nullptr, nullptr);
  frame.Show();
  auto* drop = frame.Find<platform::DropDown>(408);
  drop->SetFocus();
  // Nothing has been appended to this drop-down yet, and F4 has no list to open.
  platform::UserInput::PressKey(frame, platform::Key::kF4);
  EXPECT_FALSE(drop->IsListOpen());
  drop->Append("alpha");
  drop->SetReadOnly(true);
  // The list now has an item, so the read-only state alone can keep it shut. The same Alt-Down
  // opens it as soon as that state is lifted.
  platform::UserInput::PressKey(frame, platform::Key::kNone, ' ');
  platform::UserInput::PressKey(frame, platform::Key::kAltDown);
  EXPECT_FALSE(drop->IsListOpen());
  drop->SetReadOnly(false);
  platform::UserInput::PressKey(frame, platform::Key::kAltDown);
  EXPECT_TRUE(drop->IsListOpen());
  frame.Descendant(401)->SetFocus();  // the list closes with the focus gone
  EXPECT_FALSE(drop->IsListOpen());
}

TEST_F(WindowTest, AnEntryFieldsKeyHandlersSeeEveryKey) {
  UseLibrary(kLibrary);
  platform::FrameWindow frame(400, nullptr, nullptr);
  frame.Show();
  auto* field = frame.Find<EntryField>(401);
  std::vector<platform::Key> keys;
  platform::FunctionHandler filter([&](platform::Event& event) {
    // Editing and moving keys also arrive as kCharacter events, told apart by their key, so
    // testing this one kind catches the whole loop below.
    if (event.kind == platform::EventKind::kCharacter) keys.push_back(event.key);
    return false;
  });
  filter.HandleEventsFor(*field);
  field->SetFocus();
  for (const char* name : {"left", "right", "home", "end", "delete", "backspace", "up", "down", "tab"}) {
    // The optional is read without a check, so the names in the loop must be ones KeyNamed knows.
    // Tab stands last because it takes the focus to the next stop, and keys after it would no
    // longer go to this field.
    platform::UserInput::PressKey(frame, platform::UserInput::KeyNamed(name)->key);
  }
  EXPECT_EQ(keys.size(), 9u);
  EXPECT_EQ(keys.back(), platform::Key::kTab);
}

TEST_F(WindowTest, ADialogThatBeginsWithARadioGroupGivesTheFocusToItsCheckedButton) {
  UseLibrary(
      "dialog 420 0 0 200 100 Radios\n"
      "  control 421 radiobutton 10 70 100 20 group tabstop text=One\n"
      "  control 422 radiobutton 10 50 100 20 text=Two\n"
      "  control 1 pushbutton 10 10 60 24 group tabstop text=OK\n"
      "end\n");
  platform::FrameWindow frame(420, nullptr, nullptr);
  // 422 is not marked as a tab stop in the template, so finding the focus there shows that the
  // check decides and not the mark.
  frame.Find<platform::RadioButton>(422)->SetChecked(true);
  platform::TestDriver driver;
  int focused = 0;
  // Scripted before ShowModally, which does not return until the dialog is dismissed. While the
  // dialog is up the script notes the focus and then presses OK; focused would stay 0 if that step
  // did not run.
  driver.ExpectDialog(420).Do([&](platform::FrameWindow&) { focused = platform::Windows().Focus()->Id(); }).Press(1);
  platform::FunctionHandler close([&](platform::Event& event) {
    if (event.kind != platform::EventKind::kCommand) return false;
    // The id of the pressed button becomes the result of ShowModally, hence the 1 expected below.
    // The script's press does no more than send the command; it is this call that ends the modal
    // loop.
    frame.Dismiss(event.id);
    return true;
  });
  close.HandleEventsFor(frame);
  EXPECT_EQ(frame.ShowModally(), 1);
  EXPECT_EQ(focused, 422);
}

// However many of its buttons the template marks as tab stops, a radio group is one stop:
// Tab and Shift-Tab leave it from any button, the arrows move in it.
TEST_F(WindowTest, TabLeavesARadioGroupWhoseEveryButtonIsATabStop) {
  // Unlike in kLibrary, the three radio buttons each carry the tabstop mark, so a plain walk over
  // the marks would go from 432 to 433 instead of leaving the group.
  UseLibrary(
      "dialog 430 0 0 200 120 Radios\n"
      "  control 431 checkbox 10 90 100 20 group tabstop text=Before\n"
      "  control 432 radiobutton 10 70 100 20 group tabstop text=One\n"
      "  control 433 radiobutton 10 50 100 20 tabstop text=Two\n"
      "  control 434 radiobutton 10 30 100 20 tabstop text=Three\n"
      "  control 1 pushbutton 10 5 60 20 group tabstop text=OK\n"
      "end\n");
  platform::FrameWindow frame(430, nullptr, nullptr);
  frame.Show();
  frame.Find<platform::RadioButton>(433)->SetChecked(true);
  // Gives the focus to a control in code, presses one key and returns the id where the focus ends
  // up. Setting the focus this way does not move the check: after the loop has been through 432,
  // 433 and 434, Shift-Tab from OK still enters at 433.
  auto focusAfter = [&](int from, platform::Key key) {
    frame.Descendant(from)->SetFocus();
    platform::UserInput::PressKey(frame, key);
    return platform::Windows().Focus()->Id();
  };
  EXPECT_EQ(focusAfter(431, platform::Key::kTab), 433);
  // Checked and unchecked buttons are tried alike: Tab must lead to OK and Shift-Tab to the check
  // box, not to a neighbour in the group. The streamed id tells which button failed.
  for (int inside : {432, 433, 434}) {
    EXPECT_EQ(focusAfter(inside, platform::Key::kTab), 1) << inside;
    EXPECT_EQ(focusAfter(inside, platform::Key::kBackTab), 431) << inside;
  }
  EXPECT_EQ(focusAfter(1, platform::Key::kBackTab), 433);
  EXPECT_EQ(focusAfter(433, platform::Key::kDown), 434);
}

TEST(KeyNames, EveryScriptKeyHasItsStroke) {
  // Names are found in capitals, mixed or small letters. Space comes back as a character and the
  // next two as key codes, while a name without a stroke gives an empty optional, which callers
  // have to test before use.
  EXPECT_EQ(platform::UserInput::KeyNamed("Space")->character, ' ');
  EXPECT_EQ(platform::UserInput::KeyNamed("BACKTAB")->key, platform::Key::kBackTab);
  EXPECT_EQ(platform::UserInput::KeyNamed("f1")->key, platform::Key::kF1);
  EXPECT_FALSE(platform::UserInput::KeyNamed("f2").has_value());
}

}  // namespace
