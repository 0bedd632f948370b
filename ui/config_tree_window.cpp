#include "ui/config_tree_window.h"

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "products/kelt_product.h"

namespace {

// The job that loads the installed transport configuration builds the binding model on
// its own thread; the window thread touches the model only after that job has ended.
void WaitForInstalledConfiguration() {
  ConfigObject* config = configObject();
  if (config == nullptr || config->keltProduct == nullptr) return;
  if (IsTransportInstalledAndConfigured() && config->keltProduct->installedConfigLoaded == 0) {
    config->configLoadThread.Wait();
  }
}

}  // namespace

TConfigTreeWindow::TConfigTreeWindow(platform::Window* parent) : TDialogBase(8200, parent, nullptr) {}

// Until the pages are built, the window shows its template alone; the wait for the
// installed configuration comes before the adapter and protocol page all the same.
void TConfigTreeWindow::BuildPages() { WaitForInstalledConfiguration(); }
