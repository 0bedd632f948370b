/*
 * Fills the configuration object's binding model with default adapters and protocols, keeps
 * NETBEUI.NIF in line with the server's adapter flags, and tests the model against the placed and
 * installed products. TakeStartingBindings records which protocols the model already holds, and
 * SetDefaultBindings reads those flags so that it does not bind them again; ResetToDefaults clears
 * the flags and runs the same path anew. Validate can itself add or remove NETBEUI.NIF before it
 * judges the model. Its verdict stays in errorCode as a message number, which ErrorText turns into
 * the text shown.
 */
#include "ui/adapters/adapter_protocol_rules.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_letter.h"
#include "core/ip_address_validator.h"
#include "core/launcher.h"
#include "core/texts.h"
#include "core/transport_source.h"
#include "network/binding_model.h"
#include "network/detection_results.h"
#include "network/nif_text_buffer.h"
#include "platform/text.h"
#include "products/hobr_product.h"
#include "products/kelt_product.h"
#include "products/nw_product.h"
#include "products/ppp_product.h"
#include "products/qd_product.h"
#include "products/tcpip_product.h"
#include "ui/adapters/protocol_bindings.h"

namespace {

const char kNetbeui[] = "NETBEUI.NIF";
const char kTcpbeui[] = "TCPBEUI.NIF";
const char kIpxnb[] = "IPXNB.NIF";
const char kTcpip[] = "TCPIP.NIF";
const char kLandd[] = "LANDD.NIF";
const char kOdi2ndi[] = "ODI2NDI.NIF";

bool Blank(const std::string& text) { return platform::IsWhiteSpace(text); }

// A null product counts as absent, so the configuration's product pointers can be passed
// unchecked.
bool PlacedOrInstalled(ProductBase* product) {
  return product != nullptr && (product->IsPlaced() || product->IsInstalled());
}

bool Placed(ProductBase* product) { return product != nullptr && product->IsPlaced(); }

// "X:" and the rest, or empty when the letter names no drive.
std::string DrivePath(char letter, const std::string& rest) {
  char drive = AsDriveLetter(letter);
  return drive == '\0' ? std::string() : std::string(1, drive) + ":" + rest;
}

}  // namespace

AdapterProtocolRules::AdapterProtocolRules(ConfigObject& config) : config_(config) {}

BindingModel& AdapterProtocolRules::model() const { return *config_.bindingModel; }

bool AdapterProtocolRules::ServerPlaced() const { return Placed(config_.qdProduct); }

bool AdapterProtocolRules::RemoteIplSelected() const {
  return config_.IsQdInstallMurRemoteIpl() != 0 || config_.IsQdInstallDosRemoteIpl() != 0;
}

// Index 0 to 3 stands for the server's Net1 to Net4. A higher index reads as 0, so a fifth adapter
// never counts as wanted.
int AdapterProtocolRules::ServerNetFlag(int i) const {
  switch (i) {
    case 0: return config_.IsQdNet1();
    case 1: return config_.IsQdNet2();
    case 2: return config_.IsQdNet3();
    case 3: return config_.IsQdNet4();
    default: return 0;
  }
}

void AdapterProtocolRules::SetServerNetFlag(int i) const {
  switch (i) {
    case 0: config_.SetQdNet1(1); break;
    case 1: config_.SetQdNet2(1); break;
    case 2: config_.SetQdNet3(1); break;
    case 3: config_.SetQdNet4(1); break;
    default: break;
  }
}

