/*
 * Plays a user's part from a text script: the whole text is parsed up front into steps, and a
 * cursor, next_, then moves through them as the program shows windows and message boxes.
 * ModalStarted consumes a "dialog" step, AnswerMessageBox an "answer" step, and Step carries out
 * the other ones on the waiting window. Once "defaults" is reached, the script no longer dictates
 * anything and windows and boxes get their default response. Any disagreement between script and
 * program ends in Stop, which does not return to its caller. SessionEnded comes last and checks
 * that no step is left over.
 */
#include "platform/script_driver.h"

#include <cstdio>
#include <cstdlib>

#include "platform/buttons.h"
#include "platform/frame_window.h"
#include "platform/host_program.h"
#include "platform/host_state.h"
#include "platform/message_box.h"
#include "platform/transcript.h"
#include "platform/text.h"
#include "platform/user_input.h"
#include "platform/window_system.h"

namespace platform {

namespace {

std::string DescribeBox(const MessageBoxRecord& box) { return "a " + UserInput::Describe(box); }

// A quoted text: "..." with \" and \\ inside.
std::optional<std::string> Unquote(std::string_view text) {
  // The size test rejects a lone quote, which would otherwise count as both the opening and the
  // closing one.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '\\' && i + 2 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
    out += text[i];
  }
  return out;
}

// What follows the first `words` words of a line, without the blanks before it.
std::string RestAfterWords(const std::string& line, int words) {
  // Skips blanks and then a word, `words` times, so the rest keeps its inner spacing. For `set 12
  // a  b` and 2 words the result is `a  b`. A line with fewer words gives an empty rest.
  std::size_t at = 0;
  for (int i = 0; i < words; ++i) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
  }
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return line.substr(at);
}

// Accepts 0 to 65535. Parse also uses it for the number of a "command" step, so the same range
// holds there.
std::optional<int> ControlId(const std::string& word) {
  std::optional<std::int64_t> id = ParseInteger(word);
  if (!id || *id < 0 || *id > 65535) return std::nullopt;
  return static_cast<int>(*id);
}

}  // namespace

// A script that cannot be read does not fail here. The error is kept in loadError_ and reported
// through Stop at the first window, step, message box or session end.
ScriptDriver::ScriptDriver(std::string scriptFile, StopHandler stop) : name_(std::move(scriptFile)), stop_(std::move(stop)) {
  std::optional<std::string> content = detail::ReadOwnFile(name_);
  if (!content) {
    loadError_ = "the script cannot be read";
    return;
  }
  Parse(*content);
}

ScriptDriver ScriptDriver::FromText(const std::string& name, const std::string& text, StopHandler stop) {
  ScriptDriver driver;
  driver.name_ = name;
  driver.stop_ = std::move(stop);
  driver.Parse(text);
  return driver;
}

