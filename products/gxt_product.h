#pragma once

#include <cstdint>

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

  explicit GxtProduct(ConfigObject* config);

  ConfigObject* config;
};
