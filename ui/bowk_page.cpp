/*
 * Builds dialog 12200 and ties control 12202 to the configuration's backup product.
 */
#include "ui/bowk_page.h"

#include "core/config_object.h"
#include "products/bowk_product.h"
#include "ui/config_tree_window.h"

TBowkPage::TBowkPage(TConfigTreeWindow& window)
    : TConfigPage(12200, &window, &window), drives_(12202, *this, configObject()->bowkProduct) {}
