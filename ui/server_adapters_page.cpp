/*
 * Ties four adapter boxes to four configuration flags. Refresh rescans the NETBIOS bindings,
 * Validate calls it first so that the choice is judged against the current bindings, and an
 * accepted choice is stored through Leave. The error number passes from Validate to ShowError.
 */
#include "ui/server_adapters_page.h"

#include "core/config_object.h"
#include "core/texts.h"
#include "platform/message_box.h"
#include "products/kelt_product.h"

namespace {

constexpr int kNoAdapterChosen = 507;
constexpr unsigned kServerName = 32220;

}  // namespace

TServerAdaptersPage::TServerAdaptersPage(platform::Window& treeWindow)
    : TConfigPage(kDialogId, &treeWindow, &treeWindow), boxes_(*this, kFirstBox) {
  AttachTextLabel(*this, 9310, 9301, -2);
  AttachTextLabel(*this, 9309, 0, -1);
  Refresh();
  const ConfigObject& config = *configObject();
  boxes_.ChooseStored({config.IsQdNet1(), config.IsQdNet2(), config.IsQdNet3(), config.IsQdNet4()});
}

void TServerAdaptersPage::Refresh() {
  ConfigObject* config = configObject();
  // A missing configuration object or product counts as no automatic binding, so the scan then
  // goes by the bound protocols.
  bool everyAdapter = config != nullptr && config->keltProduct != nullptr && config->keltProduct->autoNetbeui != 0;
  boxes_.Scan("NETBIOS", everyAdapter);
}

int TServerAdaptersPage::Validate() {
  Refresh();
  if (!boxes_.AnyChecked()) {
    // Returning here skips the call of Leave, so this refusal stores nothing.
    errorMessage_ = kNoAdapterChosen;
    return 0;
  }
  errorMessage_ = 0;
  Leave();
  return 1;
}

void TServerAdaptersPage::Leave() {
  ConfigObject& config = *configObject();
  config.SetQdNet1(boxes_.IsChecked(0) ? 1 : 0);
  config.SetQdNet2(boxes_.IsChecked(1) ? 1 : 0);
  config.SetQdNet3(boxes_.IsChecked(2) ? 1 : 0);
  config.SetQdNet4(boxes_.IsChecked(3) ? 1 : 0);
}

void TServerAdaptersPage::ShowError() {
  // Zero means that the last validation passed or that none has run.
  if (errorMessage_ == 0) return;
  platform::MessageBox(this)
      .SetTitle(LoadResString(kServerName))
      .Show(LoadResString(static_cast<unsigned>(errorMessage_)), platform::MessageBoxStyle::kWarning);
}
