#pragma once

#include <atomic>
#include <cstdint>

#include "products/notifying_product.h"

// The transport product: the protocol stack with its adapter and protocol drivers, set up
// through the binding model. Its flags are written once each by the background jobs of the
// installed transport and read by the window thread.
class KeltProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32255;
  static constexpr unsigned kTextTag = 32256;
  static constexpr unsigned kTextTitle = 32257;
  static constexpr unsigned kTextCdLevel = 32258;
  static constexpr unsigned kTextLevelIds = 32259;
  static constexpr unsigned kTextDirectories = 32254;
  static constexpr std::uint64_t kRequiredBytes = 22000000;

  KeltProduct();

  // The PROTOCOL.INI image holds no adapter section: the transport then no longer counts
  // as installed and configured.
  std::atomic<int> noAdapterSection{0};
  std::atomic<int> nifFilesCopied{0};
  std::atomic<int> installedConfigLoaded{0};
  // While set, NETBEUI.NIF on logical adapters 0 to 3 follows the server's NetBIOS adapter
  // flags.
  std::atomic<int> autoNetbeui{0};
};
