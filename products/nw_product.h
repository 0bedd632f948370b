#pragma once

#include <cstdint>
#include <string>

#include "products/notifying_product.h"

class ComputerObj;

// The NetWare client: the preferred NetWare server and the NetWare version, with the NDS
// context for version 4.
class NwProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32240;
  static constexpr unsigned kTextTag = 32241;
  static constexpr unsigned kTextTitle = 32242;
  static constexpr unsigned kTextCdLevel = 32243;
  static constexpr unsigned kTextLevelIds = 32244;
  static constexpr unsigned kTextDirectories = 32245;
  static constexpr std::uint64_t kRequiredBytes = 5976883;

  explicit NwProduct(ComputerObj* computer);

  // The NDS context.
  std::string context;
  std::string preferredServer;
  // NetWare 4, else 3.
  int version4 = 1;
  ComputerObj* computer;
};
