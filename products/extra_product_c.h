#pragma once

#include <cstdint>

#include "products/notifying_product.h"

// A product known by its texts alone: no drive is refused for it.
class ExtraProductC : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32290;
  static constexpr unsigned kTextTag = 32291;
  static constexpr unsigned kTextTitle = 32292;
  static constexpr unsigned kTextCdLevel = 32293;
  static constexpr unsigned kTextLevelIds = 32294;
  static constexpr std::uint64_t kRequiredBytes = 8000000;

  ExtraProductC();
};
