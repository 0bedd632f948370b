#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"

// Message boxes: modal, with a text, a title, a style and a set of buttons. The answer comes
// from the window system's driver; every box is recorded (WindowSystem::MessageBoxes).
namespace platform {

class Window;

enum class MessageBoxStyle { kInformation, kWarning, kError, kQuestion };
enum class MessageBoxButtons { kOk, kOkCancel, kRetryCancel, kYesNo, kAbortRetryIgnore };

// Answer codes.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerRetry = 4;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

struct MessageBoxRecord {
  int ownerId = -1;              // -1: no owner
  std::uintptr_t ownerHandle = 0;
  MessageBoxStyle style = MessageBoxStyle::kInformation;
  MessageBoxButtons buttons = MessageBoxButtons::kOk;
  std::string title;
  std::string text;
  int answer = 0;                // 0 until answered
};

// "information", "warning", "error", "question"; "ok", "okcancel", ...; "ok", "cancel",
// "abort", "retry", "ignore", "yes", "no".
std::string StyleName(MessageBoxStyle style);
std::string ButtonsName(MessageBoxButtons buttons);
std::string AnswerName(int answer);
std::optional<int> ParseAnswer(std::string_view name);
// The answers of the box's buttons in the order they stand.
std::vector<int> MessageBoxAnswers(MessageBoxButtons buttons);
bool OffersAnswer(MessageBoxButtons buttons, int answer);
// The answer of the box's first button, which Enter gives.
int DefaultAnswer(MessageBoxButtons buttons);

// A box on the screen answered by keys: Tab and the arrows move the focus round its
// buttons, Enter and the space bar take the focused one, Esc answers Cancel, or No where
// there is no Cancel, or the only button's answer.
class MessageBoxKeys {
 public:
  explicit MessageBoxKeys(MessageBoxButtons buttons) : answers_(MessageBoxAnswers(buttons)) {}
  // The index of the button with the focus (MessageBoxAnswers order), and its answer.
  int Focused() const { return focused_; }
  int FocusedAnswer() const { return answers_[static_cast<std::size_t>(focused_)]; }
  const std::vector<int>& Answers() const { return answers_; }
  // What Esc answers; none where it answers nothing.
  std::optional<int> EscapeAnswer() const;
  // The answer the key gives; none when it gives none.
  std::optional<int> Press(Key key, char character = 0);

 private:
  std::vector<int> answers_;
  int focused_ = 0;
};

// Shows a box and returns the answer, one of the codes the buttons offer.
int ShowMessageBox(Window* owner, const std::string& text, const std::string& title,
                   MessageBoxStyle style, MessageBoxButtons buttons);

// The class library's message box object: an owner and a title kept between shows.
class MessageBox {
 public:
  explicit MessageBox(Window* owner = nullptr) : owner_(owner) {}
  MessageBox& SetTitle(const std::string& title) { title_ = title; return *this; }
  const std::string& Title() const { return title_; }
  Window* Owner() const { return owner_; }
  int Show(const std::string& text, MessageBoxStyle style,
           MessageBoxButtons buttons = MessageBoxButtons::kOk) const {
    return ShowMessageBox(owner_, text, title_, style, buttons);
  }
 private:
  Window* owner_;
  std::string title_;
};

}  // namespace platform
