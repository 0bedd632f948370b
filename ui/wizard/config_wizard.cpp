/*
 * Runs the configuration wizard as a loop over numbered steps. Run clears the product selection
 * and RunPages shows one modal page at a time; NextStep and PreviousStep ask StepHolds which steps
 * apply, judged by the products' current state. Leaving the first page with Next calls
 * SyncProducts, which turns the answers into product choices and page flags, so those answers
 * shape the rest of the path. Pages and loop share their results through the configuration object,
 * the products and skipAdapterParameters.
 */
#include "ui/wizard/config_wizard.h"

#include <memory>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_info.h"
#include "core/drive_list.h"
#include "core/drive_observer.h"
#include "core/texts.h"
#include "core/twaitmsg.h"
#include "network/binding_model.h"
#include "network/detection_results.h"
#include "network/netbios_tuning.h"
#include "platform/text.h"
#include "products/duq_product.h"
#include "products/hobr_product.h"
#include "products/kelt_product.h"
#include "products/mur_peer_product.h"
#include "products/nw_product.h"
#include "products/ppp_product.h"
#include "products/product_list.h"
#include "products/tcpip_product.h"
#include "products/base_system_product.h"
#include "products/yarb_product.h"
#include "ui/adapters/choose_adapter_dialog.h"
#include "ui/adapters/adapter_parameters_page.h"
#include "ui/adapters/network_adapter_page.h"
#include "ui/background_window.h"
#include "ui/config_tree_window.h"
#include "ui/dialog_base.h"
#include "ui/wizard/computer_name_page.h"
#include "ui/wizard/domain_name_page.h"
#include "ui/wizard/information_page.h"
#include "ui/wizard/netware_settings_page.h"
#include "ui/wizard/parameter_choice_page.h"
#include "ui/wizard/peer_product_page.h"
#include "ui/wizard/remote_access_settings_page.h"
#include "ui/wizard/selected_products_page.h"
#include "ui/wizard/tcpip_address_page.h"
#include "ui/wizard/tcpip_method_page.h"
#include "ui/wizard/tcpip_product_page.h"
#include "ui/wizard/user_id_page.h"
#include "ui/wizard/wizard_choice_page.h"
#include "ui/wizard/wizard_product_pages.h"

namespace {

constexpr unsigned kWaitText = 552;
const char kNoAdapterNif[] = "NONETADP.NIF";

// Results 0 and 2 both mean going back; any other result moves the wizard on.
bool IsBackStep(int result) { return result == 2 || result == 0; }

// Two different conditions for a step: whether the product is chosen, and whether its own page is
// marked. A missing product fails both, so its steps drop out.
bool Placed(const ProductBase* product) { return product != nullptr && product->IsPlaced(); }
bool PageShown(const ProductBase* product) { return product != nullptr && product->GetWizardPage() != 0; }

// The product takes its default selection, or is deselected, without asking.
void Choose(ProductBase* product, bool byDefault) {
  if (product == nullptr) return;
  if (byDefault) {
    product->ApplyDefaultSelection(false);
  } else {
    product->Select(false, false);
  }
}

void ShowPageOf(ProductBase* product, bool shown) {
  if (product != nullptr) product->SetWizardPage(shown ? 1 : 0);
}

template <class Page, class... Arguments>
int ShowModal(Arguments&&... arguments) {
  Page page(std::forward<Arguments>(arguments)...);
  CenterDialog(page);
  return page.ShowModally();
}

}  // namespace

int& skipAdapterParameters() {
  // One value for the whole program, so it outlasts a wizard; the ConfigWizard constructor clears
  // it for a new run.
  static int skip = 0;
  return skip;
}

int WizardBase::Run() {
  ResetSelection();
  RunPages();
  // Each page shown overwrites wentBack, so only the last page counts: going back in the middle
  // and then finishing still gives 0.
  return wentBack != 0 ? 1 : 0;
}

ConfigWizard::ConfigWizard(platform::Window* owner) : WizardBase(owner) {
  skipAdapterParameters() = 0;
  wizardAdapterNif().clear();
  wizardAdapterTaken() = 0;
}

void ConfigWizard::ResetSelection() {
  ConfigObject* config = configObject();
  if (config == nullptr) return;
  DeferredDriveNotifications bracket;
  // Clearing comes before the selections below, as it would undo them for any product in this
  // list.
  for (ProductBase* product : GetAllNotifyingProducts()) {
    product->Select(false, false);
    product->SetWizardPage(0);
  }
  if (config->baseSystemProduct != nullptr) {
    // Lives to the end of this block, so it covers the base system's drive and selection but not
    // the two default choices after it.
    SpaceChecksIgnored anyRoom;
    ComputerObj* computer = config->computer;
    char boot = computer != nullptr ? computer->GetBootDrive() : 0;
    config->baseSystemProduct->SetDrive(GetDriveWithSpace(boot, 0));
    config->baseSystemProduct->Select(computer != nullptr && computer->IsInstallPass(), false);
  }
  Choose(config->keltProduct, true);
  Choose(config->yarbProduct, true);
}

