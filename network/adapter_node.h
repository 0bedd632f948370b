#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/keyword_list.h"
#include "network/logical_adapter_group.h"
#include "network/nif_file.h"

// Values of AdapterNode::networkType.
enum NetworkType : std::int32_t {
  kNetworkUnknown = 0,
  kNetworkEthernet = 1,
  kNetworkTokenRing = 2,
  kNetworkOther = 3,
};

// One network adapter with the protocols bound to it, grouped by logical adapter number.
// The embedded NIF points back here, so a node never moves: the model holds it by pointer.
class AdapterNode {
 public:
  AdapterNode() = default;
  AdapterNode(const AdapterNode&) = delete;
  AdapterNode& operator=(const AdapterNode&) = delete;

  // Group j; null when j is negative or not below the count.
  LogicalAdapterGroup* GetGroup(int j) const;
  // Protocol k of group j; null when either is missing.
  ProtocolNode* GetProtocol(int j, int k) const;
  int GroupCount() const { return static_cast<int>(groups.size()); }

  // Sets networkType from the title, the driver name and an ODI2NDI.NIF binding's
  // "TOKEN-RING" keyword.
  void DetermineNetworkType();

  std::string nifName;       // such as "ABC.NIF"; " " for a section without a driver
  std::string title;         // from the NIF's title
  std::string sectionName;   // its PROTOCOL.INI section
  std::string spareText;
  KeywordList keywords;      // the section's keyword = value pairs
  NifFile nif{this};
  std::vector<std::unique_ptr<LogicalAdapterGroup>> groups;
  const void* spareRef = nullptr;
  std::int32_t networkType = kNetworkUnknown;
};
