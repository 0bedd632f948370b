/*
 * A key is decided by the first NIF parameter that matches it, later matches being ignored;
 * "drivername" counts only when none matches.
 */
#include "network/protocol_node.h"

#include "core/launcher.h"
#include "platform/text.h"

bool ProtocolNode::IsSingleValued(std::string_view key) const {
  const std::string pattern(key);
  for (int p = 0; p < nif.parameters.Count(); ++p) {
    const NifParameter* parameter = nif.parameters.GetAt(p);
    if (MatchWildcard(parameter->keyword, pattern)) return HasGlobalScope(*parameter);
  }
  return platform::EqualsIgnoringCase(key, "drivername");
}
