#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "products/notifying_product.h"

class ProductBase;

// The systems-monitor product: the network drivers the monitor uses. It needs the
// systems-management agent: selecting the monitor selects the agent, and the monitor gives
// itself up when the agent cannot be placed. Its section also writes the monitor's own
// mirtoka.cfg on the boot drive.
class HobrProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32360;
  static constexpr unsigned kTextTag = 32361;
  static constexpr unsigned kTextTitle = 32362;
  static constexpr unsigned kTextCdLevel = 32363;
  static constexpr unsigned kTextLevelIds = 32364;
  static constexpr unsigned kTextDirectories = 32365;
  static constexpr std::uint64_t kRequiredBytes = 7341429;
  // On the boot drive.
  static constexpr const char* kMirtokaPath = "\\mur\\install\\mirtoka.cfg";

  HobrProduct();

  void Select(bool on, bool interactive) override;
  void WriteSection(std::ostream& out) override;
  // Written anew and left read-only; a file that cannot be written is left as it was.
  void WriteMirtokaConfig();

  int serialDriver = 0;
  // The serial driver's parameters.
  std::string serialParm;

 private:
  // The management agent of the run's configuration; null without one.
  static ProductBase* Agent();
};
