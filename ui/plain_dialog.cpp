/*
 * Passes the dialog id and both windows on to the common dialog base.
 */
#include "ui/plain_dialog.h"

TPlainDialog::TPlainDialog(int dialogId, platform::Window* parent, platform::Window* owner)
    : TDialogBase(dialogId, parent, owner) {}
