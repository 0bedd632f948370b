#pragma once

#include <memory>
#include <string>

#include "platform/buttons.h"
#include "platform/entry_field.h"
#include "platform/window.h"
#include "ui/config_page.h"

class TAlertPage;
class TConfigTreeWindow;
class TDriveCombo;
class TMemberEventHandler;
class TUpperCaseKeyHandler;

// The server's role, name, domain and drive. The administrator page is in the tree exactly
// while the domain controller is chosen, and the alerts page hears of every new server name.
class TServerIdentityPage : public TConfigPage {
 public:
  explicit TServerIdentityPage(TConfigTreeWindow& window);
  ~TServerIdentityPage() override;

  // The alerts page, whose workstation ID follows the server name; none without one.
  void SetAlertPage(TAlertPage* page) { alertPage_ = page; }

  int Validate() override;
  void ShowError() override;
  void Leave() override;

  // A role radio was clicked.
  void RoleChanged(platform::Window* radio);

 private:
  class RoleHandler;
  // What the server's role allows of the remote administration box.
  void ApplyRole(int radioId);
  bool IsDomainControllerChosen() const { return domainController_.IsChecked(); }

  TConfigTreeWindow* window_;
  TAlertPage* alertPage_ = nullptr;
  std::unique_ptr<TDriveCombo> drive_;
  platform::RadioButton& domainController_;
  platform::RadioButton& additionalServer_;
  platform::RadioButton& backupController_;
  platform::CheckBox& initializeRtvb_;
  platform::EntryField& serverName_;
  platform::EntryField& domainName_;
  std::unique_ptr<TUpperCaseKeyHandler> upperCase_;
  std::unique_ptr<TMemberEventHandler> roleConnector_;
  std::unique_ptr<RoleHandler> roleHandler_;
  int message_ = 0;
};

// The characters that no server or domain name may hold.
inline constexpr const char* kInvalidServerNameChars = "\"/\\[];:|<>+=,?* ";
