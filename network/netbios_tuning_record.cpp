/*
 * Holds the memory arithmetic of the NetBIOS tuning: built-in counts and item sizes, and the loops
 * that lower counts until a segment of 65535 bytes is enough. Each fit recomputes the size, stops
 * when it is within the limit, and otherwise takes one unit off through LowerAbove. The command
 * counts of the drivers are set by the caller beforehand and are not lowered by the driver fits.
 * The redirector and TCPBEUI fits add extra to the overhead on entry, so each should run once per
 * object.
 */
#include "network/netbios_tuning_record.h"

#include <cstdint>
#include <iostream>
#include <vector>

#include "platform/devices.h"
#include "platform/host_errors.h"

namespace {

struct KindFigures {
  const char* name;
  std::int32_t value;
  std::int32_t bytesPerItem;
};

// Bindings start at 0 because the caller counts them up; sessions have 0 bytes per item, so they
// do not weigh in a fit.
KindFigures FiguresOf(NetbiosTuningKind kind) {
  switch (kind) {
    case NetbiosTuningKind::kSessions: return {"SESSIONS", 254, 0};
    case NetbiosTuningKind::kCommands: return {"NCBS", 254, 64};
    case NetbiosTuningKind::kNames: return {"NAMES", 44, 76};
    case NetbiosTuningKind::kPackets: return {"PACKETS", 350, 108};
    case NetbiosTuningKind::kDatagramPackets: return {"DATAGRAMPACKETS", 10, 124};
    case NetbiosTuningKind::kLoopPackets: return {"LOOPPACKETS", 8, 148};
    case NetbiosTuningKind::kSelectors: return {"SELECTORS", 15, 10};
    case NetbiosTuningKind::kBindings: break;
  }
  return {"BINDINGS", 0, 0};
}

// Replaces a kind's built-in figures for one driver; the name and oldValue stay.
void Set(NetbiosTuningParameter& parameter, std::int32_t value, std::int32_t bytesPerItem) {
  parameter.value = value;
  parameter.bytesPerItem = bytesPerItem;
}

// Widened before multiplying, since a product of two 32-bit numbers may need more than 32 bits.
std::int64_t BytesOf(const NetbiosTuningParameter& parameter) {
  return static_cast<std::int64_t>(parameter.value) * parameter.bytesPerItem;
}

// Lowers the count by one when it is above its floor.
bool LowerAbove(NetbiosTuningParameter& parameter, std::int32_t floor) {
  if (parameter.value <= floor) return false;
  --parameter.value;
  return true;
}

// The control's answer: the driver's overhead, then one byte per item.
constexpr int kDriverCategory = 0x81;
constexpr int kDriverSizesFunction = 0x84;
// Two bytes of overhead and six item sizes.
constexpr std::size_t kDriverSizesLength = 8;

}  // namespace

NetbiosTuningParameter::NetbiosTuningParameter(NetbiosTuningKind kind) {
  KindFigures figures = FiguresOf(kind);
  name = figures.name;
  value = figures.value;
  bytesPerItem = figures.bytesPerItem;
}

void NetbiosTuningParameter::Print() const {
  std::cout << name << ": " << value << " was: " << oldValue << "\r\n";
}

void NetbiosTuningParameter::PrintTo(std::ostream& out) const {
  out << "\n" << name << ": " << value << " was: " << oldValue;
}

RedirectorTuning::RedirectorTuning() { Set(ncbs, 255, 990); }

void RedirectorTuning::FitInSegment() {
  overhead += extra;
  if (bindings <= 1) return;
  for (;;) {
    const std::int64_t pool = ncbs.value;
    // Commands and nets that the server keeps are taken off, so their memory is not charged here.
    const std::int64_t ownNcbs = pool - serverNcbs;
    size = static_cast<std::int64_t>(overhead) + static_cast<std::int64_t>(bytesPerNcb) * ownNcbs +
           static_cast<std::int64_t>(bytesPerNcbExtra) * (ownNcbs - ncbsWithoutExtra) +
           static_cast<std::int64_t>(bytesPerBinding) * (static_cast<std::int64_t>(bindings) - serverNets);
    // With two bindings and no server nets, 510 commands need 73261 bytes; the loop stops at 439
    // with 65451, as 440 would need 65561.
    if (size <= limit || !LowerAbove(ncbs, 0)) return;
  }
}

