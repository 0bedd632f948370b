#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "products/notifying_product.h"

class ComputerObj;

// The NetWare client: the preferred NetWare server and the NetWare version, with the NDS
// context for version 4. Whether it is installed is CONFIG.SYS's to say.
class NwProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32240;
  static constexpr unsigned kTextTag = 32241;
  static constexpr unsigned kTextTitle = 32242;
  static constexpr unsigned kTextCdLevel = 32243;
  static constexpr unsigned kTextLevelIds = 32244;
  static constexpr unsigned kTextDirectories = 32245;
  static constexpr std::uint64_t kRequiredBytes = 5976883;
  // An installed level other than the CD's, told by the client's own message and its four
  // reasons.
  static constexpr unsigned kMsgOtherLevelInstalled = 32176;
  static constexpr unsigned kMsgNotInstallable = 518;
  static constexpr unsigned kTextNotInstallable1 = 582;
  static constexpr unsigned kTextNotInstallable2 = 583;
  static constexpr unsigned kTextNotInstallable3 = 584;
  static constexpr unsigned kTextNotInstallable4 = 585;

  explicit NwProduct(ComputerObj* computer);

  // A CONFIG.SYS statement that loads LSL.SYS; the installed flag is not consulted.
  bool IsInstalled() override;
  void MarkUnavailableById(unsigned bits, unsigned messageId, bool interactive) override;
  void WriteSection(std::ostream& out) override;

  // The NDS context.
  std::string context;
  std::string preferredServer;
  // NetWare 4, else 3.
  int version4 = 1;
  ComputerObj* computer;
};
