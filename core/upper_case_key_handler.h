#pragma once

#include "platform/event.h"
#include "platform/event_handler.h"

// Attached to entry fields whose contents must be capitals: a typed small letter is sent on
// to the field as its capital, so only the capital reaches it.
class TUpperCaseKeyHandler : public platform::KeyboardHandler {
 protected:
  bool Character(platform::Event& event) override;
};
