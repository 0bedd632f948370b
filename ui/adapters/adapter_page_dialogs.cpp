/*
 * Builds each dialog on the stack and runs it through ShowCentred, so the dialog is destroyed
 * before its opener returns. The driver source opener alone passes the modal result on; the other
 * three drop it, and their callers cannot tell OK from Cancel.
 */
#include "ui/adapters/adapter_page_dialogs.h"

#include "ui/adapters/add_protocol_dialog.h"
#include "ui/adapters/driver_source_dialog.h"
#include "ui/adapters/logical_adapter_dialog.h"
#include "ui/adapters/nif_parameters_dialog.h"

namespace {

template <class Dialog>
int ShowCentred(Dialog& dialog) {
  // Centring has to come first, because ShowModally returns only once the dialog has closed.
  CenterDialog(dialog);
  return dialog.ShowModally();
}

}  // namespace

void OpenAddProtocolDialog(platform::Window& treeWindow, platform::ListBox& pageList) {
  TAddProtocolDialog dialog(treeWindow.Parent(), &treeWindow, pageList);
  ShowCentred(dialog);
}

void OpenNifParametersDialog(platform::Window& treeWindow, NifFile& nif) {
  TNifParametersDialog dialog(treeWindow.Parent(), &treeWindow, nif);
  ShowCentred(dialog);
}

void OpenLogicalAdapterDialog(platform::Window& treeWindow, platform::ListBox& pageList) {
  TLogicalAdapterDialog dialog(treeWindow.Parent(), &treeWindow, pageList);
  ShowCentred(dialog);
}

int OpenDriverSourceDialog(TDialogBase& adapterDialog, platform::ListBox& titles, AdapterNifCatalogue& catalogue) {
  TDriverSourceDialog dialog(&adapterDialog, titles, catalogue);
  return ShowCentred(dialog);
}
