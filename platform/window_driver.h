#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/help_manager.h"
#include "platform/message_box.h"

// A driver is the user of the window model: the test driver, the script driver or the
// terminal driver. It only reacts to these calls and acts on the model through
// UserInput (user_input.h), so the model never knows which one runs.
namespace platform {

class FrameWindow;

class WindowDriver {
 public:
  virtual ~WindowDriver() = default;

  // A modal window begins its loop (after it was shown and given the focus).
  virtual void ModalStarted(FrameWindow& window) = 0;
  // The innermost modal window waits for the user: take one step on the model. False when
  // no step is left; the window system then throws DriverExhausted instead of waiting.
  virtual bool Step(FrameWindow& window) = 0;
  virtual void ModalEnded(FrameWindow& /*window*/, int /*result*/) {}
  // The answer to a message box (its record's answer is still 0); one of the codes its
  // buttons offer.
  virtual int AnswerMessageBox(const MessageBoxRecord& box) = 0;
  virtual void HelpShown(const HelpPanel& /*panel*/) {}
  // A window asked for a panel that the help file (of this title) does not have.
  virtual void HelpPanelMissing(const std::string& /*title*/, int /*number*/) {}
  // The user asked for help in a window (of this title) that has none at all: no help
  // manager answered the request.
  virtual void HelpUnavailable(const std::string& /*title*/) {}
  // A please-wait message shows (its text) or goes (none) while the program works.
  virtual void WaitMessageChanged(const std::optional<std::string>& /*text*/) {}
  // The program beeps (the window system has recorded it).
  virtual void Beeped(int /*frequency*/, int /*milliseconds*/) {}
  // The program ends its use of the window system (EndWindowUse).
  virtual void SessionEnded() {}
};

// A modal loop waits and nobody is left to act (no driver, or the driver has no step).
class DriverExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
