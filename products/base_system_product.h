#pragma once

#include <cstdint>

#include "products/product_base.h"

// The operating system itself: its installed level feeds the prerequisite check.
class BaseSystemProduct : public ProductBase {
 public:
  static constexpr unsigned kTextTitle = 32282;
  static constexpr unsigned kTextCdLevel = 32283;
  static constexpr unsigned kTextLevelIds = 32284;
  static constexpr unsigned kTextDirectories = 32285;
  static constexpr std::uint64_t kRequiredBytes = 0;

  BaseSystemProduct();
};
