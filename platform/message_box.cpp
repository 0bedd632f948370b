/*
 * Maps message box styles, button sets and answers to names and codes, and works out which answer
 * a key press gives. MessageBoxAnswers holds the button order on which the default answer and the
 * focus index of MessageBoxKeys rest, so reordering a list there changes what Enter gives. It
 * never returns an empty list, which the calls to front() and the modulo in Press need. Showing a
 * box is left to the window system.
 */
#include "platform/message_box.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/window_system.h"

namespace platform {

namespace {

struct AnswerName {
  int code;
  const char* name;
};

// AnswerName and ParseAnswer both search this table, so a new answer code belongs here to be named
// and read back.
constexpr AnswerName kAnswers[] = {
    {kAnswerOk, "ok"},     {kAnswerCancel, "cancel"}, {kAnswerAbort, "abort"}, {kAnswerRetry, "retry"},
    {kAnswerIgnore, "ignore"}, {kAnswerYes, "yes"},   {kAnswerNo, "no"},
};

}  // namespace

std::string StyleName(MessageBoxStyle style) {
  switch (style) {
    case MessageBoxStyle::kInformation: return "information";
    case MessageBoxStyle::kWarning: return "warning";
    case MessageBoxStyle::kError: return "error";
    case MessageBoxStyle::kQuestion: return "question";
  }
  // An enum variable can hold a value outside its named ones; such a style reads as information.
  return "information";
}

std::string ButtonsName(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::kOk: return "ok";
    case MessageBoxButtons::kOkCancel: return "okcancel";
    case MessageBoxButtons::kRetryCancel: return "retrycancel";
    case MessageBoxButtons::kYesNo: return "yesno";
    case MessageBoxButtons::kAbortRetryIgnore: return "abortretryignore";
  }
  return "ok";
}

std::string AnswerName(int answer) {
  for (const auto& entry : kAnswers) {
    if (entry.code == answer) return entry.name;
  }
  // A code outside the table becomes its digits, 9 giving "9", which ParseAnswer does not turn
  // back.
  return std::to_string(answer);
}

std::optional<int> ParseAnswer(std::string_view name) {
  for (const auto& entry : kAnswers) {
    if (EqualsIgnoringCase(name, entry.name)) return entry.code;
  }
  return std::nullopt;
}

std::vector<int> MessageBoxAnswers(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::kOk: return {kAnswerOk};
    case MessageBoxButtons::kOkCancel: return {kAnswerOk, kAnswerCancel};
    case MessageBoxButtons::kRetryCancel: return {kAnswerRetry, kAnswerCancel};
    case MessageBoxButtons::kYesNo: return {kAnswerYes, kAnswerNo};
    case MessageBoxButtons::kAbortRetryIgnore: return {kAnswerAbort, kAnswerRetry, kAnswerIgnore};
  }
  return {kAnswerOk};
}

bool OffersAnswer(MessageBoxButtons buttons, int answer) {
  const std::vector<int> answers = MessageBoxAnswers(buttons);
  return std::find(answers.begin(), answers.end(), answer) != answers.end();
}

int DefaultAnswer(MessageBoxButtons buttons) { return MessageBoxAnswers(buttons).front(); }

std::optional<int> MessageBoxKeys::EscapeAnswer() const {
  auto offered = [&](int answer) { return std::find(answers_.begin(), answers_.end(), answer) != answers_.end(); };
  if (offered(kAnswerCancel)) return kAnswerCancel;
  if (offered(kAnswerNo)) return kAnswerNo;
  // A lone OK button answers Esc, while Abort, Retry, Ignore has three and no Cancel or No, so Esc
  // gives nothing.
  if (answers_.size() == 1) return answers_.front();
  return std::nullopt;
}

std::optional<int> MessageBoxKeys::Press(Key key, char character) {
  const int count = static_cast<int>(answers_.size());
  switch (key) {
    case Key::kTab:
    case Key::kRight:
    case Key::kDown: focused_ = (focused_ + 1) % count; return std::nullopt;
    case Key::kBackTab:
    case Key::kLeft:
    // Adding count first keeps the result from going negative: from button 0 of 3, (0 + 3 - 1) % 3
    // is 2.
    case Key::kUp: focused_ = (focused_ + count - 1) % count; return std::nullopt;
    case Key::kEnter: return FocusedAnswer();
    case Key::kEscape: return EscapeAnswer();
    case Key::kNone:
      if (character == ' ') return FocusedAnswer();
      return std::nullopt;
    default: return std::nullopt;
  }
}

int ShowMessageBox(Window* owner, const std::string& text, const std::string& title, MessageBoxStyle style,
                   MessageBoxButtons buttons) {
  return Windows().ShowMessageBox(owner, text, title, style, buttons);
}

}  // namespace platform
