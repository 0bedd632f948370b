/*
 * Works out how many NetBIOS commands, sessions, names and packets each driver gets and writes the
 * results to the binding model and NET.CFG. TuneNetbiosResources counts the bindings, reads the
 * configured values, divides the redirector's command pool among the drivers, fits NetBEUI and
 * TCPBEUI into their segments and then writes what differs. The order matters: the shares come
 * from the fitted pool, and the driver fits need the shares. The host object answers the questions
 * about drives and products, so the calculation itself does not touch the program's global
 * objects.
 */
#include "network/netbios_tuning.h"

#include <algorithm>
#include <initializer_list>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_letter.h"
#include "core/drive_info.h"
#include "core/ini_text_file.h"
#include "core/launcher.h"
#include "network/binding_model.h"
#include "network/netbios_tuning_record.h"
#include "network/section_names.h"
#include "platform/files.h"
#include "platform/text.h"
#include "products/kelt_product.h"
#include "products/ppp_product.h"
#include "products/qd_product.h"

namespace {

const char kNetbeuiNif[] = "NETBEUI.NIF";
const char kTcpbeuiNif[] = "TCPBEUI.NIF";
const char kIpxNetbiosNif[] = "IPXNB.NIF";
const char kNetCfgSection[] = "netware netbios";

// The redirector's commands for each NetBIOS binding.
constexpr std::int64_t kNcbsPerBinding = 255;
// No count of a driver whose whole memory is one segment of 65535 bytes can be larger; a
// number above it read from a file is out of range and not taken.
constexpr std::uint64_t kMostCount = 65535;

// Indexes of one protocol in the binding model; -1 throughout means that no binding was found.
struct BindingPosition {
  int adapter = -1;
  int group = -1;
  int protocol = -1;
};

// Clamps while the value is still 64 bits wide, so the narrowing cannot wrap.
std::int32_t Held(std::int64_t value, std::int64_t low, std::int64_t high) {
  return static_cast<std::int32_t>(std::clamp(value, low, high));
}

// The count at the start of the text; none when it is out of range.
std::optional<std::int32_t> CountOf(const std::string& text) {
  std::optional<std::uint64_t> number = platform::LeadingNumber(text);
  if (!number || *number > kMostCount) return std::nullopt;
  return static_cast<std::int32_t>(*number);
}

// Counts the bindings of the NIF on every adapter that carries it; the last one's position.
BindingPosition CountBindings(const BindingModel& model, const char* nifName, std::int32_t& allBindings,
                              std::int32_t& driverBindings) {
  BindingPosition last;
  for (int i = 0; i < model.GetAdapterCount(); ++i) {
    if (!model.AdapterHasProtocol(i, nifName)) continue;
    for (int j = 0; j < model.GetGroupCount(i); ++j) {
      for (int p = 0; p < model.GetProtocolCount(i, j); ++p) {
        if (!MatchWildcard(model.GetProtocolNifName(i, j, p), nifName)) continue;
        // The first counter runs on over the calls for all three drivers, while the second belongs
        // to this driver alone.
        ++allBindings;
        ++driverBindings;
        // Overwritten at each match, so a driver's keywords are later read from and written to its
        // last binding in adapter, group and protocol order.
        last = {i, j, p};
      }
    }
  }
  return last;
}

// A keyword that is missing or out of range leaves the field as it is.
void ReadKeyword(const BindingModel& model, const BindingPosition& at, const std::string& key,
                 std::int32_t& field) {
  std::string text;
  if (!model.GetProtocolKeyword(at.adapter, at.group, at.protocol, key, text)) return;
  if (std::optional<std::int32_t> count = CountOf(text)) field = *count;
}

// Leaves the built-in count in value as the target: with SESSIONS configured as 100, oldValue
// becomes 100, value stays 254, and the difference is what gets written.
void ReadOldValue(const BindingModel& model, const BindingPosition& at, NetbiosTuningParameter& parameter) {
  ReadKeyword(model, at, parameter.name, parameter.oldValue);
}

// Values the tuning keeps unless the fit must lower them.
void ReadOldAndValue(const BindingModel& model, const BindingPosition& at, NetbiosTuningParameter& parameter) {
  // With DATAGRAMPACKETS configured as 20 both fields become 20, so the keyword is written only if
  // the fit lowers it. Without the keyword, oldValue stays 0 and value keeps its built-in count.
  ReadKeyword(model, at, parameter.name, parameter.oldValue);
  ReadKeyword(model, at, parameter.name, parameter.value);
}

// Writes every parameter whose value differs from the one configured. True when a keyword
// was really changed: a binding without the keyword, or no binding of the driver at all,
// changes nothing.
bool WriteChangedValues(BindingModel& model, bool bound, const BindingPosition& at,
                        std::initializer_list<const NetbiosTuningParameter*> parameters) {
  bool changed = false;
  for (const NetbiosTuningParameter* parameter : parameters) {
    if (parameter->value == parameter->oldValue || !bound) continue;
    if (model.SetProtocolKeyword(at.adapter, at.group, at.protocol, parameter->name,
                                 std::to_string(parameter->value))) {
      changed = true;
    }
  }
  return changed;
}

}  // namespace

