#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "products/notifying_product.h"

// Peer services: file and print sharing without the full server. Its section repeats the
// server product's name, domain and adapters as they are when it is written.
class MurPeerProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32248;
  static constexpr unsigned kTextTag = 32249;
  static constexpr unsigned kTextTitle = 32250;
  static constexpr unsigned kTextCdLevel = 32251;
  static constexpr unsigned kTextLevelIds = 32252;
  static constexpr unsigned kTextDirectories = 32253;
  static constexpr std::uint64_t kRequiredBytes = 12361342;
  // The server is installed: its message names the server and gives two reasons.
  static constexpr unsigned kMsgServerInstalled = 32175;

  MurPeerProduct();

  void MarkUnavailableById(unsigned bits, unsigned messageId, bool interactive) override;
  // Name, domain and adapters come from the configuration's server product; without one
  // they are written empty.
  void WriteSection(std::ostream& out) override;

  // Install the administration interface.
  int adminGui = 1;
  int replaceNetAcc = 0;
  // Install the peer service and its user interface.
  int peerService = 1;
  // The peer server's comment.
  std::string comment;
};
