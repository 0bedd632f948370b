#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/window_driver.h"

// The script driver: a text file of steps, one a line, "#" comment lines and blank lines
// ignored. Steps act as a person would, through the same events:
//   dialog ID                   the next modal window must come from template ID
//   set ID TEXT                 entry field text, replaced at once (TEXT to the end of the
//                               line, or "TEXT"), cut to the field's limit of characters
//   type ID TEXT                the characters typed one by one through the field's keys
//                               (TEXT is UTF-8 for both, else the step cannot be taken)
//   check ID on|off
//   select ID INDEX | select ID "TEXT"
//   deselect ID INDEX | deselect ID "TEXT"   an item of a list of several selections
//   open ID INDEX | open ID "TEXT"           the item selected and opened (Enter)
//   press ID                    push button, or the command 1 OK, 2 Cancel, 1518 Help
//   command N                   the command N sent to the window, as a menu would
//   key NAME                    a key to the focused control (UserInput::KeyNamed)
//   close                       the window closed from its frame
//   answer BUTTON ["TEXT"]      the next message box, answered ok, cancel, yes, no, retry,
//                               abort or ignore; it must contain TEXT when given
//   defaults                    the last step: from here on every window is taken with its
//                               default (a dialog its default push button, a message box
//                               its first button), as a noninteractive installer does; a
//                               window that refuses its default twice in a row stops the
//                               run, naming the window and the last message it gave
// A `dialog` line must stand wherever the program starts a modal window, an `answer` line
// wherever it shows a message box. When the program shows anything else than the script
// expects (another dialog, a message box, a missing or unusable control), when the script
// ends while a window waits, and when the program ends its use of the window system with
// steps left, the run stops: the stop handler gets a ScriptMismatch whose text names the
// script file and line and what was shown instead.
//
// The default stop handler writes the text to standard error and the transcript and ends
// the process at once with exit code 70 (kScriptMismatchExitCode), whatever the program's
// own handlers would do. Tests (and a program that wants to end in its own way) set
// another, e.g. one that throws the ScriptMismatch.
namespace platform {

inline constexpr int kScriptMismatchExitCode = 70;

class ScriptMismatch : public std::runtime_error {
 public:
  ScriptMismatch(const std::string& text, int line) : std::runtime_error(text), line_(line) {}
  int Line() const { return line_; }  // the script line (the last line + 1 past the end)
  int ExitCode() const { return kScriptMismatchExitCode; }
 private:
  int line_;
};

class ScriptDriver : public WindowDriver {
 public:
  using StopHandler = std::function<void(const ScriptMismatch&)>;

  // Reads the script; an unreadable file or a malformed line stops the run at the first
  // call from the window system.
  explicit ScriptDriver(std::string scriptFile, StopHandler stop = {});
  static ScriptDriver FromText(const std::string& name, const std::string& text, StopHandler stop = {});

  // Must stop the run; when the handler returns, the driver throws the mismatch itself.
  void SetStopHandler(StopHandler stop) { stop_ = std::move(stop); }
  static void DefaultStop(const ScriptMismatch& mismatch);

  bool Finished() const { return next_ >= steps_.size(); }
  int NextLine() const;

  void ModalStarted(FrameWindow& window) override;
  bool Step(FrameWindow& window) override;
  int AnswerMessageBox(const MessageBoxRecord& box) override;
  void SessionEnded() override;

 private:
  struct ScriptStep {
    int line = 0;
    std::string verb;       // dialog set type check select deselect open press command key close answer defaults
    int id = 0;
    std::string text;       // set: the text; select: the item text; answer: the text to find
    bool quoted = false;    // select "TEXT" / answer with text
    int number = 0;         // check: 1 on, 0 off; select, deselect, open: index; command; answer: code
    Key key = Key::kNone;   // key
    char character = 0;     // key
    std::string source;     // the line as written
  };
  ScriptDriver() = default;
  void Parse(const std::string& text);
  [[noreturn]] void Stop(const std::string& what, int line);
  std::string Where(int line) const;
  // The next step is `defaults`: the run is taken with defaults from here on.
  bool EnterDefaults();
  bool StepByDefault(FrameWindow& window);
  void Act(FrameWindow& window, const ScriptStep& step);

  std::string name_;
  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
  int lastLine_ = 0;
  std::string loadError_;
  int loadErrorLine_ = 0;
  StopHandler stop_;
  bool defaults_ = false;
  int defaultsLine_ = 0;
  std::uintptr_t lastDefaultWindow_ = 0;
  int refusals_ = 0;
  std::string lastMessage_;
};

}  // namespace platform
