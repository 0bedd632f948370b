/*
 * Decides at which logical adapter number a protocol is bound and changes the binding model
 * accordingly. BindProtocol checks its refusals, picks a number with FreeLogicalNumber and only
 * then writes through AddBindingAtNumber; MoveProtocol likewise checks before it copies and
 * removes. Callers that use AddBindingAtNumber directly get none of these checks.
 */
#include "ui/adapters/protocol_bindings.h"

#include "core/config_object.h"
#include "network/binding_model.h"
#include "platform/text.h"

namespace {

bool IsTcpbeui(const std::string& nifName) { return platform::EqualsIgnoringCase(nifName, "TCPBEUI.NIF"); }

bool IsFree(const BindingModel& model, std::int32_t n, const std::string& nifName, bool netbios) {
  // For NetBIOS the NIF name plays no part: any NetBIOS protocol at n takes the number.
  return netbios ? !model.HasNetbiosAtNumber(n) : !model.HasProtocolAtNumber(n, nifName);
}

}  // namespace

BindingModel* CurrentBindingModel() {
  ConfigObject* config = configObject();
  return config != nullptr ? config->bindingModel : nullptr;
}

bool IsNetbiosTitle(const std::string& title) { return platform::Find(platform::ToUpper(title), "NETBIOS") != std::string::npos; }

std::int32_t FreeLogicalNumber(const BindingModel& model, int adapter, const std::string& nifName, bool netbios) {
  // For adapter 2 with numbers 0 and 2 taken, the answer is 1. The search has no upper limit; the
  // count of NetBIOS numbers is checked by BindProtocol.
  if (IsFree(model, adapter, nifName, netbios)) return adapter;
  std::int32_t n = 0;
  while (!IsFree(model, n, nifName, netbios)) ++n;
  return n;
}

void AddBindingAtNumber(BindingModel& model, int adapter, std::int32_t n, const std::string& nifName) {
  int group = model.FindGroupByNumber(adapter, n);
  if (group < 0) {
    model.AddGroup(adapter, n);
    // The new group is taken to be the adapter's last one, just as the new protocol is the last in
    // its group below.
    group = model.GetGroupCount(adapter) - 1;
  }
  model.AddProtocol(adapter, group);
  model.SetProtocolNif(adapter, group, model.GetProtocolCount(adapter, group) - 1, nifName);
}

int BindProtocol(BindingModel& model, int adapter, const std::string& nifName, const std::string& title) {
  if (model.GetAdapter(adapter) == nullptr || platform::IsWhiteSpace(nifName)) return 0;
  if (IsTcpbeui(nifName) && (!model.HasProtocol("TCPIP.NIF") || !model.AdapterHasProtocol(adapter, "TCPIP.NIF"))) {
    return kTcpbeuiNeedsTcpip;
  }
  // NetBIOS over TCP/IP may serve one adapter at several logical numbers.
  if (model.AdapterHasProtocol(adapter, nifName) && !IsTcpbeui(nifName)) return kProtocolAlreadyBound;

  bool netbios = IsNetbiosTitle(title);
  std::int32_t n = FreeLogicalNumber(model, adapter, nifName, netbios);
  if (netbios) {
    int used = 0;
    // Numbers 0 to 4 are counted, and four in use are enough to refuse: with 0, 1, 2 and 4 taken,
    // nothing more is bound although 3 is free.
    for (std::int32_t number = 0; number <= kNetbiosNumberCount; ++number) {
      if (model.HasNetbiosAtNumber(number)) ++used;
    }
    if (used >= kNetbiosNumberCount) return kNoFreeNetbiosNumber;
  }

  AddBindingAtNumber(model, adapter, n, nifName);
  return 0;
}

int MoveProtocol(BindingModel& model, int i, int j, int k, std::int32_t n, bool netbios) {
  if (model.GetProtocol(i, j, k) == nullptr) return 0;
  // The binding being moved is found too, so a move to the number it already has is refused.
  if (model.HasProtocolAtNumber(n, model.GetProtocolNifName(i, j, k))) return kProtocolAtNumberAlready;
  if (netbios && model.HasNetbiosAtNumber(n)) return kNetbiosAtNumberAlready;
  // The copy must come first, since (i, j, k) is its source and is gone after the removal.
  model.CopyProtocol(i, j, k, i, n);
  model.RemoveProtocol(i, j, k);
  return 0;
}
