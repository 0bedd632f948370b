#pragma once

#include <cstdint>
#include <ostream>

#include "core/drive_observer.h"
#include "products/notifying_product.h"

class ComputerObj;

// The file-synchronisation product. It needs peer services, the NetWare client or an
// installed server beside it, so it looks again at every change of the drives' figures
// (every selection, deselection and drive change of any product).
class DuqProduct : public NotifyingProduct, public DriveObserver {
 public:
  static constexpr unsigned kTextDisplayName = 32310;
  static constexpr unsigned kTextTag = 32311;
  static constexpr unsigned kTextTitle = 32312;
  static constexpr unsigned kTextCdLevel = 32313;
  static constexpr unsigned kTextLevelIds = 32314;
  static constexpr unsigned kTextDirectories = 32315;
  static constexpr std::uint64_t kRequiredBytes = 3654998;
  // Why it cannot go without a network product: two paragraphs of two texts each.
  static constexpr unsigned kTextNeedsNetwork1 = 32304;
  static constexpr unsigned kTextNeedsNetwork2 = 32305;
  static constexpr unsigned kTextNeedsNetwork3 = 32306;
  static constexpr unsigned kTextNeedsNetwork4 = 32307;

  explicit DuqProduct(ComputerObj* computer);

  void WriteSection(std::ostream& out) override;
  // Frees the product when a network product it needs is there, else makes it unavailable
  // (deselecting it without a message: the next interactive validation shows it).
  void OnDrivesChanged() override;

  ComputerObj* computer;
};
