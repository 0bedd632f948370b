#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The rules by which the TCP/IP pages, the configuration window's and the wizard's, take the
// server's address and name settings; each page checks its fields in its own order.

// The message of an incomplete address set.
inline constexpr int kMsgIncompleteAddress = 500;

// A fixed address needs its subnet mask, and the other settings (router, host and domain
// names, name server) need both; a field of blanks only is not given, an empty one is. 0
// when the set is complete; else the text that titles the incomplete-address message: the
// subnet mask's when the address is given, else the address's.
int IncompleteAddressTitle(std::string_view ipAddress, std::string_view subnetMask,
                           std::initializer_list<std::string_view> others);

// The characters a host or domain name cannot hold: the double quote and / \ [ ] ; | < > +
// = , ? *. False, with the message (520 for a host name, 522 for a domain name), when the
// text holds one of them.
bool CheckHostNameChars(const std::string& text, int& message);
bool CheckDomainNameChars(const std::string& text, int& message);
