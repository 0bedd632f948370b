#pragma once

#include "ui/config_page.h"
#include "ui/drive_combo.h"

class TConfigTreeWindow;

// The LDAP client's drive, which must carry one of the server file systems.
class TLdapPage : public TConfigPage {
 public:
  explicit TLdapPage(TConfigTreeWindow& window);

  // Valid on a QAPL or WEX drive, and where the drive's file system cannot be told.
  int Validate() override;
  void ShowError() override;
  void Refresh() override;

 private:
  TDriveCombo drives_;
};