// The sum, 11828, already includes the 4096 that the TCPBEUI fit adds for itself.
NetbeuiTuning::NetbeuiTuning() : NetbiosDriverTuning(7732 + 4096) {}

std::int64_t NetbeuiTuning::ComputeSize() const {
  return static_cast<std::int64_t>(overhead) + BytesOf(ncbs) + BytesOf(names) + BytesOf(packets) +
         BytesOf(datagramPackets) + BytesOf(loopPackets) + BytesOf(selectors);
}

void NetbeuiTuning::QueryDriverSizes() {
  platform::DeviceHandle device = 0;
  if (platform::OpenDevice("NETBEUI$", device) != platform::kNoError) {
    overhead += extra;
    return;
  }
  // An empty buffer takes the whole answer, so a short one is told from a full one.
  std::vector<std::uint8_t> answer;
  if (platform::DeviceControl(device, kDriverCategory, kDriverSizesFunction, {}, answer) == platform::kNoError &&
      answer.size() >= kDriverSizesLength) {
    // Low byte first: 0x34 then 0x1E gives 0x1E34, or 7732.
    const std::int32_t driverOverhead = answer[0] | (answer[1] << 8);
    // A driver whose own overhead fills the segment could never be fitted.
    if (static_cast<std::int64_t>(driverOverhead) + margin < limit) overhead = driverOverhead;
    // The order is that of the answer's bytes 2 to 7, with loop packets last, so it must not be
    // rearranged.
    NetbiosTuningParameter* items[] = {&ncbs, &names, &packets, &datagramPackets, &selectors, &loopPackets};
    for (std::size_t n = 0; n < 6; ++n) {
      // An item of no bytes would let the fit lower it without the size falling.
      if (answer[2 + n] != 0) items[n]->bytesPerItem = answer[2 + n];
    }
  }
  overhead += margin;
  // Reached whether or not the control succeeded, so an opened device is closed on both paths.
  platform::CloseDevice(device);
}

void NetbeuiTuning::FitInSegment() {
  for (;;) {
    size = ComputeSize();
    if (size <= limit) return;
    bool lowered = LowerAbove(names, 42);
    // The || stops at the first count that can still be lowered, so a pass takes one unit from
    // NAMES and one from a single packet kind. The built-in figures need 71802 bytes; LOOPPACKETS
    // and DATAGRAMPACKETS are already under their floors, so the loop ends at NAMES 42 and PACKETS
    // 293 with 65494.
    if (LowerAbove(loopPackets, 10) || LowerAbove(datagramPackets, 12) || LowerAbove(packets, 0)) lowered = true;
    if (!lowered) return;
  }
}

TcpbeuiTuning::TcpbeuiTuning() : NetbiosDriverTuning(8836) {
  Set(sessions, 225, 0);
  Set(ncbs, 255, 60);
  Set(names, 44, 91);
  Set(packets, 100, 114);
  Set(datagramPackets, 25, 1142);
  Set(selectors, 20, 10);
}

// Loop packets are left out, and sessions too, as they carry no bytes per item.
std::int64_t TcpbeuiTuning::ComputeSize() const {
  return static_cast<std::int64_t>(overhead) + BytesOf(ncbs) + BytesOf(names) + BytesOf(packets) +
         BytesOf(datagramPackets) + BytesOf(selectors);
}

void TcpbeuiTuning::FitInSegment() {
  overhead += extra;
  for (;;) {
    size = ComputeSize();
    if (size <= limit) return;
    bool lowered = LowerAbove(names, 30);
    // From the constructor's figures, 72386 bytes with extra, five passes bring DATAGRAMPACKETS to
    // 20 and four more lower PACKETS to 96; NAMES is then 35 and the size 65401.
    if (LowerAbove(datagramPackets, 20) || LowerAbove(packets, 0)) lowered = true;
    if (!lowered) return;
  }
}

// There is no segment fit for this driver: its command count is either this 128 or the share the
// caller gives it.
IpxNetbiosTuning::IpxNetbiosTuning() {
  Set(ncbs, 128, 511);
  Set(sessions, 90, 0);
  Set(names, 20, 0);
}
