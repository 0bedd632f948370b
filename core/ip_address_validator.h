#pragma once

#include <string>

// Check of a dotted IPv4 address, kept by the TCP/IP pages as their error record.
class IpAddressValidator {
 public:
  // True for an invalid address: messageId becomes 500 (not four dotted parts of one to
  // three characters, or a part above 255) or 501 (a part that is not digits). An empty
  // text is valid.
  bool IsInvalid(const std::string& text);

  // The message of the last failure, and the text that titles its message box (set by
  // the pages).
  int messageId = 0;
  int titleId = 0;
};