// Turns each line into a step, skipping empty lines and those whose first word starts with "#".
// The first bad line records the error and its number and drops the steps gathered so far, so a
// script is played whole or not at all.
void ScriptDriver::Parse(const std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  lastLine_ = static_cast<int>(lines.size());
  bool defaultsSeen = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i + 1);
    const std::string line = StripTrailing(lines[i]);
    const std::string first = Word(line, 1);
    if (first.empty() || first[0] == '#') continue;
    ScriptStep step;
    step.line = number;
    step.verb = first;
    step.source = Strip(line);
    bool good = false;
    // Tried for every verb, though some, such as "key" and "answer", have a second word that need
    // not be a number; only the verbs that need an id test it.
    const std::optional<int> id = ControlId(Word(line, 2));
    if (first == "dialog" || first == "press") {
      good = id && WordCount(line) == 2;
    } else if (first == "set" || first == "type") {
      // Two words are enough, so a step may set an empty text.
      good = id.has_value() && WordCount(line) >= 2;
      std::string rest = RestAfterWords(line, 2);
      if (std::optional<std::string> quoted = Unquote(rest)) rest = *quoted;
      step.text = rest;
      // The text is never repeated, it may be a password; nor is a second word that is no id.
      step.source = id ? first + " " + Word(line, 2) : first;
    } else if (first == "check") {
      const std::string state = Word(line, 3);
      good = id && WordCount(line) == 3 && (state == "on" || state == "off");
      step.number = state == "on" ? 1 : 0;
    } else if (first == "select" || first == "deselect" || first == "open") {
      // The item is given either by its quoted text or by a bare index from 0 to 99999. An
      // unquoted text matches neither branch and leaves the step unreadable.
      const std::string rest = RestAfterWords(line, 2);
      if (std::optional<std::string> quoted = Unquote(rest)) {
        step.quoted = true;
        step.text = *quoted;
        good = id.has_value();
      } else if (std::optional<std::int64_t> index = ParseInteger(rest); index && *index >= 0 && *index < 100000) {
        step.number = static_cast<int>(*index);
        good = id.has_value();
      }
    } else if (first == "command") {
      good = id && WordCount(line) == 2;
      if (id) step.number = *id;
    } else if (first == "key") {
      std::optional<KeyStroke> stroke = UserInput::KeyNamed(Word(line, 2));
      good = stroke.has_value() && WordCount(line) == 2;
      if (stroke) {
        step.key = stroke->key;
        step.character = stroke->character;
      }
    } else if (first == "close") {
      good = WordCount(line) == 1;
    } else if (first == "defaults") {
      // A second "defaults" is refused as unreadable, since the check below exempts that verb.
      good = WordCount(line) == 1 && !defaultsSeen;
      defaultsSeen = true;
    } else if (first == "answer") {
      std::optional<int> answer = ParseAnswer(Word(line, 2));
      const std::string rest = RestAfterWords(line, 2);
      if (answer) {
        step.number = *answer;
        // Without a text the step accepts any message box that offers the answer; with one, the
        // box must contain it.
        if (rest.empty()) {
          good = true;
        } else if (std::optional<std::string> quoted = Unquote(rest)) {
          step.quoted = true;
          step.text = *quoted;
          good = true;
        }
      }
    }
    // Only readable steps are caught here; an unreadable line after "defaults" gets the general
    // message below.
    if (good && defaultsSeen && first != "defaults") {
      loadError_ = "\"" + step.source + "\" follows \"defaults\", which takes every window from there on";
      loadErrorLine_ = number;
      steps_.clear();
      return;
    }
    if (id) step.id = *id;
    if (!good) {
      loadError_ = "cannot read the step \"" + step.source + "\"";
      loadErrorLine_ = number;
      steps_.clear();
      return;
    }
    steps_.push_back(std::move(step));
  }
}

// Past the last step this is the line after the script's end: 11 for a script of 10 lines.
int ScriptDriver::NextLine() const { return Finished() ? lastLine_ + 1 : steps_[next_].line; }

std::string ScriptDriver::Where(int line) const { return name_ + ":" + std::to_string(line); }

void ScriptDriver::DefaultStop(const ScriptMismatch& mismatch) {
  std::fputs(mismatch.what(), stderr);
  std::fputs("\n", stderr);
  // The program's own handlers must not turn a mismatch into a normal end: stop here.
  EndProgramAtOnce(kScriptMismatchExitCode);
}

// Writes the mismatch to the transcript before the handler runs, as the default handler ends the
// program. If a custom handler returns, the throw still keeps control from going back. Callers
// depend on that: they index steps_[next_] right after a Finished() check that calls Stop.
void ScriptDriver::Stop(const std::string& what, int line) {
  ScriptMismatch mismatch(Where(line) + ": " + what, line);
  Windows().TranscriptLine(std::string("mismatch ") + mismatch.what());
  if (stop_) {
    stop_(mismatch);
  } else {
    DefaultStop(mismatch);
  }
  throw mismatch;
}

// Consumes the "defaults" step when it is next and stays true from then on. Callers ask this
// before Finished(), because "defaults" is the last step and the script counts as finished once it
// is taken.
bool ScriptDriver::EnterDefaults() {
  if (defaults_) return true;
  if (Finished() || steps_[next_].verb != "defaults") return false;
  defaults_ = true;
  defaultsLine_ = steps_[next_].line;
  ++next_;
  return true;
}

void ScriptDriver::ModalStarted(FrameWindow& window) {
  if (!loadError_.empty()) Stop(loadError_, loadErrorLine_);
  if (EnterDefaults()) return;
  if (Finished()) Stop("the script has ended, but " + UserInput::Describe(window) + " was shown", NextLine());
  const ScriptStep& step = steps_[next_];
  if (step.verb != "dialog") {
    Stop("expected \"" + step.source + "\", but " + UserInput::Describe(window) + " was shown", step.line);
  }
  if (step.id != window.Id()) {
    Stop("expected dialog " + std::to_string(step.id) + ", but " + UserInput::Describe(window) + " was shown", step.line);
  }
  ++next_;
}

