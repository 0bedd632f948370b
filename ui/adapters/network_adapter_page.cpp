/*
 * Runs the wizard's adapter page. The constructor settles which NIF the wizard works on, from the
 * installed bindings or from the configuration, and reads its title; a blank name opens the choose
 * dialog at once. Event 1 then binds the protocols that the placed products need to that adapter,
 * and event 2 reloads the binding model; both go on to the base class afterwards. The NIF name and
 * the taken flag are static, so they outlive the page and are shared by each later instance.
 */
#include "ui/adapters/network_adapter_page.h"

#include <algorithm>
#include <memory>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/texts.h"
#include "core/transport_source.h"
#include "core/twaitmsg.h"
#include "network/binding_model.h"
#include "network/detection_results.h"
#include "network/nif_catalogue.h"
#include "network/nif_directories.h"
#include "network/nif_file.h"
#include "platform/text.h"
#include "products/hobr_product.h"
#include "products/mur_peer_product.h"
#include "products/nw_product.h"
#include "products/tcpip_product.h"
#include "ui/adapters/choose_adapter_dialog.h"
#include "ui/config_tree_window.h"
#include "ui/dialog_base.h"

namespace {

constexpr unsigned kWaitText = 552;

bool Placed(const ProductBase* product) { return product != nullptr && product->IsPlaced(); }

// One above the highest logical adapter number of any group; 0 without a group.
std::int32_t NextLogicalNumber(const BindingModel& model) {
  // Starting from 0 makes a model without groups give 0; groups numbered 0 and 2 give 3, so a gap
  // is not filled.
  std::int32_t next = 0;
  for (int i = 0; i < model.GetAdapterCount(); ++i) {
    for (int j = 0; j < model.GetGroupCount(i); ++j) next = std::max(next, model.GetLogicalAdapterNumber(i, j) + 1);
  }
  return next;
}

void Bind(BindingModel& model, int i, int j, const char* nifName) {
  if (!model.AddProtocol(i, j)) return;
  // Relies on AddProtocol appending at the end of the group: the new protocol's index is the count
  // less one.
  model.SetProtocolNif(i, j, model.GetProtocolCount(i, j) - 1, nifName);
}

bool HoldsNetbios(const BindingModel& model, int i) {
  return model.AdapterHasProtocol(i, "NETBEUI.NIF") || model.AdapterHasProtocol(i, "TCPBEUI.NIF") ||
         model.AdapterHasProtocol(i, "IPXNB.NIF");
}

bool GroupHoldsNetbios(const BindingModel& model, int i, int j) {
  for (int k = 0; k < model.GetProtocolCount(i, j); ++k) {
    // Upper case first, because the comparisons below are exact.
    std::string nif = platform::ToUpper(model.GetProtocolNifName(i, j, k));
    if (nif == "NETBEUI.NIF" || nif == "TCPBEUI.NIF" || nif == "IPXNB.NIF") return true;
  }
  return false;
}

}  // namespace

std::string& wizardAdapterNif() {
  static std::string nif;
  return nif;
}

int& wizardAdapterTaken() {
  static int taken = 0;
  return taken;
}

TNetworkAdapterPage::TNetworkAdapterPage(platform::Window* owner)
    : TAnimatedDialog(2900, owner, nullptr, 2902, 142, 1) {
  {
    TPleaseWaitMessage wait(LoadResString(kWaitText));
    wait.show();
    WaitForInstalledConfiguration();
    wait.hide();
  }
  ConfigObject* config = configObject();
  BindingModel* model = config != nullptr ? config->bindingModel : nullptr;
  const bool configured = IsTransportInstalledAndConfigured();
  if (platform::Window* several = Descendant(kSeveralAdapters)) {
    several->Show(configured && model != nullptr && model->GetAdapterCount() > 1);
  }
  if (config != nullptr) {
    // The installed first adapter is taken once only. On later visits the flag is 1 and the name
    // comes from the configuration, so an adapter chosen in between is not overwritten.
    if (!configured || wizardAdapterTaken() != 0 || model == nullptr) {
      wizardAdapterNif() = config->GetQdNet1Nif();
    } else {
      wizardAdapterNif() = model->GetAdapterNifName(0);
      // Written back because later visits and ChooseOtherAdapter read the name from the
      // configuration.
      config->SetQdNet1Nif(wizardAdapterNif());
      wizardAdapterTaken() = 1;
    }
  }
  // Worked out only while still empty; a directory already set is kept.
  if (adapterNifDirectory().empty()) {
    NifDirectories directories = CurrentNifDirectories();
    sourceDrive() = directories.NifDrive();
    adapterNifDirectory() = directories.AdapterDirectory();
  }
  if (platform::IsWhiteSpace(wizardAdapterNif())) {
    ChooseOtherAdapter();
  } else {
    ReadDescription();
  }
  if (platform::Window* other = Descendant(kOtherAdapter)) other->Enable();
}

