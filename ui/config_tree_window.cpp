#include "ui/config_tree_window.h"

TConfigTreeWindow::TConfigTreeWindow(platform::Window* parent) : TDialogBase(8200, parent, nullptr) {}

// Until the pages are built, the window shows its template alone.
void TConfigTreeWindow::BuildPages() {}