// Counts consecutive calls for the same window handle: the first sets the count to 0, the second
// makes it 1, the third makes it 2 and stops. Without this, a window that rejects its default
// would be clicked forever. A different window in between restarts the count.
bool ScriptDriver::StepByDefault(FrameWindow& window) {
  if (window.Handle() == lastDefaultWindow_) {
    if (++refusals_ >= 2) {
      std::string what = UserInput::Describe(window) + " refused its default twice";
      if (!lastMessage_.empty()) what += "; its last message was \"" + lastMessage_ + "\"";
      Stop(what, defaultsLine_);
    }
  } else {
    lastDefaultWindow_ = window.Handle();
    refusals_ = 0;
  }
  // Cleared only after the check above has quoted it, so that it then holds just a message shown
  // since this attempt.
  lastMessage_.clear();
  // A missing or disabled default button is replaced by command 1.
  if (PushButton* button = window.DefaultButton(); button != nullptr && button->IsEnabled()) {
    button->Click();
  } else {
    window.SendCommand(1);
  }
  return true;
}

void ScriptDriver::Act(FrameWindow& window, const ScriptStep& step) {
  const std::string& verb = step.verb;
  if (verb == "set") {
    UserInput::SetText(window, step.id, step.text);
  } else if (verb == "type") {
    UserInput::Type(window, step.id, step.text);
  } else if (verb == "check") {
    UserInput::Check(window, step.id, step.number != 0);
  } else if (verb == "select" || verb == "open") {
    if (step.quoted) {
      UserInput::Select(window, step.id, step.text);
    } else {
      UserInput::Select(window, step.id, step.number);
    }
    // "open" first selects the item as "select" does, then opens the control.
    if (verb == "open") UserInput::Open(window, step.id);
  } else if (verb == "deselect") {
    if (step.quoted) {
      UserInput::Deselect(window, step.id, step.text);
    } else {
      UserInput::Deselect(window, step.id, step.number);
    }
  } else if (verb == "press") {
    UserInput::Press(window, step.id);
  } else if (verb == "command") {
    window.SendCommand(step.number);
  } else if (verb == "key") {
    UserInput::PressKey(window, step.key, step.character);
  } else if (verb == "close") {
    UserInput::Close(window);
  }
}

bool ScriptDriver::Step(FrameWindow& window) {
  if (!loadError_.empty()) Stop(loadError_, loadErrorLine_);
  if (EnterDefaults()) return StepByDefault(window);
  if (Finished()) Stop("the script has ended while " + UserInput::Describe(window) + " waits", NextLine());
  const ScriptStep step = steps_[next_];
  if (step.verb == "dialog") {
    Stop("expected dialog " + std::to_string(step.id) + ", but " + UserInput::Describe(window) + " waits for a step",
         step.line);
  }
  if (step.verb == "answer") {
    Stop("expected a message box, but " + UserInput::Describe(window) + " waits for a step", step.line);
  }
  // Advanced before acting, because the action may itself bring up a dialog or message box, which
  // must find the following step at next_.
  ++next_;
  try {
    Act(window, step);
  } catch (const UserInputError& error) {
    Stop("cannot " + step.source + ": " + error.what(), step.line);
  }
  return true;
}

int ScriptDriver::AnswerMessageBox(const MessageBoxRecord& box) {
  if (!loadError_.empty()) Stop(loadError_, loadErrorLine_);
  if (EnterDefaults()) {
    lastMessage_ = Transcript::Escape(box.text);
    return DefaultAnswer(box.buttons);
  }
  if (Finished()) Stop("the script has ended, but " + DescribeBox(box) + " was shown", NextLine());
  const ScriptStep& step = steps_[next_];
  if (step.verb != "answer") Stop("expected \"" + step.source + "\", but " + DescribeBox(box) + " was shown", step.line);
  // The step's text may be any part of the box's text, compared exactly, including case.
  if (step.quoted && box.text.find(step.text) == std::string::npos) {
    Stop("expected a message box with \"" + step.text + "\", but " + DescribeBox(box) + " was shown", step.line);
  }
  if (!OffersAnswer(box.buttons, step.number)) {
    Stop(DescribeBox(box) + " offers " + ButtonsName(box.buttons) + ", not " + AnswerName(step.number), step.line);
  }
  // Reached only when text and answer both fit, so a mismatch is reported with the step still
  // pending.
  ++next_;
  return step.number;
}

void ScriptDriver::SessionEnded() {
  if (!loadError_.empty()) Stop(loadError_, loadErrorLine_);
  // A pending "defaults" step counts as done even if no window ever needed it.
  if (EnterDefaults()) return;
  if (!Finished()) {
    const ScriptStep& step = steps_[next_];
    Stop("the program ended before \"" + step.source + "\"", step.line);
  }
}

}  // namespace platform
