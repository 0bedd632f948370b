#pragma once

#include <cstdint>
#include <ostream>
#include <string>

// The kinds of tunable NetBIOS keyword, each with its built-in count and bytes per item.
enum class NetbiosTuningKind { kSessions, kCommands, kNames, kPackets, kDatagramPackets, kLoopPackets, kSelectors,
                               kBindings };

// One tunable keyword of a NetBIOS driver: the count the tuning wants, the count now
// configured (0 when none was read) and the driver memory one unit of it takes.
class NetbiosTuningParameter {
 public:
  explicit NetbiosTuningParameter(NetbiosTuningKind kind);
  virtual ~NetbiosTuningParameter() = default;

  // "NAME: value was: old" and a carriage return and line feed, on the console.
  virtual void Print() const;
  // A line feed, then "NAME: value was: old".
  virtual void PrintTo(std::ostream& out) const;

  std::string name;
  std::int32_t value = 0;
  std::int32_t oldValue = 0;
  std::int32_t bytesPerItem = 0;
};

// The redirector's pool of network control blocks shared by every NetBIOS binding.
class RedirectorTuning {
 public:
  RedirectorTuning();

  // Lowers the pool until the redirector fits its segment, when more than one binding
  // shares it. The pool never falls below 0, so the fit ends even when the bindings alone
  // are too many for the segment.
  void FitInSegment();

  std::int32_t overhead = 11310;
  std::int32_t extra = 4096;
  std::int64_t size = 0;
  std::int32_t limit = 65535;
  NetbiosTuningParameter ncbs{NetbiosTuningKind::kCommands};
  std::int32_t bindings = 1;
  std::int32_t serverNets = 0;
  std::int32_t serverNcbs = 0;
  std::int32_t bytesPerNcb = 95;
  std::int32_t bytesPerNcbExtra = 15;
  std::int32_t ncbsWithoutExtra = 15;
  std::int32_t bytesPerBinding = 990;
};

// A NetBIOS driver configured in PROTOCOL.INI: its fixed size, the segment its memory
// must fit, and the counts the tuning sets.
class NetbiosDriverTuning {
 public:
  std::int32_t overhead;
  std::int32_t extra = 4096;
  std::int64_t size = 0;
  std::int32_t limit = 65535;
  NetbiosTuningParameter sessions{NetbiosTuningKind::kSessions};
  NetbiosTuningParameter ncbs{NetbiosTuningKind::kCommands};
  NetbiosTuningParameter names{NetbiosTuningKind::kNames};
  NetbiosTuningParameter packets{NetbiosTuningKind::kPackets};
  NetbiosTuningParameter datagramPackets{NetbiosTuningKind::kDatagramPackets};
  NetbiosTuningParameter loopPackets{NetbiosTuningKind::kLoopPackets};
  NetbiosTuningParameter selectors{NetbiosTuningKind::kSelectors};
  NetbiosTuningParameter bindings{NetbiosTuningKind::kBindings};

 protected:
  explicit NetbiosDriverTuning(std::int32_t fixedSize) : overhead(fixedSize) {}
};

// NetBEUI, driver NETBEUI$.
class NetbeuiTuning : public NetbiosDriverTuning {
 public:
  NetbeuiTuning();

  // Takes the overhead and the bytes per item from the running NETBEUI$ driver. A driver
  // that is not loaded, a failed or short answer, an item size of 0 and an overhead that
  // leaves no room in the segment keep the built-in figures.
  void QueryDriverSizes();
  // Lowers NAMES (to 42), then LOOPPACKETS (to 10), DATAGRAMPACKETS (to 12) or PACKETS
  // (to 0) one pass at a time until the driver fits its segment or nothing is left to lower.
  void FitInSegment();
  std::int64_t ComputeSize() const;

  std::int32_t margin = 512;
};

// NetBIOS over TCP/IP, driver TCPBEUI$.
class TcpbeuiTuning : public NetbiosDriverTuning {
 public:
  TcpbeuiTuning();

  // Lowers NAMES (to 30), then DATAGRAMPACKETS (to 20) or PACKETS (to 0) one pass at a
  // time until the driver fits its segment or nothing is left to lower.
  void FitInSegment();
  std::int64_t ComputeSize() const;
};

// NetBIOS over IPX, configured in NET.CFG rather than PROTOCOL.INI.
class IpxNetbiosTuning {
 public:
  IpxNetbiosTuning();

  NetbiosTuningParameter ncbs{NetbiosTuningKind::kCommands};
  NetbiosTuningParameter sessions{NetbiosTuningKind::kSessions};
  NetbiosTuningParameter names{NetbiosTuningKind::kNames};
  NetbiosTuningParameter bindings{NetbiosTuningKind::kBindings};
};
