#pragma once

#include <cstdint>

#include "products/notifying_product.h"

class ComputerObj;

// The backup product; its options live in the configuration object.
class BowkProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32182;
  static constexpr unsigned kTextTag = 32183;
  static constexpr unsigned kTextTitle = 32184;
  static constexpr unsigned kTextCdLevel = 32185;
  static constexpr unsigned kTextLevelIds = 32186;
  static constexpr unsigned kTextDirectories = 32187;
  static constexpr std::uint64_t kRequiredBytes = 8964873;

  explicit BowkProduct(ComputerObj* computer);

  ComputerObj* computer;
};
