/*
 * Hands out a protocol by position while the group keeps ownership.
 */
#include "network/logical_adapter_group.h"

ProtocolNode* LogicalAdapterGroup::GetProtocol(int k) const {
  if (k < 0 || k >= ProtocolCount()) return nullptr;
  return protocols[static_cast<std::size_t>(k)].get();
}
