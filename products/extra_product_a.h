#pragma once

#include <cstdint>

#include "products/notifying_product.h"

// A product known by its texts alone: no drive is refused for it.
class ExtraProductA : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32194;
  static constexpr unsigned kTextTag = 32195;
  static constexpr unsigned kTextTitle = 32196;
  static constexpr unsigned kTextCdLevel = 32197;
  static constexpr unsigned kTextLevelIds = 32198;
  static constexpr std::uint64_t kRequiredBytes = 8000000;

  ExtraProductA();
};