void CountServerNetbiosNets(char drive, RedirectorTuning& redirector) {
  const std::string path = OnDrive(drive, "\\ZOVLAN\\ZOVLAN.INI");
  if (path.empty()) return;
  std::optional<std::vector<std::string>> lines = platform::ReadLines(path);
  if (!lines) return;
  // Summed in 64 bits and narrowed at the end, so a long file cannot overflow the totals.
  std::int64_t nets = 0;
  std::int64_t ncbs = 0;
  for (const std::string& raw : *lines) {
    const std::string line = platform::Strip(raw);
    if (MatchWildcard(line, ";*") || !MatchWildcard(line, "net? =*")) continue;
    const std::string fields = line.substr(line.find('=') + 1);
    const std::string driver = platform::ToUpper(platform::Strip(CommaListElement(fields, 0)));
    if (!MatchWildcard(driver, "NETBEUI$") && !MatchWildcard(driver, "TCPBEUI$") && !MatchWildcard(driver, "IPXNB$")) {
      continue;
    }
    ++nets;
    // Four commas make five fields, and the fifth has index 4: "NETBEUI$,0,1,2,32" adds 32. A line
    // without a usable number there still counts as a net.
    if (CommaCount(fields) >= 4) {
      if (std::optional<std::int32_t> count = CountOf(platform::Strip(CommaListElement(fields, 4)))) ncbs += *count;
    }
  }
  // Set only once the file has been read; the early returns leave the redirector's figures as they
  // were.
  redirector.serverNets = Held(nets, 0, INT32_MAX);
  redirector.serverNcbs = Held(ncbs, 0, INT32_MAX);
}

namespace {

// However small the fitted pool, no driver is given a negative count.
void GiveShare(NetbiosTuningParameter& ncbs, std::int64_t share) { ncbs.value = Held(share, 0, INT32_MAX); }

}  // namespace

char ProgramNetbiosTuningHost::BootDrive() {
  ComputerObj* computer = computerObj();
  return computer != nullptr ? computer->GetBootDrive() : platform::QueryBootDrive();
}

bool ProgramNetbiosTuningHost::AddsRemoteAccessBinding() {
  ConfigObject* config = configObject();
  return config != nullptr && config->pppProduct != nullptr && config->IsPppSelected() &&
         !config->pppProduct->IsInstalled();
}

// The server product decides first: once it is selected or installed, its target drive is the
// answer, even if that is none. Otherwise a CONFIG.SYS line naming the directory gives the letter,
// and the boot drive comes last.
char ProgramNetbiosTuningHost::ServerDrive() {
  ConfigObject* config = configObject();
  if (config != nullptr && config->qdProduct != nullptr &&
      (config->IsQdSelected() || config->qdProduct->IsInstalled())) {
    const DriveInfo* drive = config->qdProduct->GetTargetDrive();
    return drive == nullptr ? '\0' : AsDriveLetter(drive->GetLetter());
  }
  ComputerObj* computer = computerObj();
  if (computer == nullptr) return AsDriveLetter(platform::QueryBootDrive());
  std::string line;
  if (computer->FindConfigSysLine(":\\ZOVLAN", line)) {
    std::size_t at = platform::FindIgnoringCase(line, ":\\ZOVLAN");
    // The match begins at the colon, so the letter is the character before it: "C:\ZOVLAN" is
    // found at 1 and gives line[0], 'C'. A match at 0 has no letter.
    return at == std::string::npos || at == 0 ? '\0' : AsDriveLetter(line[at - 1]);
  }
  return AsDriveLetter(computer->GetBootDrive());
}

