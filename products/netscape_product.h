#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "products/notifying_product.h"

class ComputerObj;

// The web browser with its conversion and association options. A browser installed
// below level 4.60.00 is replaced as if none were there.
class NetscapeProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32350;
  static constexpr unsigned kTextTag = 32351;
  static constexpr unsigned kTextTitle = 32352;
  static constexpr unsigned kTextCdLevel = 32353;
  static constexpr unsigned kTextLevelIds = 32354;
  static constexpr unsigned kTextDirectories = 32355;
  static constexpr std::uint64_t kRequiredBytes = 11916380;
  // The oldest installed level that still counts as installed.
  static constexpr const char* kOldestKeptLevel = "4.60.00";

  explicit NetscapeProduct(ComputerObj* computer);

  // A browser found at the CD's level already keeps that level against later level files.
  void ApplyInstalledLevel(const std::string& record) override;
  void ReadExistingConfiguration() override;
  void WriteSection(std::ostream& out) override;

  int convertBrowser = 1;
  int convertQuickLaunch = 1;
  int associateHtml = 1;
  ComputerObj* computer;
};
