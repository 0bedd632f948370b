#pragma once

#include <cstdint>
#include <string>

#include "products/notifying_product.h"

// Peer services: file and print sharing without the full server. Its section repeats the
// server product's name, domain and adapters.
class MurPeerProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32248;
  static constexpr unsigned kTextTag = 32249;
  static constexpr unsigned kTextTitle = 32250;
  static constexpr unsigned kTextCdLevel = 32251;
  static constexpr unsigned kTextLevelIds = 32252;
  static constexpr unsigned kTextDirectories = 32253;
  static constexpr std::uint64_t kRequiredBytes = 12361342;

  MurPeerProduct();

  // Install the administration interface.
  int adminGui = 1;
  int replaceNetAcc = 0;
  // Install the peer service and its user interface.
  int peerService = 1;
  // The peer server's comment.
  std::string comment;
};
