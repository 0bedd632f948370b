#pragma once

#include <cstdint>

#include "products/notifying_product.h"

class ComputerObj;

// The file-synchronisation product; it needs one of the network products beside it.
class DuqProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32310;
  static constexpr unsigned kTextTag = 32311;
  static constexpr unsigned kTextTitle = 32312;
  static constexpr unsigned kTextCdLevel = 32313;
  static constexpr unsigned kTextLevelIds = 32314;
  static constexpr unsigned kTextDirectories = 32315;
  static constexpr std::uint64_t kRequiredBytes = 3654998;

  explicit DuqProduct(ComputerObj* computer);

  ComputerObj* computer;
};