bool ProgramNetbiosTuningHost::IsTransportAtCdLevel() {
  ConfigObject* config = configObject();
  return config != nullptr && config->keltProduct != nullptr &&
         config->keltProduct->GetInstalledLevel() == config->keltProduct->GetCdLevel();
}

int TuneNetbiosResources(BindingModel& model, NetbiosTuningHost& host) {
  RedirectorTuning redirector;
  NetbeuiTuning netbeui;
  TcpbeuiTuning tcpbeui;
  IpxNetbiosTuning ipx;
  NetCfgFile netCfg(host.BootDrive());

  const bool netbeuiBound = model.HasProtocol(kNetbeuiNif);
  const bool tcpbeuiBound = model.HasProtocol(kTcpbeuiNif);
  const bool ipxBound = model.HasProtocol(kIpxNetbiosNif);
  // A remote-access binding still to come is not enough to start the tuning; one of the three
  // drivers must be bound already.
  if (!netbeuiBound && !tcpbeuiBound && !ipxBound) return 1;

  // The record starts with 1 binding, which would be counted on top of the real ones.
  redirector.bindings = 0;
  const BindingPosition lastNetbeui = CountBindings(model, kNetbeuiNif, redirector.bindings, netbeui.bindings.value);
  const BindingPosition lastTcpbeui = CountBindings(model, kTcpbeuiNif, redirector.bindings, tcpbeui.bindings.value);
  CountBindings(model, kIpxNetbiosNif, redirector.bindings, ipx.bindings.value);

  if (netbeuiBound) {
    for (NetbiosTuningParameter* parameter : {&netbeui.sessions, &netbeui.ncbs, &netbeui.names, &netbeui.packets}) {
      ReadOldValue(model, lastNetbeui, *parameter);
    }
    ReadOldAndValue(model, lastNetbeui, netbeui.datagramPackets);
    ReadOldAndValue(model, lastNetbeui, netbeui.loopPackets);
    // Only value is read: the selectors take driver memory and so count in the fit, but no old
    // value is needed for a keyword that is not written.
    ReadKeyword(model, lastNetbeui, netbeui.selectors.name, netbeui.selectors.value);
  }
  if (tcpbeuiBound) {
    for (NetbiosTuningParameter* parameter : {&tcpbeui.sessions, &tcpbeui.ncbs, &tcpbeui.names, &tcpbeui.packets}) {
      ReadOldValue(model, lastTcpbeui, *parameter);
    }
    ReadOldAndValue(model, lastTcpbeui, tcpbeui.datagramPackets);
    ReadKeyword(model, lastTcpbeui, tcpbeui.selectors.name, tcpbeui.selectors.value);
  }
  bool netCfgLoaded = false;
  if (ipxBound) {
    netCfgLoaded = netCfg.Load();
    if (netCfgLoaded) {
      ipx.sessions.oldValue = CountOf(netCfg.GetValue(kNetCfgSection, "sessions", "")).value_or(0);
      ipx.ncbs.oldValue = CountOf(netCfg.GetValue(kNetCfgSection, "commands", "")).value_or(0);
      ipx.names.oldValue = CountOf(netCfg.GetValue(kNetCfgSection, "names", "")).value_or(0);
    } else {
      ipx.sessions.oldValue = 16;
      ipx.ncbs.oldValue = 32;
      ipx.names.oldValue = 24;
    }
  }

  // Added after the positions are taken, as this binding has no place in the model yet. It can
  // make k 1 while netbeuiBound is false and lastNetbeui is unset.
  if (host.AddsRemoteAccessBinding()) {
    ++redirector.bindings;
    ++netbeui.bindings.value;
  }

  const std::int64_t k = netbeui.bindings.value;
  const std::int64_t l = tcpbeui.bindings.value;
  const std::int64_t m = ipx.bindings.value;
  redirector.ncbs.value = Held(kNcbsPerBinding * (k + l + m), 0, INT32_MAX);

  // A single binding has nothing to share and keeps its driver's built-in command count: 254 for
  // NetBEUI, 255 for TCPBEUI, 128 for IPX.
  if (redirector.bindings > 1) {
    CountServerNetbiosNets(host.ServerDrive(), redirector);
    // Needs the server's counts from the call above, since it leaves their memory out; the pool is
    // read only after it has been lowered.
    redirector.FitInSegment();
    const std::int64_t pool = redirector.ncbs.value;
    std::int64_t netbeuiShare;
    std::int64_t tcpbeuiShare;
    std::int64_t ipxShare = 0;
    if (m > 0) {
      // An IPX binding weighs one part and the others two. With one binding of each and no server
      // nets the pool is fitted from 765 to 430, so r is 430 / 5 = 86: IPX gets 86, the others 172
      // each.
      const std::int64_t r = pool / (m + 2 * k + 2 * l);
      ipxShare = r;
      netbeuiShare = 2 * r;
      tcpbeuiShare = 2 * r;
    } else {
      const std::int64_t r = pool / redirector.bindings;
      // NetBEUI gets at least 101. With six bindings, no IPX and no server nets, the fitted pool
      // of 403 gives r = 67, so NetBEUI takes 101 and TCPBEUI 67.
      netbeuiShare = std::max<std::int64_t>(r, 101);
      tcpbeuiShare = r;
    }
    if (k > 0) GiveShare(netbeui.ncbs, netbeuiShare);
    if (l > 0) GiveShare(tcpbeui.ncbs, tcpbeuiShare);
    if (m > 0) GiveShare(ipx.ncbs, ipxShare);
  }

  // Must come before the NetBEUI fit, which weighs each count with the item sizes this may
  // replace.
  if (host.IsTransportAtCdLevel()) netbeui.QueryDriverSizes();

  bool changed = false;
  // The NetBEUI fit also runs when only TCPBEUI is bound; netbeuiBound then keeps
  // WriteChangedValues from using the unset position.
  if (k > 0 || l > 0) {
    netbeui.FitInSegment();
    // SELECTORS is the driver's own business and never written.
    if (WriteChangedValues(model, netbeuiBound, lastNetbeui,
                           {&netbeui.sessions, &netbeui.names, &netbeui.packets, &netbeui.datagramPackets,
                            &netbeui.loopPackets, &netbeui.ncbs})) {
      changed = true;
    }
  }
  if (l > 0) {
    tcpbeui.FitInSegment();
    if (WriteChangedValues(model, tcpbeuiBound, lastTcpbeui,
                           {&tcpbeui.sessions, &tcpbeui.names, &tcpbeui.packets, &tcpbeui.datagramPackets,
                            &tcpbeui.ncbs})) {
      changed = true;
    }
  }

  if (m > 0 && netCfgLoaded) {
    // Only ever lowered: a number too large to read is above any new value.
    std::optional<std::uint64_t> commands = platform::LeadingNumber(netCfg.GetValue(kNetCfgSection, "commands", ""));
    // With a new count of 86, a configured 200 is lowered to 86 and a configured 64 stays.
    if (!commands || *commands > static_cast<std::uint64_t>(ipx.ncbs.value)) {
      netCfg.SetValue(kNetCfgSection, "commands", std::to_string(ipx.ncbs.value));
      // A NET.CFG that cannot be written is left as it was; the run goes on.
      netCfg.Flush();
    }
  }

  // Only protocol keywords set the flag; a change to NET.CFG alone does not.
  if (changed) model.SetTuningChanged();
  return 1;
}

void TuneNetbiosResources(BindingModel& model) { model.TuneNetbiosResources(); }

int BindingModel::TuneNetbiosResources() {
  ProgramNetbiosTuningHost host;
  // The leading :: is needed, because inside the class the plain name finds this member, which
  // takes no arguments.
  return ::TuneNetbiosResources(*this, host);
}
