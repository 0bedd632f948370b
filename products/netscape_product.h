#pragma once

#include <cstdint>

#include "products/notifying_product.h"

class ComputerObj;

// The web browser with its conversion and association options.
class NetscapeProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32350;
  static constexpr unsigned kTextTag = 32351;
  static constexpr unsigned kTextTitle = 32352;
  static constexpr unsigned kTextCdLevel = 32353;
  static constexpr unsigned kTextLevelIds = 32354;
  static constexpr unsigned kTextDirectories = 32355;
  static constexpr std::uint64_t kRequiredBytes = 11916380;

  explicit NetscapeProduct(ComputerObj* computer);

  int convertBrowser = 1;
  int convertQuickLaunch = 1;
  int associateHtml = 1;
  ComputerObj* computer;
};
