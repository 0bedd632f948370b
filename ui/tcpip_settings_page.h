#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/ip_address_validator.h"
#include "platform/buttons.h"
#include "platform/entry_field.h"
#include "ui/config_page.h"
#include "ui/drive_combo.h"
#include "ui/member_event_handler.h"

class TConfigTreeWindow;
class TcpipProduct;

// The TCP/IP settings: the product's drive, whether the existing configuration is kept,
// whether DHCP gives the address (with dynamic DNS), and otherwise the address, mask,
// router, host and domain names and name server, stored as typed.
class TTcpipSettingsPage : public TConfigPage {
 public:
  explicit TTcpipSettingsPage(TConfigTreeWindow& window);
  ~TTcpipSettingsPage() override;

  // A failure keeps its message and the text that titles it (the failing field) in the
  // error record.
  int Validate() override;
  void ShowError() override;
  void Refresh() override;
  // Without DHCP, without the existing configuration and with every field empty, reminds
  // that the server has no TCP/IP address; on every such leave.
  void Leave() override;

  void OnDhcpClick(bool selected);
  void OnMigrateClick(bool selected);

  const IpAddressValidator& ErrorRecord() const { return error_; }

 private:
  struct AddressField {
    platform::EntryField* field;
    platform::Window* label;
  };
  // The six fields read-only and their labels unavailable, or both back.
  void LockAddressFields(bool locked);

  TcpipProduct& product_;
  IpAddressValidator error_;
  TDriveCombo drives_;
  platform::CheckBox& migrate_;
  platform::CheckBox& dhcp_;
  platform::CheckBox& ddns_;
  std::array<AddressField, 6> fields_;
  std::unique_ptr<TCheckStateHandler> dhcpClick_;
  std::unique_ptr<TCheckStateHandler> migrateClick_;
};
