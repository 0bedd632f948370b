#pragma once

#include "platform/event.h"
#include "platform/entry_field.h"
#include "platform/list_controls.h"
#include "platform/window.h"
#include "ui/animated_dialog.h"

class PppProduct;

// The serial port, the modem and the LAN frame type of remote access. What is chosen is
// kept whether the page is left with Next or with Back.
class TRemoteAccessSettingsPage : public TAnimatedDialog {
 public:
  static constexpr int kPorts = 2504;
  static constexpr int kModems = 2508;
  static constexpr int kFurtherText = 2527;
  static constexpr int kFrameTypes = 2528;

  TRemoteAccessSettingsPage(platform::Window* owner, PppProduct& product);

  // The page's choices into the product.
  void Store();

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  PppProduct& product_;
  platform::DropDown& ports_;
  platform::DropDown& modems_;
  platform::DropDown& frameTypes_;
  platform::EntryField& furtherText_;
};
