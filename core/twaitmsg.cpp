#include "core/twaitmsg.h"

#include "core/texts.h"

TPleaseWaitMessage::TPleaseWaitMessage() { Initialize(); }

TPleaseWaitMessage::TPleaseWaitMessage(const std::string& text) : text_(text) { Initialize(); }

TPleaseWaitMessage::TPleaseWaitMessage(unsigned textId) : text_(LoadResString(textId)) { Initialize(); }

void TPleaseWaitMessage::Initialize() {}

void TPleaseWaitMessage::setText(const std::string&) {}

void TPleaseWaitMessage::show() {}

void TPleaseWaitMessage::hide() {}
