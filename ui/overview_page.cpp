/*
 * Sets up the overview page's labels once, in the constructor; the page keeps no state of its own.
 */
#include "ui/overview_page.h"

#include "ui/config_tree_window.h"

TOverviewPage::TOverviewPage(TConfigTreeWindow& window) : TConfigPage(15000, &window, &window) {
  AttachTextLabel(*this, 15001, 8311, -2);
  AttachTextLabel(*this, 15002, 0, -1);
  AttachTextLabel(*this, 15004, 401, 0);
  AttachTextLabel(*this, 15005, 402, 0);
  AttachTextLabel(*this, 15006, 400, 0);
}
