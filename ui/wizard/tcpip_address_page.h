#pragma once

#include <array>
#include <string>

#include "core/ip_address_validator.h"
#include "platform/entry_field.h"
#include "platform/window.h"
#include "ui/wizard/wizard_page.h"

class TcpipProduct;

// The server's own TCP/IP address, subnet mask and router, its host and domain names and
// the name server. Left all empty, the page reminds that TCP/IP needs them later.
class TTcpipAddressPage : public TWizardPage {
 public:
  enum Field { kIpAddress, kSubnetMask, kRouter, kHostName, kDomainName, kNameServer, kFieldCount };

  TTcpipAddressPage(platform::Window* owner, TcpipProduct& product);

  int Validate() override;
  void ShowError() override;
  // The reminder, when every field is empty.
  void Remind();

  const IpAddressValidator& ErrorRecord() const { return error_; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  TcpipProduct& product_;
  IpAddressValidator error_;
  std::array<platform::EntryField*, kFieldCount> fields_{};
};
