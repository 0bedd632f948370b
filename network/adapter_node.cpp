/*
 * Works out an adapter's network type from the clues in its node, and gives bounds-checked access
 * to its groups and protocols. DetermineNetworkType stops at the first clue that decides, so the
 * order of its tests is their priority.
 */
#include "network/adapter_node.h"

#include "network/case_insensitive.h"
#include "platform/text.h"

LogicalAdapterGroup* AdapterNode::GetGroup(int j) const {
  if (j < 0 || j >= GroupCount()) return nullptr;
  return groups[static_cast<std::size_t>(j)].get();
}

ProtocolNode* AdapterNode::GetProtocol(int j, int k) const {
  const LogicalAdapterGroup* group = GetGroup(j);
  return group == nullptr ? nullptr : group->GetProtocol(k);
}

void AdapterNode::DetermineNetworkType() {
  if (platform::IsWhiteSpace(title) || ContainsIgnoringCase(title, "ETHER")) {
    networkType = kNetworkEthernet;
    return;
  }
  if (ContainsIgnoringCase(title, "TOK") || ContainsIgnoringCase(title, "ZOV")) {
    networkType = kNetworkTokenRing;
    return;
  }
  const KeywordEntry* driverName = keywords.Find("DriverName");
  if (driverName != nullptr && ContainsIgnoringCase(driverName->value(), "TOK")) {
    networkType = kNetworkTokenRing;
    return;
  }
  for (const auto& group : groups) {
    for (const auto& protocol : group->protocols) {
      if (!platform::MatchPattern(protocol->nifName, "ODI2NDI.NIF")) continue;
      // The ODI bridge names the ring in its own keyword; anything but "No..." means one.
      const KeywordEntry* ring = protocol->keywords.Find("TOKEN-RING");
      // Only the first matching binding is asked, even if a later one holds another value. A
      // missing keyword leaves Ethernet, and the upper-casing makes "no" count like "NO".
      bool tokenRing = ring != nullptr && !platform::ToUpper(ring->value()).starts_with("N");
      networkType = tokenRing ? kNetworkTokenRing : kNetworkEthernet;
      return;
    }
  }
  networkType = kNetworkEthernet;
}
