#include "ui/product_selection_dialog.h"

TProductSelectionDialog::TProductSelectionDialog(platform::Window* parent) : TDialogBase(8100, parent, nullptr) {}
