#pragma once

#include <cstdint>
#include <string>

#include "products/notifying_product.h"

// The systems-monitor product: the network drivers the monitor uses. It needs the
// systems-management agent.
class HobrProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32360;
  static constexpr unsigned kTextTag = 32361;
  static constexpr unsigned kTextTitle = 32362;
  static constexpr unsigned kTextCdLevel = 32363;
  static constexpr unsigned kTextLevelIds = 32364;
  static constexpr unsigned kTextDirectories = 32365;
  static constexpr std::uint64_t kRequiredBytes = 7341429;

  HobrProduct();

  int serialDriver = 0;
  // The serial driver's parameters.
  std::string serialParm;
};
