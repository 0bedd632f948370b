#pragma once

#include <cstdint>
#include <string>

#include "products/notifying_product.h"

class ComputerObj;

// The lightweight management agent: its ports and options.
class PezProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32206;
  static constexpr unsigned kTextTag = 32207;
  static constexpr unsigned kTextTitle = 32208;
  static constexpr unsigned kTextCdLevel = 32209;
  static constexpr unsigned kTextLevelIds = 32210;
  static constexpr unsigned kTextDirectories = 32211;
  static constexpr std::uint64_t kRequiredBytes = 1747534;

  explicit PezProduct(ComputerObj* computer);

  std::string gatewayPort = "9494";
  std::string localPort = "9494";
  std::string options;
  ComputerObj* computer;
};
