#include "ui/start_dialogs.h"

TStartDialog::TStartDialog(platform::Window* owner) : TDialogBase(1200, nullptr, owner) {}

TUserInformationDialog::TUserInformationDialog(platform::Window* owner) : TDialogBase(17280, nullptr, owner) {}

// Until the server product's identity defaults are built, nothing is filled in.
void SetDefaultServerIdentity() {}
