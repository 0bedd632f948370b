/*
 * A configuration page with a single drive choice; its check always passes, so it never holds up
 * OK.
 */
#pragma once

#include "ui/config_page.h"
#include "ui/drive_combo.h"

class TConfigTreeWindow;

// The drive of the backup product.
class TBowkPage : public TConfigPage {
 public:
  explicit TBowkPage(TConfigTreeWindow& window);

  int Validate() override { return 1; }
  void ShowError() override {}
  void Refresh() override { drives_.Refresh(); }

 private:
  TDriveCombo drives_;
};
