#pragma once

#include "platform/buttons.h"
#include "ui/config_page.h"
#include "ui/drive_combo.h"

class TConfigTreeWindow;

// The web browser: its drive and whether the installed browser's settings and quick-launch
// entries are taken over and HTML files opened with it.
class TBrowserPage : public TConfigPage {
 public:
  explicit TBrowserPage(TConfigTreeWindow& window);

  int Validate() override;
  void ShowError() override {}
  // A box whose option is on shows it; one whose option is off keeps its state.
  void Refresh() override;

  void ShowFlags();

 private:
  TDriveCombo drives_;
  platform::CheckBox& convertBrowser_;
  platform::CheckBox& convertQuickLaunch_;
  platform::CheckBox& associateHtml_;
};