void ConfigWizard::SyncProducts() {
  ConfigObject* config = configObject();
  if (config == nullptr) return;
  // Not deferred: file synchronisation is offered only once a network product is placed.
  MurPeerProduct* peer = config->murPeerProduct;
  // With choiceMode set, the three answers decide. Only choiceA gives TCP/IP alone, without its
  // product page; choiceB adds the peer and NetWare products, choiceC the peer, remote access and
  // duq products. With choiceMode 0 the products take their default selection instead.
  if (choiceMode != 0) {
    const bool peerWanted = choiceB != 0 || choiceC != 0;
    Choose(peer, peerWanted);
    ShowPageOf(peer, peerWanted);
    Choose(config->nwProduct, choiceB != 0);
    ShowPageOf(config->nwProduct, choiceB != 0);
    if (TcpipProduct* tcpip = config->tcpipProduct) {
      // A flag of 1 makes StepHolds pass over the TCP/IP method and address pages. With only
      // choiceC set, the TCP/IP product page is still marked, but those two pages do not follow
      // it.
      tcpip->wizardFlag = choiceB != 0 ? 0 : 1;
      ShowPageOf(tcpip, choiceA == 0 && (choiceB != 0 || choiceC != 0));
      Choose(tcpip, choiceA != 0 || choiceB != 0 || choiceC != 0);
    }
    Choose(config->pppProduct, choiceC != 0);
    ShowPageOf(config->pppProduct, choiceC != 0);
    Choose(config->duqProduct, choiceC != 0);
    // This product is chosen along with remote access, but without a page of its own.
    ShowPageOf(config->duqProduct, false);
    Choose(config->hobrProduct, false);
    ShowPageOf(config->hobrProduct, false);
    return;
  }
  Choose(peer, true);
  if (peer != nullptr) peer->peerService = 1;
  ShowPageOf(peer, true);
  ShowPageOf(config->nwProduct, true);
  if (TcpipProduct* tcpip = config->tcpipProduct) {
    tcpip->wizardFlag = 0;
    Choose(tcpip, true);
    ShowPageOf(tcpip, true);
  }
  for (ProductBase* product : {static_cast<ProductBase*>(config->pppProduct),
                               static_cast<ProductBase*>(config->duqProduct),
                               static_cast<ProductBase*>(config->hobrProduct)}) {
    Choose(product, true);
    ShowPageOf(product, true);
  }
}

bool ConfigWizard::StepHolds(int step, bool forward) const {
  ConfigObject* config = configObject();
  // Without a configuration object only the steps that need no product remain, so the sequence can
  // still reach its end.
  if (config == nullptr) return step == kChoice || step == kNetworkAdapter || step == kSelectedProducts;
  const bool peerPlaced = Placed(config->murPeerProduct);
  const TcpipProduct* tcpip = config->tcpipProduct;
  const bool tcpipPages = tcpip != nullptr && tcpip->wizardFlag == 0 && tcpip->IsPlaced();
  switch (step) {
    case kChoice:
    case kCheckBeforeAdapter:
    case kNetworkAdapter:
    case kSelectedProducts:
      return true;
    case kPeerProduct:
      return PageShown(config->murPeerProduct);
    case kComputerName:
    case kDomainName:
    case kUserId:
      return peerPlaced;
    case kInformation:
      // Shown only on the way forward; going back passes over it.
      return peerPlaced && forward;
    case kNetWareProduct:
      return PageShown(config->nwProduct);
    case kNetWareSettings:
      return Placed(config->nwProduct);
    case kDuqProduct:
      return PageShown(config->duqProduct);
    case kHobrProduct:
      return PageShown(config->hobrProduct);
    case kTcpipProduct:
      return PageShown(config->tcpipProduct);
    case kTcpipMethod:
    case kTcpipAddress:
      return tcpipPages;
    case kRemoteAccessProduct:
      return PageShown(config->pppProduct);
    case kRemoteAccessSettings:
      return Placed(config->pppProduct);
    case kParameterChoice:
      // The named adapter may be the entry for no adapter, which has no parameters to choose. The
      // name is stripped and compared without regard to case.
      return !platform::EqualsIgnoringCase(platform::Strip(config->GetQdNet1Nif()), kNoAdapterNif) &&
             Placed(config->keltProduct);
    case kAdapterParameters:
      return skipAdapterParameters() == 0 && Placed(config->keltProduct);
    default:
      return false;
  }
}

int ConfigWizard::NextStep(int step) const {
  // Conditions are tested afresh at each move. After choiceA alone, with the peer and remote
  // access products not placed, the search from step 1 passes 2 to 15 and stops at
  // kCheckBeforeAdapter, 16.
  for (int next = step + 1; next < kEnd; ++next) {
    if (StepHolds(next, true)) return next;
  }
  return kEnd;
}

int ConfigWizard::PreviousStep(int step) const {
  // kChoice holds in every case, so a search from any later step ends there at the latest, and 0
  // comes back only when starting from kChoice itself.
  for (int previous = step - 1; previous >= kChoice; --previous) {
    // The check before the adapter page is no page to go back to.
    if (previous == kCheckBeforeAdapter) continue;
    if (StepHolds(previous, false)) return previous;
  }
  return 0;
}