void AdapterProtocolRules::TakeStartingBindings() {
  BindingModel& m = model();
  if (IsTransportInstalledAndConfigured()) {
    for (int i = 0; i < m.GetAdapterCount(); ++i) {
      // An existing group on adapter 0 must stop SetDefaultBindings from adding another one for
      // logical number 0.
      if (i == 0 && m.GetGroupCount(0) > 0) adapter0NeedsGroup = 0;
      for (int j = 0; j < m.GetGroupCount(i); ++j) {
        for (int k = 0; k < m.GetProtocolCount(i, j); ++k) {
          // The constants are in capitals, so the model's name is raised before it is compared.
          // Three different NIFs set hasNetbios, because one NetBIOS protocol of whichever kind is
          // enough to leave out the default NETBEUI.NIF.
          std::string nif = platform::ToUpper(m.GetProtocolNifName(i, j, k));
          if (nif == kNetbeui || nif == kTcpbeui || nif == kIpxnb) hasNetbios = 1;
          if (nif == kTcpip) hasTcpip = 1;
          if (nif == kLandd) hasLandd = 1;
          if (nif == kOdi2ndi) hasOdi2ndi = 1;
        }
      }
    }
    // For a configured transport this call skips the further detected adapters and adds to adapter
    // 0 just the protocols whose flags were not set above.
    if (m.GetAdapterCount() > 0 && !Blank(m.GetAdapterNifName(0))) SetDefaultBindings();
    return;
  }
  // Must precede SetDefaultBindings, which reads autoNetbeui to decide whether the second to
  // fourth adapters get NETBEUI.NIF.
  if (ServerPlaced()) config_.keltProduct->autoNetbeui = 1;
  if (!Blank(config_.GetQdNet1Nif())) SetDefaultBindings();
}

