#pragma once

#include <cstdint>
#include <ostream>

#include "products/notifying_product.h"

class ConfigObject;

// The on-line books; the book sets to install are flags of the configuration object.
class BooksProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32188;
  static constexpr unsigned kTextTag = 32189;
  static constexpr unsigned kTextTitle = 32190;
  static constexpr unsigned kTextCdLevel = 32191;
  static constexpr unsigned kTextLevelIds = 32192;
  static constexpr unsigned kTextDirectories = 32193;
  static constexpr std::uint64_t kRequiredBytes = 10000000;

  explicit BooksProduct(ConfigObject* config);

  // "BOOKS=" lists the chosen sets, each followed by a blank.
  void WriteSection(std::ostream& out) override;

  ConfigObject* config;
};