void ConfigWizard::RunPages() {
  int step = kChoice;
  while (step != kEnd && step != 0) {
    if (step == kCheckBeforeAdapter) {
      // This step shows no page of the sequence and leaves wentBack alone. A cancelled adapter
      // choice leads to the page before it.
      step = CheckBeforeAdapterPage() != 0 ? NextStep(step) : PreviousStep(step);
      continue;
    }
    int result = ShowPage(step);
    wentBack = IsBackStep(result) ? 1 : 0;
    if (wentBack != 0) {
      // Backing out of the first page leaves wentBack at 1 for Run to report, and also skips the
      // tuning at the end.
      if (step == kChoice) return;
      step = PreviousStep(step);
      continue;
    }
    if (step == kChoice) {
      choiceAnswered = 1;
      // Runs at every Next from the first page, so returning there and moving on again sets the
      // product choices and page flags anew, even where a later page had changed them.
      SyncProducts();
    }
    step = NextStep(step);
  }
  if (step == 0) return;
  ConfigObject* config = configObject();
  BindingModel* model = config != nullptr ? config->bindingModel : nullptr;
  // Done once the sequence is complete, when the bindings and the peer product are settled;
  // without either protocol or without the peer product there is nothing to tune.
  if (model != nullptr && (model->HasProtocol("NETBEUI.NIF") || model->HasProtocol("TCPBEUI.NIF")) &&
      Placed(config->murPeerProduct)) {
    TuneNetbiosResources(*model);
  }
}

int ConfigWizard::CheckBeforeAdapterPage() {
  TPleaseWaitMessage wait(LoadResString(kWaitText));
  wait.show();
  WaitForInstalledConfiguration();
  int result = 1;
  ConfigObject* config = configObject();
  // An installed and configured transport needs no adapter from the user, so the whole choice is
  // left out.
  if (config != nullptr && !IsTransportInstalledAndConfigured()) {
    std::string nif = config->GetQdNet1Nif();
    // A name whose NIF file does not exist is replaced by a blank, so that the next test treats it
    // like a name never given and asks.
    if (!platform::IsWhiteSpace(nif) && !AdapterNifExists(nif)) config->SetQdNet1Nif(" ");
    if (platform::IsWhiteSpace(config->GetQdNet1Nif())) {
      // The wait message is taken down before the modal dialog opens, so that it does not stay up
      // while the user chooses.
      wait.hide();
      TChooseAdapterDialog dialog(owner);
      CenterDialog(dialog);
      result = IsBackStep(dialog.ShowModally()) ? 0 : 1;
    }
  }
  wait.hide();
  return result;
}

int ConfigWizard::ShowPage(int step) {
  ConfigObject* config = configObject();
  // 1 counts as Next, so without a configuration object the loop runs through to kEnd instead of
  // stopping.
  if (config == nullptr) return 1;
  switch (step) {
    case kChoice:
      return ShowModal<TWizardChoicePage>(owner, *this);
    case kPeerProduct:
      return ShowModal<TPeerProductPage>(owner, config->murPeerProduct);
    case kComputerName:
      return ShowModal<TComputerNamePage>(owner);
    case kDomainName:
      return ShowModal<TDomainNamePage>(owner);
    case kUserId:
      return ShowModal<TUserIdPage>(owner);
    case kInformation:
      return ShowModal<TInformationPage>(owner);
    case kNetWareProduct:
      return ShowModal<TNetWareProductPage>(owner, config->nwProduct);
    case kNetWareSettings:
      // The settings pages take a reference, which is valid because StepHolds admits their steps
      // only for a placed and therefore existing product. The product pages take the pointer.
      return ShowModal<TNetWareSettingsPage>(owner, *config->nwProduct);
    case kDuqProduct:
      return ShowModal<TDuqProductPage>(owner, config->duqProduct);
    case kHobrProduct:
      return ShowModal<THobrProductPage>(owner, config->hobrProduct);
    case kTcpipProduct:
      return ShowModal<TTcpipProductPage>(owner, config->tcpipProduct);
    case kTcpipMethod:
      return ShowModal<TTcpipMethodPage>(owner, *config->tcpipProduct);
    case kTcpipAddress:
      return ShowModal<TTcpipAddressPage>(owner, *config->tcpipProduct);
    case kRemoteAccessProduct:
      return ShowModal<TRemoteAccessProductPage>(owner, config->pppProduct);
    case kRemoteAccessSettings:
      return ShowModal<TRemoteAccessSettingsPage>(owner, *config->pppProduct);
    case kNetworkAdapter:
      return ShowModal<TNetworkAdapterPage>(owner);
    case kParameterChoice:
      return ShowModal<TParameterChoicePage>(owner);
    case kAdapterParameters:
      return ShowModal<TAdapterParametersPage>(owner);
    case kSelectedProducts:
      return ShowModal<TSelectedProductsPage>(owner);
    default:
      return 1;
  }
}

void InstallConfigWizardFactory() {
  SetConfigWizardFactory(
      [](ConfigObject&) { return std::make_shared<ConfigWizard>(static_cast<platform::Window*>(&backgroundWindow())); });
}
