/*
 * Sends events to an entry field and checks that small letters arrive as capitals while other
 * input passes untouched. A recorder behind the handler under test notes the characters that get
 * past it, so a test can compare the event's result, the field's text and the recorded characters.
 * The result is 1 where the handler stepped in and 0 where it did not.
 */
#include "core/upper_case_key_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/entry_field.h"
#include "platform/event_handler.h"
#include "platform/user_input.h"
#include "platform/window_system.h"
#include "support/temp_machine.h"

namespace {

class UpperCaseKeyHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindows();
    field = std::make_unique<platform::EntryField>(310, nullptr, nullptr, platform::Rect{10, 10, 100, 20});
    field->Show();
    // Attached first, so it sees what the upper-case handler lets through.
    recorder.HandleEventsFor(*field);
    handler.HandleEventsFor(*field);
  }
  void TearDown() override {
    // Members are destroyed in reverse order, which would take the handlers away before the field.
    // Resetting it here lets the field go while both handlers still exist.
    field.reset();
    platform::ResetWindows();
  }

  static platform::Event Character(char c, platform::Key key = platform::Key::kNone) {
    platform::Event event;
    event.kind = platform::EventKind::kCharacter;
    event.character = c;
    event.key = key;
    return event;
  }

  TempMachine machine;
  std::unique_ptr<platform::EntryField> field;
  std::string seen;
  // Returns false so that the event goes on to the field; virtual keys carry character 0 and are
  // not recorded.
  platform::FunctionHandler recorder{[this](platform::Event& event) {
    if (event.kind == platform::EventKind::kCharacter && event.character != 0) seen.push_back(event.character);
    return false;
  }};
  TUpperCaseKeyHandler handler;
};

// The recorder sees a single S, so the typed small letter went no further than the handler.
TEST_F(UpperCaseKeyHandlerTest, OnlyTheCapitalReachesTheField) {
  platform::Event event = Character('s');
  EXPECT_TRUE(field->Send(event));
  EXPECT_EQ(event.result, 1);
  EXPECT_EQ(field->Text(), "S");
  EXPECT_EQ(seen, "S");
}

TEST_F(UpperCaseKeyHandlerTest, OtherCharactersPassUnchanged) {
  struct {
    char character;
    const char* text;
  } cases[] = {{'S', "S"}, {'7', "7"}, {'-', "-"}, {'_', "_"}, {' ', " "}};
  for (const auto& c : cases) {
    field->SetText("");
    // Both the field and the recorder accumulate, so they are emptied between characters.
    seen.clear();
    platform::Event event = Character(c.character);
    field->Send(event);
    EXPECT_EQ(event.result, 0) << c.character;
    EXPECT_EQ(field->Text(), c.text) << c.character;
    EXPECT_EQ(seen, c.text) << c.character;
  }
}

TEST_F(UpperCaseKeyHandlerTest, BytesOfMultiByteCharactersAreLeftAlone) {
  // The cast is needed because char may be signed; the byte lies outside ASCII and can be part of
  // a longer character.
  platform::Event event = Character(static_cast<char>(0xE4));
  field->Send(event);
  EXPECT_EQ(event.result, 0);
  EXPECT_EQ(seen, std::string(1, static_cast<char>(0xE4)));
}

TEST_F(UpperCaseKeyHandlerTest, VirtualKeysPassUnchanged) {
  field->SetText("AB");
  platform::Event event = Character(0, platform::Key::kBackspace);
  field->Send(event);
  EXPECT_EQ(event.result, 0);
  EXPECT_EQ(field->Text(), "A");
}

TEST_F(UpperCaseKeyHandlerTest, TypedNamesArriveInCapitals) {
  // Typing goes through the desktop to the window with id 310, the id given in SetUp.
  platform::UserInput::Type(platform::Windows().Desktop(), 310, "Server01-a");
  EXPECT_EQ(field->Text(), "SERVER01-A");
  EXPECT_EQ(seen, "SERVER01-A");
}

TEST_F(UpperCaseKeyHandlerTest, NonCharacterEventsPassBy) {
  platform::Event event;
  event.kind = platform::EventKind::kUser;
  event.id = platform::kFirstUserMessage + 1;
  // A small letter is set on purpose: the kind of the event has to be checked before its
  // character.
  event.character = 'a';
  EXPECT_FALSE(handler.Dispatch(event));
  EXPECT_EQ(event.result, 0);
}

}  // namespace
