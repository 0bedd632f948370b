#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "products/notifying_product.h"

class ComputerObj;

// The lightweight management agent: its ports and options. Its installed level comes from
// the agent's own install file, and an installed level other than the CD's rules it out.
class PezProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32206;
  static constexpr unsigned kTextTag = 32207;
  static constexpr unsigned kTextTitle = 32208;
  static constexpr unsigned kTextCdLevel = 32209;
  static constexpr unsigned kTextLevelIds = 32210;
  static constexpr unsigned kTextDirectories = 32211;
  static constexpr std::uint64_t kRequiredBytes = 1747534;
  static constexpr unsigned kMsgOtherLevelInstalled = 32176;

  explicit PezProduct(ComputerObj* computer);

  void WriteSection(std::ostream& out) override;

  // The install file ("...\install\gorpez.icf") of an agent found on the search path: the
  // product is fixed to the file's drive, and its "VRM" record gives the installed level.
  void ReadInstalledLevel(const std::string& path);

  std::string gatewayPort = "9494";
  std::string localPort = "9494";
  std::string options;
  ComputerObj* computer;
};

// The value of the first record of an agent install file whose key is "VRM", the file being
// records separated by "," and each record a key, "=" and a value; the value has its "," and
// "'" made blanks and its blanks at both ends removed. Nothing when there is no such record.
bool FindAgentLevel(const std::string& text, std::string& level);
