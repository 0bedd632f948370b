#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "core/product_option.h"
#include "products/notifying_product.h"

class ComputerObj;
class ConfigObject;

// An optional part of the file system: it can be switched on only while the file system
// is placed, and it needs no space of its own.
class Qapl386OptionItem : public ProductOption {
 public:
  static constexpr unsigned kMsgProductNotPlaced = 32377;  // "%Product"
  Qapl386OptionItem(ProductBase* owner, std::string name, std::uint64_t bytes);
  // True while the file system is placed; otherwise false with message 32377 naming the
  // option. Leaves the reserved flag and the requirement as they are.
  bool Check();
  // Switching the option on is this check alone.
  bool Reserve() override;
};

// The server file system with its cache, heap and lazy-write settings and two optional
// parts, local security and fault tolerance.
class Qapl386Product : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32370;
  static constexpr unsigned kTextTag = 32371;
  static constexpr unsigned kTextTitle = 32372;
  static constexpr unsigned kTextCdLevel = 32373;
  static constexpr unsigned kTextLevelIds = 32374;
  static constexpr unsigned kTextDirectories = 32375;
  static constexpr std::uint64_t kRequiredBytes = 2000000;
  static constexpr unsigned kTextLocalSecurity = 32378;
  static constexpr unsigned kTextFaultTolerance = 32379;
  static constexpr std::uint64_t kOptionBytes = 2000000;

  Qapl386Product(ComputerObj* computer, ConfigObject* config);
  ~Qapl386Product() override;

  void WriteSection(std::ostream& out) override;

  int localSecurity = 0;
  int faultTolerance = 0;
  int autoCacheSize = 0;
  int autoHeapSize = 0;
  int lazyWrite = 0;
  int useAllMem = 1;
  std::string cache;
  std::string heap;
  std::string maxCacheAge;
  std::string minBufferIdle;
  ComputerObj* computer;
  ConfigObject* config;
  std::unique_ptr<Qapl386OptionItem> localSecurityOption;
  std::unique_ptr<Qapl386OptionItem> faultToleranceOption;
};