bool AdapterProtocolRules::FindAdapterNif(const std::string& nifName) const {
  if (Blank(nifName)) return false;
  // The source drive is tried first, then the tables on the configuration drive. A letter that
  // names no drive gives an empty path, and that place is passed over without a file lookup.
  std::string onSource = DrivePath(sourceDrive(), "\\HNE\\NIFS\\MACS\\" + nifName);
  if (!onSource.empty() && FileExists(onSource)) return true;
  char configDrive = computerObj() != nullptr ? computerObj()->GetKZConfigDrive() : '\0';
  std::string inTables = DrivePath(configDrive, "\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\" + nifName);
  return !inTables.empty() && FileExists(inTables);
}

void AdapterProtocolRules::BindOnAdapter0(const std::string& nifName) {
  BindingModel& m = model();
  // The new entry is taken to be the last of group 0, hence the count less one: with two protocols
  // there before, the NIF is set at index 2. When AddProtocol refuses, no NIF is set.
  if (!m.AddProtocol(0, 0)) return;
  m.SetProtocolNif(0, 0, m.GetProtocolCount(0, 0) - 1, nifName);
}

void AdapterProtocolRules::SetDefaultBindings() {
  BindingModel& m = model();
  // This step runs on every call that finds the model empty, even after firstDefaults is cleared,
  // so an adapter can come back after the user has removed the last one.
  if (m.GetAdapterCount() == 0) {
    std::string nif = config_.GetQdNet1Nif();
    if (FindAdapterNif(nif)) m.SetAdapterNif(m.AddAdapter(), nif);
  }
  if (firstDefaults != 0 && !IsTransportInstalledAndConfigured()) {
    const std::string nifs[] = {config_.GetQdNet2Nif(), config_.GetQdNet3Nif(), config_.GetQdNet4Nif()};
    // k is at once the server's adapter index and the logical number given to the new group, while
    // i is the position in the model. They can differ: with one adapter in the model and Net2
    // blank, Net3 becomes adapter 1 with logical number 2.
    for (int k = 1; k <= 3; ++k) {
      const std::string& nif = nifs[k - 1];
      if (Blank(nif) || !FindAdapterNif(nif)) continue;
      int i = m.AddAdapter();
      m.SetAdapterNif(i, nif);
      m.AddGroup(i, k);
      if (config_.keltProduct->autoNetbeui != 0) {
        int j = m.GetGroupCount(i) - 1;
        m.AddProtocol(i, j);
        m.SetProtocolNif(i, j, m.GetProtocolCount(i, j) - 1, kNetbeui);
        // The flag goes with the binding: KeepNetbeuiInStep would take NETBEUI.NIF off again where
        // the flag is clear.
        SetServerNetFlag(k);
      }
    }
  }
  // With no adapter found firstDefaults stays set, so a later call can still make the product
  // bindings.
  if (m.GetAdapterCount() == 0 || firstDefaults == 0) return;
  // The group has to stand before the BindOnAdapter0 calls below, which put their protocols in
  // group 0. Clearing the flag keeps a later run from adding a second group.
  if (adapter0NeedsGroup != 0) {
    m.AddGroup(0, 0);
    adapter0NeedsGroup = 0;
  }
  if (ServerPlaced() || Placed(config_.hobrProduct)) {
    // TCPBEUI.NIF or IPXNB.NIF from an installed configuration also satisfies this, and then
    // NETBEUI.NIF is not added; the server's first flag is set either way.
    if (hasNetbios == 0) {
      hasNetbios = 1;
      BindOnAdapter0(kNetbeui);
    }
    if (ServerPlaced()) config_.SetQdNet1(1);
  }
  if (Placed(config_.tcpipProduct) && hasTcpip == 0) {
    hasTcpip = 1;
    BindOnAdapter0(kTcpip);
  }
  if (RemoteIplSelected() && hasLandd == 0) {
    hasLandd = 1;
    BindOnAdapter0(kLandd);
  }
  if (Placed(config_.nwProduct) && hasOdi2ndi == 0) {
    hasOdi2ndi = 1;
    BindOnAdapter0(kOdi2ndi);
  }
  ApplySniffedAdapterSettings();
  // From here until ResetToDefaults, a product placed later gets no default binding from this
  // method.
  firstDefaults = 0;
}

void AdapterProtocolRules::ResetToDefaults() {
  // The flags are cleared first because TakeStartingBindings sets them but never clears them: a
  // stale hasTcpip, for instance, would keep TCPIP.NIF from being bound again. The reload must
  // also come before it, since it scans the model.
  firstDefaults = 1;
  hasNetbios = hasTcpip = hasLandd = hasOdi2ndi = 0;
  adapter0NeedsGroup = 1;
  model().Reload();
  TakeStartingBindings();
}

void AdapterProtocolRules::RemoveFirstProtocol(int adapter, int group, const std::string& nifName) {
  BindingModel& m = model();
  for (int j = 0; j < m.GetGroupCount(adapter); ++j) {
    if (group >= 0 && j != group) continue;
    for (int k = 0; k < m.GetProtocolCount(adapter, j); ++k) {
      if (platform::EqualsIgnoringCase(m.GetProtocolNifName(adapter, j, k), nifName)) {
        m.RemoveProtocol(adapter, j, k);
        // Leaves at once, as the removal can shift the positions both loops are counting through.
        return;
      }
    }
  }
}

void AdapterProtocolRules::AddNetbeui(int n) {
  BindingModel& m = model();
  std::atomic<int>& autoNetbeui = config_.keltProduct->autoNetbeui;
  // A NetBIOS protocol already at this number ends automatic NetBEUI altogether, for the other
  // adapters too. KeepNetbeuiInStep avoids that by calling here when the number has none.
  if (autoNetbeui == 0 || m.HasNetbiosAtNumber(n)) {
    autoNetbeui = 0;
    return;
  }
  if (n < 0 || n >= m.GetAdapterCount()) return;
  // n serves as both adapter position and logical number, the same pairing RemoveNetbeui looks up.
  AddBindingAtNumber(m, n, n, kNetbeui);
  // Validate demands LANDD.NIF for remote IPL, so on adapter 0 it must not be taken off below.
  if (RemoteIplSelected() && n == 0) return;
  // The remote-access product and the NetWare client both present: NetBEUI takes over
  // what IEEE 802.2 did on this adapter.
  if (m.AdapterHasProtocol(n, kLandd) && PlacedOrInstalled(config_.pppProduct) &&
      PlacedOrInstalled(config_.nwProduct)) {
    RemoveFirstProtocol(n, -1, kLandd);
  }
}

void AdapterProtocolRules::RemoveNetbeui(int n) {
  BindingModel& m = model();
  std::atomic<int>& autoNetbeui = config_.keltProduct->autoNetbeui;
  // NETBEUI.NIF has to be at number n and on adapter n. If the flag is clear but the number holds,
  // say, TCPBEUI.NIF, nothing is removed and automatic NetBEUI is turned off instead.
  if (autoNetbeui != 0 && m.HasProtocolAtNumber(n, kNetbeui) && m.AdapterHasProtocol(n, kNetbeui)) {
    int j = m.FindGroupByNumber(n, n);
    if (j >= 0) RemoveFirstProtocol(n, j, kNetbeui);
    return;
  }
  autoNetbeui = 0;
}

void AdapterProtocolRules::KeepNetbeuiInStep(int i) {
  bool wanted = ServerNetFlag(i) != 0;
  bool present = model().HasNetbiosAtNumber(i);
  if (wanted && !present) AddNetbeui(i);
  if (!wanted && present) RemoveNetbeui(i);
}

void AdapterProtocolRules::KeepNetbeuiInStep() {
  if (config_.keltProduct->autoNetbeui == 0) return;
  // The server has four flags: with six adapters, 0 to 3 are handled and the rest left alone. If
  // one step turns automatic NetBEUI off, the later ones change nothing.
  int last = std::min(model().GetAdapterCount(), 4);
  for (int i = 0; i < last; ++i) KeepNetbeuiInStep(i);
}

// Each rule runs while errorCode is still 0, so the first failure is kept, apart from the remote
// IPL rule at the end, which replaces it.
bool AdapterProtocolRules::Validate(const std::function<bool()>& tcpipSettingsValid) {
  errorCode = 0;
  BindingModel& m = model();
  if (m.GetAdapterCount() == 0) {
    errorCode = kNoAdapter;
    return false;
  }
  if (ServerPlaced()) {
    if (config_.keltProduct->autoNetbeui != 0) {
      // Counting down leaves adapter 0 for last. By then the other adapters have followed their
      // flags, and NETBEUI.NIF is forced onto adapter 0 just when no NetBIOS protocol is left
      // anywhere in the model.
      for (int c = m.GetAdapterCount() - 1; c >= 0; --c) {
        if (c <= 3) KeepNetbeuiInStep(c);
        if (c == 0 && !m.HasNetbiosProtocol()) AddNetbeui(0);
      }
    }
    if (!m.HasNetbiosProtocol()) errorCode = kNoNetbiosProtocol;
  }
  if (errorCode == 0 && Placed(config_.nwProduct) && !m.HasProtocol(kOdi2ndi)) errorCode = kNoNetwareProtocol;
  // The reverse of the rule before, and wider: a product that is installed but not placed also
  // justifies the protocol.
  if (errorCode == 0 && m.HasProtocol(kOdi2ndi) && !PlacedOrInstalled(config_.nwProduct)) {
    errorCode = kNoNetwareProduct;
  }
  if (errorCode == 0 && m.HasProtocol(kTcpip) && !PlacedOrInstalled(config_.tcpipProduct)) {
    errorCode = kNoTcpipProduct;
  }
  if (errorCode == 0 && m.HasProtocol(kTcpbeui)) CheckTcpbeui(tcpipSettingsValid);
  if (errorCode == 0 && m.HasProtocol(kIpxnb)) {
    // Tested for the whole model, then adapter by adapter: IPXNB.NIF on adapter 1 with ODI2NDI.NIF
    // on adapter 0 alone still gives 525.
    if (!m.HasProtocol(kOdi2ndi)) errorCode = kIpxnbWithoutOdi2ndi;
    for (int i = 0; errorCode == 0 && i < m.GetAdapterCount(); ++i) {
      if (m.AdapterHasProtocol(i, kIpxnb) && !m.AdapterHasProtocol(i, kOdi2ndi)) errorCode = kIpxnbWithoutOdi2ndi;
    }
  }
  // Remote IPL is told about even when an earlier rule failed.
  if (RemoteIplSelected() && !m.HasProtocol(kLandd)) errorCode = kRemoteIplWithoutLandd;
  return errorCode == 0;
}

void AdapterProtocolRules::CheckTcpbeui(const std::function<bool()>& tcpipSettingsValid) {
  BindingModel& m = model();
  if (!m.HasProtocol(kTcpip)) {
    errorCode = kTcpbeuiWithoutTcpip;
    return;
  }
  TcpipProduct* tcpip = config_.tcpipProduct;
  if (Placed(tcpip)) {
    bool pageValid = tcpipSettingsValid && tcpipSettingsValid();
    if (pageValid && tcpip->dhcp == 0 && Blank(tcpip->ipAddress)) errorCode = kBadIpAddress;
  } else if (tcpip != nullptr && tcpip->IsInstalled()) {
    // With DHCP on, no fixed address is needed. CheckIpAddress sets errorCode itself, so its
    // result is not used here.
    if (tcpip->dhcp == 0) CheckIpAddress(tcpip->ipAddress);
  } else {
    errorCode = kNoTcpipProduct;
  }
  for (int i = 0; errorCode == 0 && i < m.GetAdapterCount(); ++i) {
    if (m.AdapterHasProtocol(i, kTcpbeui) && !m.AdapterHasProtocol(i, kTcpip)) errorCode = kTcpbeuiWithoutTcpip;
  }
}

bool AdapterProtocolRules::CheckIpAddress(const std::string& text) {
  // The shared check lets an empty address pass; here an address is required.
  IpAddressValidator address;
  if (Blank(text)) {
    errorCode = kBadIpAddress;
    return false;
  }
  if (address.IsInvalid(text)) {
    // The validator chooses the message number while checking, so it is read after IsInvalid has
    // run.
    errorCode = address.messageId;
    return false;
  }
  return true;
}

std::string ProtocolNifTitle(const std::string& nifName, bool lastMatch) {
  std::string directory =
      DrivePath(sourceDrive(), IsTransportInstalledAndConfigured() ? "\\ZOVCOM\\PROTOCOL\\" : "\\HNE\\NIFS\\PROTOCOL\\");
  if (directory.empty()) return {};
  std::string title;
  int count = FindMatchingFiles(directory + "*.NIF");
  // The names are copied out of the shared result list, so the loop does not depend on it while
  // files are being read.
  std::vector<std::string> names(matchingFileNames().begin(), matchingFileNames().begin() + count);
  for (const std::string& name : names) {
    if (!platform::EqualsIgnoringCase(name, nifName)) continue;
    // An unreadable file is passed over and a later match can still supply the title. With
    // lastMatch, each readable match replaces the title found before, even with an empty one.
    if (ReadFileIntoBuffer(directory + name) != 0) continue;
    title = ExtractTitleFromBuffer().value_or(std::string());
    if (!lastMatch) break;
  }
  return title;
}

std::string AdapterProtocolRules::ErrorText(int code) const {
  std::string text = LoadResString(static_cast<unsigned>(code));
  switch (code) {
    // Both address messages get the same closing text, set off by a blank line.
    case kBadIpAddress:
    case kIpAddressNotDigits:
      return text + "\n\n" + LoadResString(543);
    case kNoNetbiosProtocol:
      return SubstituteKeys(text, {{"%NoNetBIOSProtocol1", LoadResString(590)},
                                   {"%NoNetBIOSProtocol2", LoadResString(591)},
                                   {"%NoNetBIOSProtocol3", LoadResString(592)},
                                   {"%NoNetBIOSProtocol4", LoadResString(593)},
                                   {"%NetBEUI", ProtocolNifTitle(kNetbeui, true)},
                                   {"%TCPBEUI", ProtocolNifTitle(kTcpbeui, true)},
                                   {"%IPXBEUI", ProtocolNifTitle(kIpxnb, true)}});
    case kNoNetwareProtocol:
      return SubstituteKeys(text, {{"%NoNetwareProtocol1", LoadResString(586)},
                                   {"%NoNetwareProtocol2", LoadResString(587)},
                                   {"%NoNetwareProtocol3", LoadResString(588)},
                                   {"%NoNetwareProtocol4", LoadResString(589)}});
    case kNoNetwareProduct:
      return SubstituteKeys(text, {{"%NoNetwareProductx1", LoadResString(870)},
                                   {"%NoNetwareProductx2", LoadResString(871)},
                                   {"%NoNetwareProductx3", LoadResString(872)},
                                   {"%NoNetwareProductx4", LoadResString(873)}});
    case kRemoteIplWithoutLandd:
      // %Product is the beginning of the two longer keys ahead of it; were it replaced first, it
      // would break them up.
      return SubstituteKeys(text, {{"%ProductNeedsProtocol1", LoadResString(845)},
                                   {"%ProductNeedsProtocol2", LoadResString(846)},
                                   {"%Product", LoadResString(31003)},
                                   {"%Protocol", ProtocolNifTitle(kLandd, false)},
                                   {"%Adapter", model().GetAdapterTitle(0)},
                                   {"%PRODUCT_KELT", LoadResString(32255)}});
    default:
      return text;
  }
}
