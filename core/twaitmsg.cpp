/*
 * Keeps a text and whether it is on display; constructing the object shows nothing until show() is
 * called. A new text is displayed at once only if the message is already up, and the destructor
 * takes down one still shown.
 */
#include "core/twaitmsg.h"

#include "core/texts.h"
#include "platform/window_system.h"

TPleaseWaitMessage::TPleaseWaitMessage() { Initialize(); }

TPleaseWaitMessage::TPleaseWaitMessage(const std::string& text) : text_(text) { Initialize(); }

TPleaseWaitMessage::TPleaseWaitMessage(unsigned textId) : text_(LoadResString(textId)) { Initialize(); }

void TPleaseWaitMessage::Initialize() {}

TPleaseWaitMessage::~TPleaseWaitMessage() {
  if (shown_) hide();
}

void TPleaseWaitMessage::setText(const std::string& text) {
  text_ = text;
  if (shown_) show();
}

void TPleaseWaitMessage::show() {
  if (!platform::IsWindowThread()) return;
  shown_ = true;
  platform::Windows().ShowWaitMessage(text_);
}

void TPleaseWaitMessage::hide() {
  // Off the window thread this returns before clearing shown_, so the message still counts as
  // shown.
  if (!shown_ || !platform::IsWindowThread()) return;
  shown_ = false;
  platform::Windows().HideWaitMessage();
}
