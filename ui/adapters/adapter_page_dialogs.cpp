#include "ui/adapters/adapter_page_dialogs.h"

void OpenAddProtocolDialog(platform::Window&, platform::ListBox&) {}

void OpenNifParametersDialog(platform::Window&, NifFile&) {}

void OpenLogicalAdapterDialog(platform::Window&, platform::ListBox&) {}

int OpenDriverSourceDialog(TDialogBase&, platform::ListBox&, AdapterNifCatalogue&) { return 0; }
