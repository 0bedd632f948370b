/*
 * Judges address and name fields as plain text, without parsing them, and answers with message
 * numbers for the page to show. It keeps no state between calls.
 */
#include "ui/tcpip_address_checks.h"

namespace {

constexpr int kTitleIpAddress = 502;
constexpr int kTitleSubnetMask = 503;
constexpr int kMsgBadHostName = 520;
constexpr int kMsgBadDomainName = 522;

constexpr const char* kRefusedNameChars = "\"/\\[];|<>+=,?*";

bool CheckNameChars(const std::string& text, int refusal, int& message) {
  // On success the message is left untouched; an empty text passes.
  if (text.find_first_of(kRefusedNameChars) == std::string::npos) return true;
  message = refusal;
  return false;
}

// Blank: blanks only, at least one; an empty text is not blank, so an empty field counts
// as given.
bool IsBlankAddressText(std::string_view text) {
  return !text.empty() && text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

int IncompleteAddressTitle(std::string_view ipAddress, std::string_view subnetMask,
                           std::initializer_list<std::string_view> others) {
  const bool ipGiven = !IsBlankAddressText(ipAddress);
  const bool maskGiven = !IsBlankAddressText(subnetMask);
  bool othersGiven = false;
  for (std::string_view other : others) othersGiven = othersGiven || !IsBlankAddressText(other);
  // Complete means address and mask both given, or nothing given at all. An address with a blank
  // mask returns 503; a mask without an address returns 502, and so does a router with both of
  // them blank.
  if (ipGiven == maskGiven && (ipGiven || !othersGiven)) return 0;
  return ipGiven ? kTitleSubnetMask : kTitleIpAddress;
}

bool CheckHostNameChars(const std::string& text, int& message) {
  return CheckNameChars(text, kMsgBadHostName, message);
}

bool CheckDomainNameChars(const std::string& text, int& message) {
  return CheckNameChars(text, kMsgBadDomainName, message);
}
