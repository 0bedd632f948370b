/*
 * Replays a queue of prepared steps in place of a person. The queueing methods append to steps_
 * and return the driver for chaining; nothing runs until the window system calls ModalStarted,
 * Step or AnswerMessageBox. Each of these looks at the front of the queue and accepts only the
 * kind of step that belongs to it, so the order of the queue must match the order in which windows
 * and message boxes appear.
 */
#include "platform/test_driver.h"

#include "platform/frame_window.h"
#include "platform/user_input.h"
#include "platform/window_system.h"

namespace platform {

// The driver found here is kept by plain pointer and must outlive this one if it is to be put
// back.
TestDriver::TestDriver() : previous_(Windows().Driver()) { Windows().SetDriver(this); }

TestDriver::~TestDriver() {
  if (WindowSystem* system = detail::LiveWindowSystem()) {
    // Puts the earlier driver back only while this one is still installed, so a driver set later
    // is not displaced. Steps still queued are dropped silently; Finished tells a test about them.
    if (system->Driver() == this) system->SetDriver(previous_);
  }
}

// The description is used only in error messages. Actions capture ids and strings by value,
// because they run long after the queueing call has returned.
TestDriver& TestDriver::Queue(std::string description, std::function<void(FrameWindow&)> action) {
  QueuedStep step;
  step.kind = QueuedStep::Kind::kAction;
  step.description = std::move(description);
  step.action = std::move(action);
  steps_.push_back(std::move(step));
  return *this;
}

// Carries no action: ModalStarted consumes it, and Step throws if it is still at the front when a
// window waits.
TestDriver& TestDriver::ExpectDialog(int id) {
  QueuedStep step;
  step.kind = QueuedStep::Kind::kExpectDialog;
  step.description = "dialog " + std::to_string(id);
  step.id = id;
  steps_.push_back(std::move(step));
  return *this;
}

TestDriver& TestDriver::SetText(int id, const std::string& text) {
  return Queue("set " + std::to_string(id), [id, text](FrameWindow& w) { UserInput::SetText(w, id, text); });
}

TestDriver& TestDriver::Type(int id, const std::string& characters) {
  return Queue("type into " + std::to_string(id),
               [id, characters](FrameWindow& w) { UserInput::Type(w, id, characters); });
}

TestDriver& TestDriver::PressKey(Key key, char character) {
  return Queue("key", [key, character](FrameWindow& w) { UserInput::PressKey(w, key, character); });
}

TestDriver& TestDriver::Check(int id, bool on) {
  return Queue("check " + std::to_string(id) + (on ? " on" : " off"),
               [id, on](FrameWindow& w) { UserInput::Check(w, id, on); });
}

TestDriver& TestDriver::Select(int id, int index) {
  return Queue("select " + std::to_string(id) + " " + std::to_string(index),
               [id, index](FrameWindow& w) { UserInput::Select(w, id, index); });
}

TestDriver& TestDriver::Select(int id, const std::string& text) {
  return Queue("select " + std::to_string(id) + " \"" + text + "\"",
               [id, text](FrameWindow& w) { UserInput::Select(w, id, text); });
}

TestDriver& TestDriver::Open(int id) {
  return Queue("open " + std::to_string(id), [id](FrameWindow& w) { UserInput::Open(w, id); });
}

TestDriver& TestDriver::MouseOver(int id, int index) {
  return Queue("mouse over " + std::to_string(id), [id, index](FrameWindow& w) { UserInput::MouseOver(w, id, index); });
}

TestDriver& TestDriver::Press(int id) {
  return Queue("press " + std::to_string(id), [id](FrameWindow& w) { UserInput::Press(w, id); });
}

TestDriver& TestDriver::Command(int command) {
  return Queue("command " + std::to_string(command), [command](FrameWindow& w) { w.SendCommand(command); });
}

TestDriver& TestDriver::Close() {
  return Queue("close", [](FrameWindow& w) { UserInput::Close(w); });
}

TestDriver& TestDriver::AdvanceClock(std::uint64_t milliseconds) {
  return Queue("advance the clock", [milliseconds](FrameWindow&) { Windows().AdvanceClock(milliseconds); });
}

TestDriver& TestDriver::Do(std::function<void(FrameWindow&)> step) { return Queue("test step", std::move(step)); }

// The answer code is kept in `id`. An empty `mustContain` turns the text check off.
TestDriver& TestDriver::Answer(int answer, const std::string& mustContain) {
  QueuedStep step;
  step.kind = QueuedStep::Kind::kAnswer;
  step.description = "answer " + AnswerName(answer);
  step.id = answer;
  step.text = mustContain;
  steps_.push_back(std::move(step));
  return *this;
}

// A modal window that starts while another kind of step is at the front is let through unchecked,
// so ExpectDialog is optional. The step is removed before the ids are compared and is gone even
// when this throws.
void TestDriver::ModalStarted(FrameWindow& window) {
  if (steps_.empty() || steps_.front().kind != QueuedStep::Kind::kExpectDialog) return;
  QueuedStep step = std::move(steps_.front());
  steps_.pop_front();
  if (window.Id() != step.id) {
    throw TestDriverError("expected dialog " + std::to_string(step.id) + ", but " + UserInput::Describe(window) +
                          " was shown");
  }
}

bool TestDriver::Step(FrameWindow& window) {
  if (steps_.empty()) throw TestDriverError("no step left while " + UserInput::Describe(window) + " waits");
  QueuedStep& next = steps_.front();
  if (next.kind == QueuedStep::Kind::kExpectDialog) {
    throw TestDriverError("expected dialog " + std::to_string(next.id) + " to be shown, but " +
                          UserInput::Describe(window) + " waits for a step");
  }
  if (next.kind == QueuedStep::Kind::kAnswer) {
    throw TestDriverError("expected a message box for \"" + next.description + "\", but " +
                          UserInput::Describe(window) + " waits for a step");
  }
  // Taken off the queue before it runs, because the action may open a dialog or message box that
  // consumes the following steps in nested calls. With Press(1) then Answer(...), the box raised
  // by the press finds Answer at the front. `next` refers to the removed element and must not be
  // used afterwards.
  QueuedStep step = std::move(next);
  steps_.pop_front();
  try {
    step.action(window);
  } catch (const UserInputError& error) {
    throw TestDriverError(step.description + ": " + error.what());
  }
  return true;
}

// Checks the kind of step, then the text, then whether the box has such a button. The step is
// removed only when all three fit, so after a throw it is still at the front.
int TestDriver::AnswerMessageBox(const MessageBoxRecord& box) {
  if (steps_.empty()) throw TestDriverError("no step left to answer " + UserInput::Describe(box));
  QueuedStep& next = steps_.front();
  if (next.kind != QueuedStep::Kind::kAnswer) {
    throw TestDriverError("unexpected " + UserInput::Describe(box) + " while \"" + next.description + "\" is the next step");
  }
  if (!next.text.empty() && box.text.find(next.text) == std::string::npos) {
    throw TestDriverError(UserInput::Describe(box) + " does not contain \"" + next.text + "\"");
  }
  if (!OffersAnswer(box.buttons, next.id)) {
    throw TestDriverError(UserInput::Describe(box) + " offers " + ButtonsName(box.buttons) + ", not " + AnswerName(next.id));
  }
  // Copied out first, since pop_front destroys the element `next` refers to.
  int answer = next.id;
  steps_.pop_front();
  return answer;
}

}  // namespace platform
