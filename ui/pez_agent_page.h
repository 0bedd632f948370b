#pragma once

#include "platform/entry_field.h"
#include "ui/config_page.h"
#include "ui/drive_combo.h"

class PezProduct;
class TConfigTreeWindow;

// The management agent: its drive, its gateway and local ports and an options text.
class TPezAgentPage : public TConfigPage {
 public:
  explicit TPezAgentPage(TConfigTreeWindow& window);

  // A port is a number from 0 to 65535, stored without leading zeros; a good port and the
  // options are stored even when the other port fails.
  int Validate() override;
  // One refusal for each bad port.
  void ShowError() override;
  void Refresh() override;

  bool IsGatewayPortBad() const { return badGatewayPort_; }
  bool IsLocalPortBad() const { return badLocalPort_; }

 private:
  PezProduct& product_;
  TDriveCombo drives_;
  platform::EntryField& gatewayPort_;
  platform::EntryField& localPort_;
  platform::EntryField& options_;
  bool badGatewayPort_ = false;
  bool badLocalPort_ = false;
};
