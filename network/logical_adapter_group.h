#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/protocol_node.h"

// The protocols bound to one adapter at one logical adapter number.
class LogicalAdapterGroup {
 public:
  explicit LogicalAdapterGroup(std::int32_t number) : logicalAdapterNumber(number) {}
  LogicalAdapterGroup(const LogicalAdapterGroup&) = delete;
  LogicalAdapterGroup& operator=(const LogicalAdapterGroup&) = delete;

  // Protocol k; null when k is negative or not below the count.
  ProtocolNode* GetProtocol(int k) const;
  int ProtocolCount() const { return static_cast<int>(protocols.size()); }

  std::vector<std::unique_ptr<ProtocolNode>> protocols;
  std::string spareText;
  std::int32_t logicalAdapterNumber = 0;
  std::int32_t spareValue = 0;
};
