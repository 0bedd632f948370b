#pragma once

#include <cstdint>
#include <ostream>

#include "products/product_base.h"

// The first-failure support product (error logging and alerts); its settings live in the
// configuration object. Its section carries no drive.
class YarbProduct : public ProductBase {
 public:
  static constexpr unsigned kTextTitle = 32296;
  static constexpr unsigned kTextCdLevel = 32297;
  static constexpr unsigned kTextLevelIds = 32298;
  static constexpr unsigned kTextDirectories = 32299;
  static constexpr std::uint64_t kRequiredBytes = 1;

  YarbProduct();

  void WriteSection(std::ostream& out) override;
};
