/*
 * Exercises how event handlers sit between a person's input and a window's default processing. The
 * fixture shows a frame with one entry field, 101; a handler test attaches its handler to a
 * window, sends events there and reads the outcome from the window or from what the handler
 * recorded. A handler that returns true ends the processing of an event, while false passes it on,
 * with the changes made to it, to the next handler and at last to the window itself. Other tests
 * look at the field's limit, masking and observers.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/entry_field.h"
#include "platform/event_handler.h"
#include "platform/frame_window.h"
#include "platform/static_controls.h"
#include "platform/test_driver.h"
#include "platform/user_input.h"
#include "tests/platform/window_test_support.h"

namespace {

// A key filter as dialogs use one: in upper-casing mode a lower-case letter is sent to the
// field again upper-cased; a refused character beeps and is dropped.
class KeyFilter : public platform::KeyboardHandler {
 public:
  KeyFilter(bool upperCase, std::string refused) : upperCase_(upperCase), refused_(std::move(refused)) {}

 protected:
  // True means the character is dealt with here, false lets the field insert it. In upper-casing
  // mode the lower-case test comes first, so 'a' is resent as 'A' before refused_ is looked at,
  // and a letter to be refused in that mode has to be listed as a capital.
  bool Character(platform::Event& event) override {
    // islower and toupper are defined for unsigned char values, so a char that may be negative is
    // converted before it reaches them.
    const unsigned char c = static_cast<unsigned char>(event.character);
    if (upperCase_ && std::islower(c)) {
      // The copy differs from the original in the character alone. That character is no longer
      // lower-case, so when it comes back to this filter it passes the branch by and the resending
      // ends after one round.
      platform::Event again = event;
      again.character = static_cast<char>(std::toupper(c));
      event.window->Send(again);
      return true;
    }
    if (event.character != 0 && refused_.find(event.character) != std::string::npos) {
      platform::Beep(880, 25);
      return true;
    }
    return false;
  }

 private:
  bool upperCase_;
  std::string refused_;
};

class WindowHandlerTest : public WindowTest {
 protected:
  // The base fixture comes first and the frame before the field, because the field takes the
  // frame's pointer when it is made.
  void SetUp() override {
    WindowTest::SetUp();
    frame = std::make_unique<platform::FrameWindow>(100, nullptr, nullptr, platform::Rect{0, 0, 200, 100}, "F");
    frame->Show();
    field = std::make_unique<platform::EntryField>(101, frame.get(), frame.get(), platform::Rect{0, 0, 50, 20});
    field->Show();
    field->SetTabStop(true);
  }
  // Undone in reverse: the field goes while the frame it was built on still exists, and the base
  // fixture's teardown runs last.
  void TearDown() override {
    field.reset();
    frame.reset();
    WindowTest::TearDown();
  }
  std::unique_ptr<platform::FrameWindow> frame;
  std::unique_ptr<platform::EntryField> field;
};

TEST_F(WindowHandlerTest, AnUpperCasingFilterTurnsTypedLettersIntoCapitals) {
  KeyFilter filter(true, "");
  filter.HandleEventsFor(*field);
  platform::UserInput::Type(*frame, 101, "ab1c");
  EXPECT_EQ(field->Text(), "AB1C");
  EXPECT_TRUE(platform::Windows().Beeps().empty());
}

TEST_F(WindowHandlerTest, ARefusingFilterBeepsAndDropsTheCharacter) {
  KeyFilter filter(false, "*?");
  filter.HandleEventsFor(*field);
  platform::UserInput::Type(*frame, 101, "a*b?");
  EXPECT_EQ(field->Text(), "ab");
  EXPECT_EQ(platform::Windows().Beeps(),
            (std::vector<platform::BeepRecord>{{880, 25}, {880, 25}}));
}

TEST_F(WindowHandlerTest, TheHandlerAttachedLastSeesTheEventFirstAndMayChangeIt) {
  std::vector<std::string> order;
  platform::FunctionHandler first([&](platform::Event& event) {
    if (event.kind != platform::EventKind::kCharacter) return false;
    order.push_back(std::string("first ") + event.character);
    return false;
  });
  platform::FunctionHandler second([&](platform::Event& event) {
    if (event.kind != platform::EventKind::kCharacter) return false;
    order.push_back(std::string("second ") + event.character);
    event.character = 'z';
    return false;
  });
  first.HandleEventsFor(*field);
  second.HandleEventsFor(*field);
  // The a reaches second first, which logs it and writes z into the event; first then logs z. Both
  // return false, so the field receives that same changed event.
  platform::UserInput::Type(*frame, 101, "a");
  EXPECT_EQ(order, (std::vector<std::string>{"second a", "first z"}));
  EXPECT_EQ(field->Text(), "z");  // the default processing got the changed event
}

TEST_F(WindowHandlerTest, AHandlerThatStopsTheEventKeepsItFromTheDefaultProcessing) {
  platform::FunctionHandler stop([](platform::Event& event) { return event.kind == platform::EventKind::kCharacter; });
  stop.HandleEventsFor(*field);
  platform::UserInput::Type(*frame, 101, "abc");
  EXPECT_EQ(field->Text(), "");
  stop.StopHandlingEventsFor(*field);
  platform::UserInput::Type(*frame, 101, "abc");
  EXPECT_EQ(field->Text(), "abc");
}

TEST_F(WindowHandlerTest, AHandlerDestroyedFirstLeavesTheWindowAndAWindowDestroyedFirstLeavesTheHandler) {
  {
    // Returning true for any event makes a leftover attachment show: had the destroyed handler
    // stayed on the field, the a typed below would be swallowed.
    platform::FunctionHandler gone([](platform::Event&) { return true; });
    gone.HandleEventsFor(*field);
  }
  platform::UserInput::Type(*frame, 101, "a");
  EXPECT_EQ(field->Text(), "a");

  platform::FunctionHandler handler([](platform::Event&) { return false; });
  {
    // The window ends with the block while the handler lives on, so the handler's list must drop
    // from one window to none, or it would hold a pointer to a destroyed one.
    platform::EntryField shortLived(102, frame.get(), frame.get(), {});
    handler.HandleEventsFor(shortLived);
    EXPECT_EQ(handler.Windows().size(), 1u);
  }
  EXPECT_TRUE(handler.Windows().empty());
}

TEST_F(WindowHandlerTest, AHandlerMayDetachItselfWhileItRuns) {
  int calls = 0;
  platform::FunctionHandler* self = nullptr;
  platform::FunctionHandler once([&](platform::Event& event) {
    ++calls;
    // The handler removes itself in the middle of the dispatch of a, and b then finds no handler:
    // one call, both letters. self is set before the handler is attached, so it is not null here.
    self->StopHandlingEventsFor(*event.window);
    return false;
  });
  self = &once;
  once.HandleEventsFor(*field);
  platform::UserInput::Type(*frame, 101, "ab");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(field->Text(), "ab");
}

TEST_F(WindowHandlerTest, TheEntryFieldKeepsToItsLimitAndReadOnlyState) {
  field->SetLimit(3);
  platform::UserInput::Type(*frame, 101, "abcdef");
  EXPECT_EQ(field->Text(), "abc");
  field->SetText("longer than three");  // code is not held to the limit
  EXPECT_EQ(field->Text(), "longer than three");
  field->SetReadOnly(true);
  platform::UserInput::Type(*frame, 101, "x");
  EXPECT_EQ(field->Text(), "longer than three");
  // Setting the text as a person throws while the field is read-only, whereas the typing above is
  // ignored without an error.
  EXPECT_THROW(platform::UserInput::SetText(*frame, 101, "y"), platform::UserInputError);
  field->SetReadOnly(false);
  platform::Event backspace;
  backspace.kind = platform::EventKind::kCharacter;
  backspace.key = platform::Key::kBackspace;
  // Sent straight to the field, without UserInput. The text has 17 characters against a limit of
  // 3, and backspace still takes just the last one.
  field->Send(backspace);
  EXPECT_EQ(field->Text(), "longer than thre");
}

TEST_F(WindowHandlerTest, ThePersonsTextIsCutToTheLimitLikeTyping) {
  field->SetLimit(4);
  platform::UserInput::SetText(*frame, 101, "abcdefgh");
  EXPECT_EQ(field->Text(), "abcd");
}

TEST_F(WindowHandlerTest, AMaskedFieldShowsOnlyStars) {
  field->SetMasked(true);
  field->SetText("secret");
  EXPECT_EQ(field->DisplayText(), "******");
  EXPECT_EQ(field->Text(), "secret");
  field->SetText("gr\xC3\xBC\xC3\x9F");  // a star for each letter, not for each byte
  EXPECT_EQ(field->DisplayText(), "****");
}

TEST_F(WindowHandlerTest, TypedHandlersOnlySeeTheirKind) {
  struct Commands : platform::CommandHandler {
    std::vector<int> seen;
    bool Command(platform::Event& event) override {
      seen.push_back(event.id);
      return true;
    }
  } commands;
  commands.HandleEventsFor(*frame);
  frame->SendCommand(7);
  platform::Event character;
  character.kind = platform::EventKind::kCharacter;
  character.character = 'x';
  // Dispatch is called directly with an event of another kind: it returns false and Command does
  // not run, though Command itself would return true.
  EXPECT_FALSE(commands.Dispatch(character));
  EXPECT_EQ(commands.seen, std::vector<int>{7});
}

TEST_F(WindowHandlerTest, ObserversLearnOfStateChangesUntilRemoved) {
  int changes = 0;
  // The number returned is what RemoveObserver needs. Disable, Enable, Hide and SetText each
  // notify once, which gives 4; the Show after the removal adds none.
  int number = field->AddObserver([&](platform::Window&) { ++changes; });
  field->Disable();
  field->Enable();
  field->Hide();
  field->SetText("t");
  EXPECT_EQ(changes, 4);
  field->RemoveObserver(number);
  field->Show();
  EXPECT_EQ(changes, 4);
}

TEST_F(WindowHandlerTest, APaintHandlerReplacesTheDefaultPainting) {
  platform::StaticText label(103, frame.get(), frame.get(), platform::Rect{0, 0, 100, 24}, "Plain label");
  label.Show();
  label.Repaint();
  ASSERT_EQ(label.LastPaint().size(), 1u);
  EXPECT_EQ(label.LastPaint()[0].text, "Plain label");
  EXPECT_EQ(label.LastPaint()[0].color, platform::Color::kDefault);

  struct BluePaint : platform::PaintHandler {
    bool Paint(platform::Event& event) override {
      event.paint->SetColor(platform::Color::kDarkBlue);
      platform::Rect rect{0, 0, 100, 24};
      event.paint->DrawText(event.window->Text(), rect, platform::kDrawVerticalCenter);
      // Handled, so the label's own drawing does not follow and LastPaint holds this one text.
      return true;
    }
  } blue;
  blue.HandleEventsFor(label);
  label.Repaint();
  ASSERT_EQ(label.LastPaint().size(), 1u);
  EXPECT_EQ(label.LastPaint()[0].color, platform::Color::kDarkBlue);
  EXPECT_EQ(label.LastPaint()[0].rect.y, 6);  // (24 - 12) / 2 on the default font
}

}  // namespace
