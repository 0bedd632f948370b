#pragma once

#include <optional>
#include <string>

#include "platform/buttons.h"
#include "platform/entry_field.h"
#include "ui/config_page.h"

class TConfigTreeWindow;

// The alerts of the first-failure support: whether its messages are shown, where alerts
// go, and the workstation ID, which follows the server name until the user types one of
// his own.
class TAlertPage : public TConfigPage {
 public:
  explicit TAlertPage(TConfigTreeWindow& window);

  // The ID is one to eight digits; the display and routing choices are stored either way.
  int Validate() override;
  void ShowError() override;
  void Refresh() override;
  void Leave() override;

  // While the ID is derived: the server name's first 8 characters, each that is not a
  // decimal digit shown as "0".
  void DeriveWorkstationId(const std::string& serverName);
  bool IsIdDerived() const { return idDerived_; }

 private:
  platform::CheckBox& displayMessages_;
  platform::RadioButton& toQuimble_;
  platform::RadioButton& toLanManager_;
  platform::EntryField& workstationId_;
  std::string idText_;
  bool idDerived_ = false;
  std::optional<std::string> shownText_;
  bool idEmpty_ = false;
  bool idNotDigits_ = false;
};

// The workstation ID a server name gives: its first 8 characters, each that is no digit
// turned into "0".
std::string WorkstationIdOf(const std::string& serverName);
