#pragma once

#include "ui/bound_entry_field.h"
#include "ui/bound_radio_pair.h"
#include "ui/config_page.h"
#include "ui/dependent_control.h"
#include "ui/drive_combo.h"

class NwProduct;
class TConfigTreeWindow;

// The NetWare client: its drive, the NetWare version, the preferred server and, for
// version 4, the name context. The bound controls store what the user changes at once.
class TNetWareClientPage : public TConfigPage {
 public:
  explicit TNetWareClientPage(TConfigTreeWindow& window);

  // A server name or context of one or two characters (blanks at the ends aside) is
  // refused; version 3 keeps no context.
  int Validate() override;
  void ShowError() override;
  void Refresh() override;

  int ErrorId() const { return errorId_; }

 private:
  NwProduct& product_;
  TDriveCombo drives_;
  TBoundRadioPair version_;
  TBoundEntryField preferredServer_;
  TDependentEntryField context_;
  TDependentControl contextLabel_;
  int errorId_ = 0;
};
