#pragma once

#include <string>

// The please-wait message shown around long steps, while the work runs. Every display
// operation returns at once; off the window thread it shows nothing, so callers may use it
// anywhere.
class TPleaseWaitMessage {
 public:
  TPleaseWaitMessage();
  explicit TPleaseWaitMessage(const std::string& text);
  explicit TPleaseWaitMessage(unsigned textId);
  ~TPleaseWaitMessage();
  TPleaseWaitMessage(const TPleaseWaitMessage&) = delete;
  TPleaseWaitMessage& operator=(const TPleaseWaitMessage&) = delete;

  void Initialize();
  void setText(const std::string& text);
  void show();
  void hide();

 private:
  std::string text_;
  bool shown_ = false;
};