void TNetworkAdapterPage::ReadDescription() {
  description_.clear();
  const std::string& nifName = wizardAdapterNif();
  // Only a plain file name is looked for, and only in the adapter directories.
  if (IsPlainFileName(nifName)) {
    auto nif = std::make_unique<NifFile>();
    // Joined without a separator, so adapterNifDirectory() has to end in a backslash, unlike the
    // tables directory below.
    ParseNifFile(adapterNifDirectory() + nifName, *nif);
    // No section seen means that no usable NIF was read there, so the tables directory is tried
    // with a fresh object that carries nothing over from the first attempt.
    if (nif->sectionSeen == 0) {
      std::string tables = CurrentNifDirectories().TablesAdapterDirectory();
      if (!tables.empty()) {
        nif = std::make_unique<NifFile>();
        ParseNifFile(tables + "\\" + nifName, *nif);
      }
    }
    description_ = nif->title;
  }
  if (!platform::IsWhiteSpace(description_)) {
    if (platform::Window* text = Descendant(kDescription)) text->SetText(description_);
  }
}

void TNetworkAdapterPage::ChooseOtherAdapter() {
  {
    TChooseAdapterDialog dialog(this);
    CenterDialog(dialog);
    dialog.ShowModally();
  }
  // The dialog's result is not looked at: whatever name the configuration holds afterwards is the
  // wizard's adapter.
  if (ConfigObject* config = configObject()) wizardAdapterNif() = config->GetQdNet1Nif();
  ReadDescription();
}

void TNetworkAdapterPage::BindProtocols() {
  ConfigObject* config = configObject();
  if (config == nullptr || config->bindingModel == nullptr) return;
  BindingModel& model = *config->bindingModel;
  TPleaseWaitMessage wait(LoadResString(kWaitText));
  wait.show();
  // Reloaded before any index is taken, since a and the group numbers below refer to the model as
  // it stands from here on.
  model.Reload();

  const bool netbiosWanted = Placed(config->murPeerProduct) || Placed(config->hobrProduct);
  const bool tcpipWanted = Placed(config->tcpipProduct);
  const bool ipxWanted = Placed(config->nwProduct);
  // Stays -1 when no adapter of the model has the wizard's NIF; one is then added below.
  int a = -1;
  for (int i = 0; i < model.GetAdapterCount(); ++i) {
    if (platform::EqualsIgnoringCase(model.GetAdapterNifName(i), wizardAdapterNif())) {
      a = i;
      break;
    }
  }
  bool netbios = false;
  bool tcpip = false;
  bool ipx = false;
  if (a >= 0) {
    // Any of the three NetBIOS NIFs counts, so an adapter that already has TCPBEUI.NIF gets no
    // NETBEUI.NIF as well.
    netbios = HoldsNetbios(model, a);
    tcpip = model.AdapterHasProtocol(a, "TCPIP.NIF");
    ipx = model.AdapterHasProtocol(a, "ODI2NDI.NIF");
    // The bindings below go into group 0, so the adapter must have at least one group.
    if (model.GetGroupCount(a) == 0) model.AddGroup(a, NextLogicalNumber(model));
  } else {
    // Taken before the new adapter joins the model: with groups 0 and 1 in use, its group gets 2.
    std::int32_t number = NextLogicalNumber(model);
    a = model.AddAdapter();
    model.SetAdapterNif(a, config->GetQdNet1Nif());
    model.AddGroup(a, number);
  }
  if (netbiosWanted && !netbios) Bind(model, a, 0, "NETBEUI.NIF");
  if (tcpipWanted && !tcpip) Bind(model, a, 0, "TCPIP.NIF");
  if (ipxWanted && !ipx) Bind(model, a, 0, "ODI2NDI.NIF");

  if (Placed(config->murPeerProduct)) {
    // The first group that holds a NetBIOS protocol decides, and the break after the switch ends
    // the search. Its logical number picks the setting one higher: number 2 sets QdNet3. A number
    // above 3 sets none.
    for (int j = 0; j < model.GetGroupCount(a); ++j) {
      if (!GroupHoldsNetbios(model, a, j)) continue;
      switch (model.GetLogicalAdapterNumber(a, j)) {
        case 0: config->SetQdNet1(1); break;
        case 1: config->SetQdNet2(1); break;
        case 2: config->SetQdNet3(1); break;
        case 3: config->SetQdNet4(1); break;
        default: break;
      }
      break;
    }
  } else {
    bool anyProtocol = false;
    // Counted after the bindings above, so LANDD.NIF is added only to an adapter that would
    // otherwise be left without a protocol.
    for (int j = 0; j < model.GetGroupCount(a); ++j) anyProtocol = anyProtocol || model.GetProtocolCount(a, j) > 0;
    if (!anyProtocol) Bind(model, a, 0, "LANDD.NIF");
  }
  ApplySniffedAdapterSettings();
  wait.hide();
}

bool TNetworkAdapterPage::HandleCommand(platform::Event& event) {
  platform::Window* other = Descendant(kOtherAdapter);
  // Disabled while the event is handled. Events 1 and 2 leave it so; the other branches enable it
  // again.
  if (other != nullptr) other->Disable();
  switch (event.id) {
    case 1:
      BindProtocols();
      break;
    case 2:
      if (ConfigObject* config = configObject(); config != nullptr && config->bindingModel != nullptr) {
        config->bindingModel->Reload();
      }
      break;
    case kOtherAdapter:
      ChooseOtherAdapter();
      if (other != nullptr) other->Enable();
      // Handled completely here, so the base class does not see this event.
      return true;
    default:
      // Help leaves the page open, and the choice of another adapter with it.
      if (other != nullptr) other->Enable();
      break;
  }
  return TAnimatedDialog::HandleCommand(event);
}
