#include "network/adapter_node.h"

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
  auto contains = [](const std::string& text, const char* part) {
    return platform::FindIgnoringCase(text, part) != std::string::npos;
  };
  if (platform::IsWhiteSpace(title) || contains(title, "ETHER")) {
    networkType = kNetworkEthernet;
    return;
  }
  if (contains(title, "TOK") || contains(title, "ZOV")) {
    networkType = kNetworkTokenRing;
    return;
  }
  const KeywordEntry* driverName = keywords.Find("DriverName");
  if (driverName != nullptr && contains(driverName->value(), "TOK")) {
    networkType = kNetworkTokenRing;
    return;
  }
  for (const auto& group : groups) {
    for (const auto& protocol : group->protocols) {
      if (!platform::MatchPattern(protocol->nifName, "ODI2NDI.NIF")) continue;
      // The ODI bridge names the ring in its own keyword; anything but "No..." means one.
      const KeywordEntry* ring = protocol->keywords.Find("TOKEN-RING");
      bool tokenRing = ring != nullptr && !platform::ToUpper(ring->value()).starts_with("N");
      networkType = tokenRing ? kNetworkTokenRing : kNetworkEthernet;
      return;
    }
  }
  networkType = kNetworkEthernet;
}
