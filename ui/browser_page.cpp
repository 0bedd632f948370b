/*
 * Moves three browser options between check boxes and the configuration object: construction and
 * Refresh show them, Validate stores them and accepts the page in every case.
 */
#include "ui/browser_page.h"

#include "core/config_object.h"
#include "products/netscape_product.h"
#include "ui/config_tree_window.h"
#include "ui/template_control.h"

TBrowserPage::TBrowserPage(TConfigTreeWindow& window)
    : TConfigPage(11800, &window, &window),
      drives_(11802, *this, configObject()->netscapeProduct),
      convertBrowser_(TemplateControl<platform::CheckBox>(*this, 11805)),
      convertQuickLaunch_(TemplateControl<platform::CheckBox>(*this, 11806)),
      associateHtml_(TemplateControl<platform::CheckBox>(*this, 11807)) {
  AttachTextLabel(*this, 11804, 11803, -2);
  ShowFlags();
}

void TBrowserPage::ShowFlags() {
  // Dereferenced without a check: BuildPages makes this page only when a configuration exists.
  const ConfigObject& config = *configObject();
  if (config.IsNetscapeConvertBrowser() != 0) convertBrowser_.SetChecked(true);
  if (config.IsNetscapeConvertQl() != 0) convertQuickLaunch_.SetChecked(true);
  if (config.IsNetscapeAssociateHtml() != 0) associateHtml_.SetChecked(true);
}

int TBrowserPage::Validate() {
  ConfigObject& config = *configObject();
  config.SetNetscapeConvertBrowser(convertBrowser_.IsChecked() ? 1 : 0);
  config.SetNetscapeConvertQl(convertQuickLaunch_.IsChecked() ? 1 : 0);
  config.SetNetscapeAssociateHtml(associateHtml_.IsChecked() ? 1 : 0);
  // Nonzero means valid, so OK goes on to the next page and ShowError has nothing to tell.
  return 1;
}

void TBrowserPage::Refresh() {
  drives_.Refresh();
  ShowFlags();
}
