#include "ui/config_tree_window.h"

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "products/kelt_product.h"

namespace {

// The job that loads the installed transport configuration builds the binding model on
// its own thread; the window thread touches the model only after that job has ended. A
// transport that the job has just found without an adapter section no longer counts as
// configured, but the job still turns the NIF source to the CD: it is waited for too.
void WaitForInstalledConfiguration() {
  ConfigObject* config = configObject();
  if (config == nullptr || config->keltProduct == nullptr) return;
  KeltProduct& kelt = *config->keltProduct;
  bool configuring = IsTransportInstalledAndConfigured() || (kelt.IsInstalled() && kelt.noAdapterSection != 0);
  if (configuring && kelt.installedConfigLoaded == 0) config->configLoadThread.Wait();
}

}  // namespace

TConfigTreeWindow* currentTreeWindow = nullptr;

TConfigTreeWindow::TConfigTreeWindow(platform::Window* parent) : TDialogBase(8200, parent, nullptr) {
  currentTreeWindow = this;
}

TConfigTreeWindow::~TConfigTreeWindow() {
  if (currentTreeWindow == this) currentTreeWindow = nullptr;
}

// Until the pages are built, the window shows its template alone; the wait for the
// installed configuration comes before the adapter and protocol page all the same.
void TConfigTreeWindow::BuildPages() { WaitForInstalledConfiguration(); }
