#pragma once

#include "platform/buttons.h"
#include "platform/window.h"
#include "ui/wizard/wizard_page.h"

class TcpipProduct;

// Whether the server takes its address from DHCP, and registers its name by dynamic DNS.
class TTcpipMethodPage : public TWizardPage {
 public:
  static constexpr int kDhcp = 15703;
  static constexpr int kDdns = 15708;

  TTcpipMethodPage(platform::Window* owner, TcpipProduct& product);

  // The boxes' states, checked; stored into the product when they pass.
  int Validate() override;

 private:
  TcpipProduct& product_;
  platform::CheckBox& dhcp_;
  platform::CheckBox& ddns_;
};
