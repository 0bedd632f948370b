#pragma once

#include <memory>

#include "network/string_list.h"
#include "platform/buttons.h"
#include "platform/list_controls.h"
#include "ui/config_page.h"
#include "ui/drive_combo.h"
#include "ui/member_event_handler.h"

class PppProduct;
class TConfigTreeWindow;

// Remote access: the serial port and the modem of a modem connection, the product's
// drive and the frame type of the remote LAN.
class TRemoteAccessPage : public TConfigPage {
 public:
  explicit TRemoteAccessPage(TConfigTreeWindow& window);
  ~TRemoteAccessPage() override;

  // The port and modem are stored before the frame type is checked.
  int Validate() override;
  void ShowError() override;
  void Refresh() override;
  // A connection without a modem is reminded of on every leave.
  void Leave() override;

  // With a modem the port and modem lists can be chosen from; without, they are emptied
  // of their choice and read-only.
  void OnConnectionClick(platform::Window* radio);

  int ErrorId() const { return errorId_; }
  const StringList& SerialPorts() const { return serialPorts_; }

 private:
  // The list shows the text for no choice, and has none.
  static void ShowNoChoice(platform::DropDown& list);

  PppProduct& product_;
  platform::DropDown& ports_;
  platform::DropDown& modems_;
  platform::RadioButton& withModem_;
  platform::RadioButton& withoutModem_;
  TDriveCombo drives_;
  platform::DropDown& frameTypes_;
  std::unique_ptr<TMemberEventHandler> connectionClick_;
  StringList serialPorts_;
  int errorId_ = 0;
};
