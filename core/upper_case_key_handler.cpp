/*
 * Swaps a typed small letter for its capital by sending a changed copy of the event to the same
 * window and marking the original as handled.
 */
#include "core/upper_case_key_handler.h"

#include <string>

#include "platform/text.h"
#include "platform/window.h"

bool TUpperCaseKeyHandler::Character(platform::Event& event) {
  if (event.character == 0 || event.window == nullptr) return false;
  // A byte of a multi-byte character is left alone.
  if (static_cast<unsigned char>(event.character) >= 0x80) return false;
  const char capital = platform::ToUpper(std::string(1, event.character))[0];
  // Also ends the exchange: a capital that comes back through this handler passes on unchanged
  // instead of being sent again.
  if (capital == event.character) return false;
  platform::Event upper = event;
  upper.character = capital;
  upper.result = 0;
  event.window->Send(upper);
  event.result = 1;
  return true;
}
