#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "products/notifying_product.h"

class ConfigObject;

// The print-services product; its options live in the configuration object.
class GxtProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32260;
  static constexpr unsigned kTextTag = 32261;
  static constexpr unsigned kTextTitle = 32262;
  static constexpr unsigned kTextCdLevel = 32263;
  static constexpr unsigned kTextLevelIds = 32264;
  static constexpr unsigned kTextDirectories = 32265;
  static constexpr std::uint64_t kRequiredBytes = 54000000;
  // The level of every print product found by its directory.
  static constexpr const char* kFoundLevel = "2.00";

  explicit GxtProduct(ConfigObject* config);

  void WriteSection(std::ostream& out) override;

  // The print product is installed in the directory found by the detection: it stays on
  // that directory's drive. Its requirement keeps its size.
  void MarkInstalledAt(const std::string& path);

  ConfigObject* config;
};
