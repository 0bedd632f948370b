#pragma once

#include <string>

// The please-wait message shown around long steps. Nothing is shown: every display
// operation returns at once, so callers may use it anywhere, also off the window thread.
class TPleaseWaitMessage {
 public:
  TPleaseWaitMessage();
  explicit TPleaseWaitMessage(const std::string& text);
  explicit TPleaseWaitMessage(unsigned textId);
  ~TPleaseWaitMessage() = default;
  TPleaseWaitMessage(const TPleaseWaitMessage&) = delete;
  TPleaseWaitMessage& operator=(const TPleaseWaitMessage&) = delete;

  void Initialize();
  void setText(const std::string& text);
  void show();
  void hide();

 private:
  std::string text_;
};
