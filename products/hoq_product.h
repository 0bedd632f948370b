/*
 * Declares a product that differs from ProductBase only in its texts, its size and one added
 * section line; selection and drive handling are inherited unchanged.
 */
#pragma once

#include <cstdint>
#include <ostream>

#include "products/product_base.h"

// The systems-management agent, selected together with the systems monitor.
class HoqProduct : public ProductBase {
 public:
  static constexpr unsigned kTextTitle = 32322;
  static constexpr unsigned kTextCdLevel = 32323;
  static constexpr unsigned kTextLevelIds = 32324;
  static constexpr unsigned kTextDirectories = 32325;
  static constexpr std::uint64_t kRequiredBytes = 5290650;

  HoqProduct();

  void WriteSection(std::ostream& out) override;
};
