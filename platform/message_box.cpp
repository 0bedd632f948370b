#include "platform/message_box.h"

#include "platform/text.h"
#include "platform/window_system.h"

namespace platform {

namespace {

struct AnswerName {
  int code;
  const char* name;
};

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
  return std::to_string(answer);
}

std::optional<int> ParseAnswer(std::string_view name) {
  for (const auto& entry : kAnswers) {
    if (EqualsIgnoringCase(name, entry.name)) return entry.code;
  }
  return std::nullopt;
}

bool OffersAnswer(MessageBoxButtons buttons, int answer) {
  switch (buttons) {
    case MessageBoxButtons::kOk: return answer == kAnswerOk;
    case MessageBoxButtons::kOkCancel: return answer == kAnswerOk || answer == kAnswerCancel;
    case MessageBoxButtons::kRetryCancel: return answer == kAnswerRetry || answer == kAnswerCancel;
    case MessageBoxButtons::kYesNo: return answer == kAnswerYes || answer == kAnswerNo;
    case MessageBoxButtons::kAbortRetryIgnore:
      return answer == kAnswerAbort || answer == kAnswerRetry || answer == kAnswerIgnore;
  }
  return false;
}

int DefaultAnswer(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::kOk:
    case MessageBoxButtons::kOkCancel: return kAnswerOk;
    case MessageBoxButtons::kRetryCancel: return kAnswerRetry;
    case MessageBoxButtons::kYesNo: return kAnswerYes;
    case MessageBoxButtons::kAbortRetryIgnore: return kAnswerAbort;
  }
  return kAnswerOk;
}

int ShowMessageBox(Window* owner, const std::string& text, const std::string& title, MessageBoxStyle style,
                   MessageBoxButtons buttons) {
  return Windows().ShowMessageBox(owner, text, title, style, buttons);
}

}  // namespace platform
