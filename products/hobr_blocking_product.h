#pragma once

#include <cstdint>

#include "products/product_base.h"

// A product that exists to be detected: installed, it rules the systems monitor out.
class HobrBlockingProduct : public ProductBase {
 public:
  static constexpr unsigned kTextTitle = 32332;
  static constexpr unsigned kTextCdLevel = 32333;
  static constexpr unsigned kTextLevelIds = 32334;
  static constexpr std::uint64_t kRequiredBytes = 0;

  HobrBlockingProduct();
};
