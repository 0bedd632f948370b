/*
 * Exercises list boxes, containers, check boxes, radio buttons and entry fields inside one frame
 * window. Some tests call the controls directly and check contents, selection and geometry. Others
 * go through UserInput, which acts as a person would on a control found by its id, and throws
 * UserInputError for what a person could not do. Events that come of this are caught by a handler
 * on the frame. The entry field tests run short scripts of steps and compare the text and the
 * caret, since both count letters while the string holds bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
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
#include "tests/platform/window_test_support.h"

namespace {

using platform::Container;
using platform::ContainerRecord;
using platform::ListBox;

// Gives each test a visible frame to put controls in. The controls are locals of the test bodies
// with the frame as their parent, so they are gone before TearDown destroys the frame.
class WindowControlsTest : public WindowTest {
 protected:
  // The base is set up first and, in TearDown, taken down last, so that the frame exists only
  // while the base's set-up is in force.
  void SetUp() override {
    WindowTest::SetUp();
    frame = std::make_unique<platform::FrameWindow>(1, nullptr, nullptr, platform::Rect{0, 0, 400, 300}, "Lists");
    frame->Show();
  }
  void TearDown() override {
    frame.reset();
    WindowTest::TearDown();
  }
  // Copies the item texts in list order, so that a whole list can be compared at once.
  std::vector<std::string> Items(const ListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.ItemText(i));
    return items;
  }
  std::unique_ptr<platform::FrameWindow> frame;
};

TEST_F(WindowControlsTest, AListBoxAppendsInsertsSortedAtTopAndRemoves) {
  ListBox list(10, frame.get(), frame.get(), {});
  // InsertSorted ignores case: "Bravo" goes before "delta", "alpha" before that, "charlie" between
  // them, and "bravo" behind its equal "Bravo". InsertAtTop and InsertAt take no notice of the
  // order, and the index 99 is cut to the end of the list.
  list.Append("delta");
  list.InsertSorted("Bravo");
  list.InsertSorted("alpha");
  list.InsertSorted("charlie");
  list.InsertSorted("bravo");  // after the one that compares equal
  list.InsertAtTop("first");
  list.InsertAt(99, "end");
  EXPECT_EQ(Items(list), (std::vector<std::string>{"first", "alpha", "Bravo", "bravo", "charlie", "delta", "end"}));
  // Find compares case exactly unless its second argument is true, and then "Bravo" at 2 comes
  // first. The third argument is the index to start from, itself included. Not found is -1.
  EXPECT_EQ(list.Find("bravo"), 3);
  EXPECT_EQ(list.Find("BRAVO", true), 2);
  EXPECT_EQ(list.Find("BRAVO"), -1);
  EXPECT_EQ(list.Find("bravo", true, 3), 3);
  EXPECT_EQ(list.ItemText(99), "");
  // Item 4 is "charlie". Removing an item above it moves it to 3, and the selection index has to
  // follow.
  list.Select(4);
  list.Remove(0);
  EXPECT_EQ(list.Selection(), 3);  // the selection stays with its item
  list.RemoveAll();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Selection(), -1);
}

TEST_F(WindowControlsTest, AListWithMultipleSelectionKeepsEverySelectedItem) {
  ListBox single(10, frame.get(), frame.get(), {});
  ListBox multiple(11, frame.get(), frame.get(), {}, true);
  // Both lists get the same steps, so only the constructor's last argument can make the
  // difference: in the single list the second Select replaces the first, in the multiple one it
  // adds to it.
  for (ListBox* list : {&single, &multiple}) {
    list->Append("a");
    list->Append("b");
    list->Append("c");
    list->Select(0);
    list->Select(2);
  }
  EXPECT_EQ(single.Selections(), std::vector<int>{2});
  EXPECT_EQ(multiple.Selections(), (std::vector<int>{0, 2}));
  // With several items selected, Selection() answers with the first one.
  EXPECT_EQ(multiple.Selection(), 0);
  multiple.Deselect(0);
  EXPECT_EQ(multiple.Selections(), std::vector<int>{2});
  multiple.DeselectAll();
  EXPECT_TRUE(multiple.Selections().empty());
}

// A record with data of its own for a column to show. In the constructor the parameter hides the
// member of the same name, so the move empties the parameter and fills the member.
struct Drive : ContainerRecord {
  Drive(std::string letter, std::string free) : ContainerRecord(letter), free(std::move(free)) {}
  std::string free;
};

TEST_F(WindowControlsTest, AContainerInDetailsViewShowsItsColumnsAsOfTheLastRefresh) {
  Container container(901, frame.get(), frame.get(), platform::Rect{0, 0, 300, 100});
  container.SetTitle("Drives");
  // A column is a heading, a function that makes the cell text from a record, and a flag for a
  // separator. AddColumn returns the index by which the column is named later.
  int letter = container.AddColumn({"Drive", [](const ContainerRecord& r) { return r.Text(); }, true});
  // The cast holds because this container is given Drive records only.
  int free = container.AddColumn(
      {"Free", [](const ContainerRecord& r) { return static_cast<const Drive&>(r).free; }, false});
  container.SetColumnHeading(free, "Free space");
  Drive c("C", "10 MB"), d("D", "20 MB");
  container.Insert(c);
  container.Insert(d);
  EXPECT_EQ(container.CellText(d, free), "20 MB");
  d.free = "5 MB";
  // Cell texts are taken when a record goes in and kept: changing the record shows nothing until
  // Refresh calls the column functions again.
  EXPECT_EQ(container.CellText(d, free), "20 MB");
  container.Refresh();
  EXPECT_EQ(container.CellText(d, free), "5 MB");
  EXPECT_EQ(container.CellText(c, letter), "C");
  EXPECT_EQ(container.Columns()[free].heading, "Free space");
  EXPECT_TRUE(container.Columns()[letter].separator);
  EXPECT_EQ(container.Title(), "Drives");
  EXPECT_EQ(container.Count(), 2);
}

TEST_F(WindowControlsTest, ATreeHoldsNestedItemsInOrderAndRemovesWholeBranches) {
  Container tree(8202, frame.get(), frame.get(), platform::Rect{0, 0, 200, 200}, Container::View::kTree);
  ContainerRecord root("root", 453), a("a", 402), b("b", 402), a1("a1", 401);
  tree.Insert(root);
  tree.Insert(a, &root);
  tree.Insert(b, &root);
  tree.Insert(a1, &a);
  // Without an argument Records gives the top level, with one the direct children of that record.
  // The container hands back the addresses of the test's own records, so it works on these objects
  // and not on copies.
  EXPECT_EQ(tree.Records(), std::vector<ContainerRecord*>{&root});
  EXPECT_EQ(tree.Records(&root), (std::vector<ContainerRecord*>{&a, &b}));
  // Each record is followed by its whole branch before its next sibling, hence a1 comes before b.
  EXPECT_EQ(tree.AllRecords(), (std::vector<ContainerRecord*>{&root, &a, &a1, &b}));
  EXPECT_EQ(tree.ParentOf(a1), &a);
  // Depth counts from 0 at the top: root 0, a 1, a1 2.
  EXPECT_EQ(tree.Depth(a1), 2);
  a.SetIcon(400);
  EXPECT_EQ(a.Icon(), 400);
  tree.Select(&a1);
  // The selected record is a1, not the removed one, so the selection must be cleared for anything
  // in the branch.
  tree.Remove(a);  // with a1; the selection goes without events
  EXPECT_EQ(tree.AllRecords(), (std::vector<ContainerRecord*>{&root, &b}));
  EXPECT_EQ(tree.Selected(), nullptr);
  // Removing a branch only detaches its records; the objects live on and know that they are in no
  // container.
  EXPECT_EQ(a1.InContainer(), nullptr);
}

TEST_F(WindowControlsTest, ARecordThatIsDestroyedLeavesItsContainer) {
  Container tree(8202, frame.get(), frame.get(), {}, Container::View::kTree);
  ContainerRecord kept("kept");
  tree.Insert(kept);
  {
    // The record is selected when its scope ends, so its destruction must clear both the list
    // entry and the selection. Otherwise the tree would be left with pointers to a dead object.
    ContainerRecord gone("gone");
    tree.Insert(gone);
    tree.Select(&gone);
  }
  EXPECT_EQ(tree.AllRecords(), std::vector<ContainerRecord*>{&kept});
  EXPECT_EQ(tree.Selected(), nullptr);
}

TEST_F(WindowControlsTest, TreeItemRectanglesFollowDepthIndentAndText) {
  Container tree(8202, frame.get(), frame.get(), platform::Rect{0, 0, 200, 100}, Container::View::kTree);
  tree.SetIndent(10);
  ContainerRecord root("Overview"), child("Books");
  tree.Insert(root);
  tree.Insert(child, &root);
  // Default font: 5 pixels a character, 12 a line, so rows are 16 high.
  EXPECT_EQ(tree.ItemRect(root), (platform::Rect{0, 84, 16 + 4 + 8 * 5, 16}));
  // The second row starts at 100 - 2 * 16 = 68, the indent of 10 applies once for depth 1, and the
  // width is 16 + 4 + 25 = 45.
  EXPECT_EQ(tree.ItemRect(child), (platform::Rect{10, 68, 16 + 4 + 5 * 5, 16}));
  tree.SetFont("20.Big");
  // The row height follows the font and grows from 16 to 30.
  EXPECT_EQ(tree.ItemRect(root).height, 25 + 5);
  ContainerRecord outside("none");
  // A record that is not in the tree has no place, and gets an empty rectangle.
  EXPECT_EQ(tree.ItemRect(outside), platform::Rect{});
}

TEST_F(WindowControlsTest, ThePersonSelectsOpensAndPointsAtItems) {
  Container tree(8202, frame.get(), frame.get(), platform::Rect{10, 10, 200, 100}, Container::View::kTree);
  tree.Show();
  ListBox list(9502, frame.get(), frame.get(), {});
  list.Show();
  list.Append("Adapter");
  list.Append("0 - NetBIOS");
  ContainerRecord one("one"), two("two");
  tree.Insert(one);
  tree.Insert(two);
  std::vector<std::string> seen;
  // Writes down id and notification of each control event, with the pointer's place for a
  // mouse-over. It returns false throughout, so that watching does not use the events up.
  platform::FunctionHandler watch([&](platform::Event& event) {
    if (event.kind != platform::EventKind::kControl) return false;
    std::string line = std::to_string(event.id) + " " + std::to_string(static_cast<int>(event.notification));
    if (event.notification == platform::Notification::kMouseOver) {
      line += " at " + std::to_string(event.pointerX) + "," + std::to_string(event.pointerY);
    }
    seen.push_back(line);
    return false;
  });
  watch.HandleEventsFor(*frame);
  platform::UserInput::Select(*frame, 8202, "two");
  platform::UserInput::Open(*frame, 8202);
  platform::UserInput::MouseOver(*frame, 8202, 0);
  platform::UserInput::Select(*frame, 9502, "0 - NetBIOS");
  platform::UserInput::Open(*frame, 9502);
  EXPECT_EQ(tree.Selected(), &two);
  EXPECT_EQ(list.Selection(), 1);
  using N = platform::Notification;
  // Notifications are compared as numbers, the form in which the handler recorded them.
  auto code = [](N n) { return std::to_string(static_cast<int>(n)); };
  // A container reports a selection as kItemSelected, a list box as kSelected. The pointer rests
  // in the middle of item 0: "one" is 16 + 4 + 15 = 35 wide and its row starts at 84, so the
  // middle is 17,92, and the container's own offset of 10,10 makes it 27,102.
  EXPECT_EQ(seen, (std::vector<std::string>{"8202 " + code(N::kItemSelected), "8202 " + code(N::kEnter),
                                            "8202 " + code(N::kMouseOver) + " at 27,102",
                                            "9502 " + code(N::kSelected), "9502 " + code(N::kEnter)}));
  // The list has two items; an index or a text that names none of them is an error, not a silent
  // no-op.
  EXPECT_THROW(platform::UserInput::Select(*frame, 9502, 5), platform::UserInputError);
  EXPECT_THROW(platform::UserInput::Select(*frame, 9502, "missing"), platform::UserInputError);
}

TEST_F(WindowControlsTest, AHiddenOrDisabledControlIsOutOfThePersonsReach) {
  platform::CheckBox box(5, frame.get(), frame.get(), {});
  EXPECT_THROW(platform::UserInput::Check(*frame, 5, true), platform::UserInputError);  // hidden
  box.Show();
  box.Disable();
  EXPECT_THROW(platform::UserInput::Check(*frame, 5, true), platform::UserInputError);
  box.Enable();
  platform::UserInput::Check(*frame, 5, true);
  EXPECT_TRUE(box.IsChecked());
  // A second click would switch the box off again, so Check has to compare the state first.
  platform::UserInput::Check(*frame, 5, true);  // no click when the state is already so
  EXPECT_TRUE(box.IsChecked());
}

TEST_F(WindowControlsTest, APersonCannotSwitchARadioButtonOff) {
  platform::RadioButton a(5, frame.get(), frame.get(), {});
  platform::RadioButton b(6, frame.get(), frame.get(), {});
  a.SetGroup(true);
  a.Show();
  b.Show();
  platform::UserInput::Check(*frame, 6, true);
  EXPECT_TRUE(b.IsChecked());
  // The refusal depends on whether a change is needed: b is on and can't be switched off, while
  // the same request for a, already off, passes quietly.
  EXPECT_THROW(platform::UserInput::Check(*frame, 6, false), platform::UserInputError);
  platform::UserInput::Check(*frame, 5, false);  // already off: nothing to do
  EXPECT_FALSE(a.IsChecked());
}

// An entry field holds UTF-8: its limit, caret and editing count letters, and no step of a
// person leaves half a letter in it.
struct EditCase {
  const char* name;
  const char* text;   // the field's text at first, the caret at its end
  // Counted in letters, not bytes, and set only after the first text is in the field.
  int limit;
  // The steps are cut at blanks, so TEXT can't contain one.
  const char* steps;  // "type:TEXT", "set:TEXT" or a key name, blank-separated
  const char* state;  // the text afterwards with "|" at the caret, or "refused"
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
  // raw bytes of the struct.
  friend void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }
};

// WindowControlsTest already brings the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class EntryFieldEditTest : public WindowControlsTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EntryFieldEditTest, ALetterOutsideAsciiIsOneCharacterAndStaysWhole) {
  const EditCase& c = GetParam();
  platform::EntryField field(7, frame.get(), frame.get(), {10, 10, 200, 20}, c.text);
  field.SetLimit(c.limit);
  field.Show();
  // PressKey is given the frame and no control id, so the keys reach the field only through the
  // focus.
  field.SetFocus();
  std::string state;
  try {
    for (const std::string& step : platform::Words(c.steps)) {
      // rfind with position 0 can match only at the start, which makes it a prefix test.
      if (step.rfind("type:", 0) == 0) {
        platform::UserInput::Type(*frame, 7, step.substr(5));
      } else if (step.rfind("set:", 0) == 0) {
        platform::UserInput::SetText(*frame, 7, step.substr(4));
      } else {
        std::optional<platform::KeyStroke> stroke = platform::UserInput::KeyNamed(step);
        // A misspelt key name in a case fails here and is not mistaken for a refusal by the field.
        ASSERT_TRUE(stroke.has_value()) << step;
        platform::UserInput::PressKey(*frame, stroke->key, stroke->character);
      }
    }
    const std::string text = field.Text();
    // The caret counts letters but substr needs bytes. In "aüb" with the caret at 2, the first two
    // characters take 3 bytes, and the state reads "aü|b".
    const std::size_t caret = platform::FirstCharacters(text, static_cast<std::size_t>(field.Caret())).size();
    state = text.substr(0, caret) + "|" + text.substr(caret);
    EXPECT_TRUE(platform::IsUtf8(text)) << text;
    EXPECT_LE(field.Caret(), static_cast<int>(platform::CharacterCount(text)));
  } catch (const platform::UserInputError&) {
    // A refusal at any step ends the script and replaces the whole state; the text left in the
    // field is not looked at.
    state = "refused";
  }
  EXPECT_EQ(state, c.state);
}

// Limits are in letters: "abc" with limit 4 still takes a "ü", although that makes 5 bytes, and
// limit 2 holds two euro signs of 3 bytes each. Literals such as "\xC3\xBC" "b" are split because
// "b" is a hex digit and would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Letters, EntryFieldEditTest,
    ::testing::Values(
        EditCase{"TypingCountsALetterAsOneToTheLimit", "", 4, "type:\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC", "üüüü|"},
        EditCase{"ALetterTypedAtTheLimitIsLeftOutWhole", "abcd", 5, "type:e\xC3\xBC", "abcde|"},
        EditCase{"ALetterFitsInTheLastPlace", "abc", 4, "type:\xC3\xBC\xC3\xBC", "abcü|"},
        EditCase{"SetBeyondTheLimitIsCutAfterALetter", "", 4, "set:abc\xC3\xBC\xC3\xBC", "abcü|"},
        EditCase{"SetOfThreeByteLettersIsCutAfterOne", "", 2, "set:\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "€€|"},
        EditCase{"SetWithinTheLimitIsWhole", "x", 4, "set:a\xC3\xBC", "aü|"},
        EditCase{"BackspaceTakesTheWholeLetter", "a\xC3\xBC", 6, "backspace", "a|"},
        EditCase{"DeleteTakesTheWholeLetter", "\xC3\xBC" "b", 6, "home delete", "|b"},
        EditCase{"TheCaretMovesOverAWholeLetter", "a\xC3\xBC" "b", 6, "home right right", "aü|b"},
        EditCase{"TypingGoesInBetweenLetters", "\xC3\xBC\xC3\xBC", 6, "left type:x", "üx|ü"},
        EditCase{"ALetterGoesInBeforeALetter", "\xC3\xBC", 6, "home type:\xE2\x82\xAC", "€|ü"},
        EditCase{"BackspaceAfterTypingALetter", "ab", 6, "type:\xC3\xBC backspace backspace", "a|"},
        EditCase{"EndIsAfterTheLastLetter", "\xC3\xBC\xC3\xBC", 6, "home end left delete", "ü|"},
        EditCase{"ATextThatIsNotUtf8IsRefusedToSet", "ab", 6, "set:a\xC3", "refused"},
        EditCase{"ATextThatIsNotUtf8IsRefusedToType", "ab", 6, "type:\xBC", "refused"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST_F(WindowControlsTest, BytesTypedOneByOneGoInAsOneLetterOnlyWhenItIsWhole) {
  platform::EntryField field(7, frame.get(), frame.get(), {10, 10, 200, 20});
  field.SetLimit(5);
  field.Show();
  field.SetFocus();
  // As a terminal delivers them, one key a byte: bytes that make no letter are dropped, and
  // so is the first byte of a letter that another key cuts through.
  auto press = [&](const std::string& bytes) {
    for (char c : bytes) platform::UserInput::PressKey(*frame, platform::Key::kNone, c);
  };
  // Traced: "a" goes in; C3 waits, is dropped when "b" arrives, and "b" goes in; BC alone is
  // dropped; E2 82 AC completes a euro sign; F5 is dropped; C3 BC completes "ü". That makes four
  // letters, within the limit of 5.
  press("a\xC3" "b\xBC\xE2\x82\xAC\xF5\xC3\xBC");
  EXPECT_EQ(field.Text(), "ab\xE2\x82\xAC\xC3\xBC");
  EXPECT_EQ(field.Caret(), 4);
  // The left key must discard the waiting C3 as well as move the caret from 4 to 3. If C3
  // survived, BC would complete a "ü" at the new place.
  press("\xC3");
  platform::UserInput::PressKey(*frame, platform::Key::kLeft);
  press("\xBC");
  EXPECT_EQ(field.Text(), "ab\xE2\x82\xAC\xC3\xBC");
  EXPECT_EQ(field.Caret(), 3);
}

}  // namespace
