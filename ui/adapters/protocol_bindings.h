#pragma once

#include <cstdint>
#include <string>

class BindingModel;

// The rules by which the dialogs bind a protocol to an adapter and move a binding to
// another logical adapter number. Each answers the message that says why it refused, and
// then leaves the model as it was; else 0 (also when there was nothing to bind or move).

inline constexpr int kTcpbeuiNeedsTcpip = 540;
inline constexpr int kProtocolAlreadyBound = 9517;   // "%PROTOCOL"
inline constexpr int kNoFreeNetbiosNumber = 9810;
inline constexpr int kGroupFull = 9811;
inline constexpr int kProtocolAtNumberAlready = 9516;
inline constexpr int kNetbiosAtNumberAlready = 9515;

// A group takes at most this many protocols.
inline constexpr int kMaxProtocolsPerGroup = 64;
// NetBIOS serves this many logical adapters.
inline constexpr int kNetbiosNumberCount = 4;

// The binding model of the run; null before the configuration object exists.
BindingModel* CurrentBindingModel();

// A protocol the dialogs count as NetBIOS: its title holds "NETBIOS" in any case.
bool IsNetbiosTitle(const std::string& title);

// The logical adapter number a new binding of the NIF to adapter a takes: a itself when
// it is free for the protocol, else the lowest free one from 0 up. A NetBIOS protocol
// needs a number with no NetBIOS protocol at all; any other one a number at which no
// adapter has the same NIF.
std::int32_t FreeLogicalNumber(const BindingModel& model, int adapter, const std::string& nifName, bool netbios);

// Binds the NIF to the adapter at logical adapter number n, in the adapter's group of that
// number, which is made when there is none; no rule is asked.
void AddBindingAtNumber(BindingModel& model, int adapter, std::int32_t n, const std::string& nifName);

// Binds the protocol NIF (its title as the catalogue lists it) to the adapter.
int BindProtocol(BindingModel& model, int adapter, const std::string& nifName, const std::string& title);

// Moves protocol (i, j, k) to logical adapter number n on its own adapter; a group left
// empty goes. `netbios`: the binding counts as a NetBIOS protocol.
int MoveProtocol(BindingModel& model, int i, int j, int k, std::int32_t n, bool netbios);
