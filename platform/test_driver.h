#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/event.h"
#include "platform/window_driver.h"

// The test driver: a test queues the user's steps, then runs the code that shows dialogs.
// Each step acts on the innermost modal window when it waits; Answer steps answer message
// boxes. A step that does not fit what is shown, and a modal loop or message box that finds
// no step left, throw TestDriverError at once (so the test fails instead of hanging).
//
//   platform::TestDriver driver;          // installed until destroyed
//   driver.ExpectDialog(500).Check(501, true).Press(1).Answer(platform::kAnswerOk);
//   int result = dialog.ShowModally();
//   EXPECT_TRUE(driver.Finished());
namespace platform {

class FrameWindow;

class TestDriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TestDriver : public WindowDriver {
 public:
  TestDriver();   // becomes the window system's driver
  ~TestDriver() override;  // gives the place back to the driver before it

  // The next modal window must come from this template (checked when it starts).
  TestDriver& ExpectDialog(int id);
  TestDriver& SetText(int id, const std::string& text);
  TestDriver& Type(int id, const std::string& characters);
  TestDriver& PressKey(Key key, char character = 0);
  TestDriver& Check(int id, bool on);
  TestDriver& Select(int id, int index);
  TestDriver& Select(int id, const std::string& text);
  TestDriver& Open(int id);
  TestDriver& MouseOver(int id, int index);
  // A push button (or the commands 1, 2 and 1518 when no button has the id).
  TestDriver& Press(int id);
  // A command sent to the waiting window as a menu or accelerator would send it.
  TestDriver& Command(int command);
  TestDriver& Close();
  TestDriver& AdvanceClock(std::uint64_t milliseconds);
  // Any test code while the window waits: inspect it, act on it.
  TestDriver& Do(std::function<void(FrameWindow&)> step);
  // The next message box gets this answer; when `mustContain` is given its text must hold it.
  TestDriver& Answer(int answer, const std::string& mustContain = {});

  bool Finished() const { return steps_.empty(); }
  std::size_t StepsLeft() const { return steps_.size(); }

  void ModalStarted(FrameWindow& window) override;
  bool Step(FrameWindow& window) override;
  int AnswerMessageBox(const MessageBoxRecord& box) override;

 private:
  struct QueuedStep {
    enum class Kind { kExpectDialog, kAction, kAnswer } kind = Kind::kAction;
    std::string description;
    int id = 0;     // kExpectDialog: template id; kAnswer: answer
    std::string text;  // kAnswer: text the box must contain
    std::function<void(FrameWindow&)> action;
  };
  TestDriver& Queue(std::string description, std::function<void(FrameWindow&)> action);

  std::deque<QueuedStep> steps_;
  WindowDriver* previous_ = nullptr;
};

}  // namespace platform
