/*
 * Shows message boxes to two kinds of scripted user and to bare key strokes, and checks the answer
 * given back and the record kept of the box. One table of button sets, styles and answers feeds a
 * helper that shows the boxes and a helper that compares platform::Windows().MessageBoxes() with
 * the table, so both drivers are held to the same result. A driver needs its steps before a box is
 * shown, because the box takes the next step as its answer. The key tests at the end use no window
 * and no driver: they feed named keys to a MessageBoxKeys object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event_handler.h"
#include "platform/frame_window.h"
#include "platform/message_box.h"
#include "platform/script_driver.h"
#include "platform/test_driver.h"
#include "platform/text.h"
#include "platform/user_input.h"
#include "tests/platform/window_test_support.h"

namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxStyle;

// The answer is held twice, as the number Show returns and as the word used in script text; both
// must name the same button.
struct BoxCase {
  MessageBoxButtons buttons;
  MessageBoxStyle style;
  int answer;
  const char* answerName;
};

// Row i is shown as box i and compared with record i, so the order of the rows is also the order
// of the answers.
const BoxCase kCases[] = {
    {MessageBoxButtons::kOk, MessageBoxStyle::kInformation, platform::kAnswerOk, "ok"},
    {MessageBoxButtons::kOkCancel, MessageBoxStyle::kWarning, platform::kAnswerOk, "ok"},
    {MessageBoxButtons::kOkCancel, MessageBoxStyle::kWarning, platform::kAnswerCancel, "cancel"},
    {MessageBoxButtons::kRetryCancel, MessageBoxStyle::kError, platform::kAnswerRetry, "retry"},
    {MessageBoxButtons::kRetryCancel, MessageBoxStyle::kError, platform::kAnswerCancel, "cancel"},
    {MessageBoxButtons::kYesNo, MessageBoxStyle::kQuestion, platform::kAnswerYes, "yes"},
    {MessageBoxButtons::kYesNo, MessageBoxStyle::kQuestion, platform::kAnswerNo, "no"},
    {MessageBoxButtons::kAbortRetryIgnore, MessageBoxStyle::kError, platform::kAnswerAbort, "abort"},
    {MessageBoxButtons::kAbortRetryIgnore, MessageBoxStyle::kError, platform::kAnswerIgnore, "ignore"},
};

// The tests count records from zero, so no message box may be on record when a test starts.
class MessageBoxTest : public WindowTest {
 protected:
  void ExpectRecorded(const platform::FrameWindow& owner) {
    const auto& boxes = platform::Windows().MessageBoxes();
    // Fatal, because the loop indexes kCases by the number of records. It leaves this helper but
    // not the test that called it.
    ASSERT_EQ(boxes.size(), std::size(kCases));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].ownerId, owner.Id());
      EXPECT_EQ(boxes[i].ownerHandle, owner.Handle());
      EXPECT_EQ(boxes[i].style, kCases[i].style);
      EXPECT_EQ(boxes[i].buttons, kCases[i].buttons);
      EXPECT_EQ(boxes[i].title, "Title " + std::to_string(i));
      EXPECT_EQ(boxes[i].text, "Text\nnumber " + std::to_string(i));
      EXPECT_EQ(boxes[i].answer, kCases[i].answer);
    }
  }
  // One MessageBox object serves the whole table, so the title is set anew before each Show. Row 3
  // gets "Title 3" and the text "Text", a line end, "number 3".
  void ShowAll(const platform::FrameWindow& owner) {
    // The constructor wants a non-const pointer. The owners passed in are not const objects, which
    // this cast depends on.
    platform::MessageBox box(const_cast<platform::FrameWindow*>(&owner));
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      box.SetTitle("Title " + std::to_string(i));
      EXPECT_EQ(box.Show("Text\nnumber " + std::to_string(i), kCases[i].style, kCases[i].buttons), kCases[i].answer);
    }
  }
};

TEST_F(MessageBoxTest, TheTestDriverAnswersEveryButtonSet) {
  platform::FrameWindow owner(8100, nullptr, nullptr, {}, "Owner");
  platform::TestDriver driver;
  for (const BoxCase& c : kCases) driver.Answer(c.answer);
  ShowAll(owner);
  EXPECT_TRUE(driver.Finished());
  ExpectRecorded(owner);
}

TEST_F(MessageBoxTest, TheScriptDriverAnswersEveryButtonSet) {
  platform::FrameWindow owner(8100, nullptr, nullptr, {}, "Owner");
  std::string script = "# every button set\n";
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    // Even rows also name a part of the text they expect: row 0 becomes answer ok "number 0", row
    // 1 just answer ok. Both forms of the step are tried this way.
    script += "answer " + std::string(kCases[i].answerName) + (i % 2 == 0 ? " \"number " + std::to_string(i) + "\"" : "") + "\n";
  }
  // The callback throws the mismatch, so a box the script did not foresee fails the test instead
  // of getting some answer.
  platform::ScriptDriver driver = platform::ScriptDriver::FromText(
      "boxes.txt", script, [](const platform::ScriptMismatch& mismatch) { throw mismatch; });
  // This driver is installed by hand, before the first box; the tests with a TestDriver make no
  // such call.
  platform::Windows().SetDriver(&driver);
  ShowAll(owner);
  EXPECT_TRUE(driver.Finished());
  ExpectRecorded(owner);
}

TEST_F(MessageBoxTest, ABoxWithoutOwnerIsRecordedSo) {
  platform::TestDriver driver;
  // The second argument is a part of the box's text, not the whole of it: "went wrong" occurs in
  // "It went wrong."
  driver.Answer(platform::kAnswerOk, "went wrong");
  EXPECT_EQ(platform::ShowMessageBox(nullptr, "It went wrong.", "Error", MessageBoxStyle::kError,
                                     MessageBoxButtons::kOk),
            platform::kAnswerOk);
  ASSERT_EQ(platform::Windows().MessageBoxes().size(), 1u);
  EXPECT_EQ(platform::Windows().MessageBoxes()[0].ownerId, -1);
  EXPECT_EQ(platform::Windows().MessageBoxes()[0].ownerHandle, 0u);
}

// Each block has its own driver, so a step left over after one refusal cannot answer the next box.
// The records outlive the drivers, which is why four are counted at the end.
TEST_F(MessageBoxTest, TheTestDriverRefusesAnUnexpectedBoxAWrongAnswerAndAMissingText) {
  {
    platform::TestDriver driver;
    driver.Press(1);
    EXPECT_THROW(platform::ShowMessageBox(nullptr, "t", "T", MessageBoxStyle::kWarning, MessageBoxButtons::kOk),
                 platform::TestDriverError);
  }
  {
    platform::TestDriver driver;
    // Yes is a known answer, but kOkCancel has no such button.
    driver.Answer(platform::kAnswerYes);
    EXPECT_THROW(platform::ShowMessageBox(nullptr, "t", "T", MessageBoxStyle::kWarning, MessageBoxButtons::kOkCancel),
                 platform::TestDriverError);
  }
  {
    platform::TestDriver driver;
    // Ok fits the buttons here; the text is what fails, since "other words" does not occur in "t".
    driver.Answer(platform::kAnswerOk, "other words");
    EXPECT_THROW(platform::ShowMessageBox(nullptr, "t", "T", MessageBoxStyle::kWarning, MessageBoxButtons::kOk),
                 platform::TestDriverError);
  }
  {
    platform::TestDriver driver;
    EXPECT_THROW(platform::ShowMessageBox(nullptr, "t", "T", MessageBoxStyle::kWarning, MessageBoxButtons::kOk),
                 platform::TestDriverError);
  }
  // Each box is recorded as it was shown, with no answer.
  ASSERT_EQ(platform::Windows().MessageBoxes().size(), 4u);
  EXPECT_EQ(platform::Windows().MessageBoxes()[0].answer, 0);
}

// Pressing 1 opens the box from within the dialog's handler. Cancel leaves the dialog up, so 1 can
// be pressed again; Ok then dismisses it with the event's id, 1, which ShowModally returns.
TEST_F(MessageBoxTest, AMessageBoxInsideAModalDialogIsAnsweredInTurn) {
  platform::FrameWindow dialog(8100, nullptr, nullptr, {}, "Products");
  platform::FunctionHandler handler([&](platform::Event& event) {
    if (event.kind != platform::EventKind::kCommand) return false;
    int answer = platform::ShowMessageBox(&dialog, "No main product is chosen.", "Products",
                                          MessageBoxStyle::kWarning, MessageBoxButtons::kOkCancel);
    if (answer != platform::kAnswerCancel) dialog.Dismiss(event.id);
    return true;
  });
  handler.HandleEventsFor(dialog);
  platform::TestDriver driver;
  // The steps follow the nesting of the calls: after each press comes the answer to the box which
  // that press opens.
  driver.Press(1).Answer(platform::kAnswerCancel).Press(1).Answer(platform::kAnswerOk, "main product");
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(platform::Windows().MessageBoxes().size(), 2u);
}

// A box on the screen answered by keys, as the terminal shows it.
struct BoxKeysCase {
  const char* name;
  MessageBoxButtons buttons;
  const char* keys;  // key names; the answer is read after the last
  int answer;        // 0: none yet
  int focused;       // the button with the focus afterwards
  // GoogleTest finds this function by argument lookup and prints the case's name; without it a
  // failure would show the struct as raw bytes.
  friend void PrintTo(const BoxKeysCase& c, std::ostream* out) { *out << c.name; }
};

class MessageBoxKeysTest : public ::testing::TestWithParam<BoxKeysCase> {};

TEST_P(MessageBoxKeysTest, TheKeysChooseAndTakeAnAnswer) {
  const BoxKeysCase& c = GetParam();
  platform::MessageBoxKeys box(c.buttons);
  std::optional<int> answer;
  for (const std::string& name : platform::Words(c.keys)) {
    // Only the last key of a case may answer. Keys after an answer would go to a box that is
    // already done.
    ASSERT_FALSE(answer.has_value()) << "answered before " << name;
    std::optional<platform::KeyStroke> stroke = platform::UserInput::KeyNamed(name);
    ASSERT_TRUE(stroke.has_value()) << name;
    answer = box.Press(stroke->key, stroke->character);
  }
  EXPECT_EQ(answer.value_or(0), c.answer);
  EXPECT_EQ(box.Focused(), c.focused);
}

// Buttons count from 0, and button 0 has the focus at first. Among three buttons, left goes from 0
// round to 2; down and then space takes button 1, Retry. Escape does not move the focus, so those
// rows end at 0 whatever they answer.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageBoxKeysTest,
    ::testing::Values(
        BoxKeysCase{"EnterTakesTheFirstButton", MessageBoxButtons::kOkCancel, "enter", platform::kAnswerOk, 0},
        BoxKeysCase{"TabMovesToTheNext", MessageBoxButtons::kOkCancel, "tab enter", platform::kAnswerCancel, 1},
        BoxKeysCase{"TheArrowsGoRoundTheEnds", MessageBoxButtons::kAbortRetryIgnore, "left", 0, 2},
        BoxKeysCase{"SpaceTakesTheFocusedButton", MessageBoxButtons::kAbortRetryIgnore, "down space",
                    platform::kAnswerRetry, 1},
        BoxKeysCase{"EscapeIsCancel", MessageBoxButtons::kRetryCancel, "escape", platform::kAnswerCancel, 0},
        BoxKeysCase{"EscapeAnswersNoWhereThereIsNoCancel", MessageBoxButtons::kYesNo, "escape", platform::kAnswerNo, 0},
        BoxKeysCase{"EscapeTakesTheOnlyButton", MessageBoxButtons::kOk, "escape", platform::kAnswerOk, 0},
        BoxKeysCase{"EscapeChoosesNothingAmongAbortRetryIgnore", MessageBoxButtons::kAbortRetryIgnore, "escape", 0, 0},
        BoxKeysCase{"OtherKeysChooseNothing", MessageBoxButtons::kYesNo, "home f1", 0, 0}));

}  // namespace
