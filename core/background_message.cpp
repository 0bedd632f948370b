/*
 * Keeps one handler for the whole process, empty at first; installing another hands the previous
 * one back to the caller.
 */
#include "core/background_message.h"

#include <utility>

namespace {

BackgroundMessageHandler& Handler() {
  static BackgroundMessageHandler handler;
  return handler;
}

}  // namespace

BackgroundMessageHandler SetBackgroundMessageHandler(BackgroundMessageHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

void ShowBackgroundMessage(const std::string& text) {
  if (Handler()) Handler()(text);
}
