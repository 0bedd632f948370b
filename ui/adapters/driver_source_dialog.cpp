/*
 * Takes event 1 as the order to install: builds the install dialog on the typed directory under a
 * wait message, shows it if it found something, and closes this dialog only once an install has
 * ended with 1. Other events go straight to the base class.
 */
#include "ui/adapters/driver_source_dialog.h"

#include "core/texts.h"
#include "core/twaitmsg.h"
#include "platform/message_box.h"
#include "ui/adapters/adapter_driver_install_dialog.h"

namespace {

constexpr int kDialog = 4200;
constexpr int kDirectoryField = 4208;
constexpr unsigned kPleaseWaitText = 552;

}  // namespace

TDriverSourceDialog::TDriverSourceDialog(platform::Window* parent, platform::ListBox& openerList,
                                         AdapterNifCatalogue& catalogue)
    : TDriverDirectoryDialog(kDialog, kDirectoryField, parent, openerList), catalogue_(catalogue) {}

TDriverSourceDialog::~TDriverSourceDialog() = default;

bool TDriverSourceDialog::HandleCommand(platform::Event& event) {
  if (event.id != 1) return TAnimatedDialog::HandleCommand(event);
  TPleaseWaitMessage wait(kPleaseWaitText);
  wait.show();
  TAdapterDriverInstallDialog install(this, TypedDirectory(), openerList_, catalogue_);
  if (!install.Found()) {
    wait.hide();
    platform::ShowMessageBox(this, LoadResString(install.Message()), Title(), platform::MessageBoxStyle::kWarning,
                             platform::MessageBoxButtons::kOk);
    return true;
  }
  CenterDialog(install);
  // Taken down before the modal dialog opens, or it would stay up while the user chooses.
  wait.hide();
  // Another directory may be tried until a driver is installed.
  if (install.ShowModally() != 1) return true;
  // Only now does the base class see event 1.
  return TAnimatedDialog::HandleCommand(event);
}
