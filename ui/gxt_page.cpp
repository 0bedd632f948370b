#include "ui/gxt_page.h"

#include "core/config_object.h"
#include "products/gxt_product.h"
#include "platform/buttons.h"
#include "ui/config_tree_window.h"
#include "ui/template_control.h"

TGxtPage::TGxtPage(TConfigTreeWindow& window)
    : TConfigPage(12300, &window, &window), drives_(12302, *this, configObject()->gxtProduct) {
  // The template's box has no setting behind it.
  TemplateControl<platform::CheckBox>(*this, 12308).Hide();
}
