#pragma once

#include <cstdint>

#include "products/product_base.h"

// A product that exists to be detected: installed, it stops the installation.
class PrereqBlockingProduct : public ProductBase {
 public:
  static constexpr unsigned kTextTitle = 32230;
  static constexpr unsigned kTextCdLevel = 32231;
  static constexpr unsigned kTextLevelIds = 32232;
  static constexpr unsigned kTextDirectories = 32233;
  static constexpr std::uint64_t kRequiredBytes = 0;

  PrereqBlockingProduct();
};
