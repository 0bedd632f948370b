#pragma once

#include <cstdint>

#include "products/notifying_product.h"

// A product known by its texts alone: no drive is refused for it.
class ExtraProductB : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32200;
  static constexpr unsigned kTextTag = 32201;
  static constexpr unsigned kTextTitle = 32202;
  static constexpr unsigned kTextCdLevel = 32203;
  static constexpr unsigned kTextLevelIds = 32204;
  static constexpr std::uint64_t kRequiredBytes = 8000000;

  ExtraProductB();
};
