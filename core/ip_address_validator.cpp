/*
 * Checks a dotted address in three stages, shape, digits and then range, leaving the number of the
 * matching message in messageId.
 */
#include "core/ip_address_validator.h"

#include <string>

#include "core/launcher.h"
#include "platform/text.h"

bool IpAddressValidator::IsInvalid(const std::string& text) {
  if (text.empty()) return false;
  if (!MatchWildcard(text, "?*.?*.?*.?*") || platform::CountChar(text, '.') > 3) {
    messageId = 500;
    return true;
  }
  // The dots become zeros, so one digit test covers the whole text.
  if (!platform::IsDigits(platform::ReplaceChar(text, '.', '0'))) {
    messageId = 501;
    return true;
  }
  for (const std::string& part : platform::Words(platform::ReplaceChar(text, '.', ' '))) {
    // No TCP/IP stack takes a part above 255.
    if (part.size() > 3 || std::stoi(part) > 255) {
      messageId = 500;
      return true;
    }
  }
  return false;
}
