#pragma once

#include "ui/flag_options_dialog.h"

class TcpipProduct;

// The optional parts of TCP/IP: the DHCP and dynamic DNS server, NFS and VPN.
class TTcpipOptionsDialog : public TFlagOptionsDialog {
 public:
  static constexpr int kTemplate = 17000;
  TTcpipOptionsDialog(platform::Window* parent, platform::Window* owner, TcpipProduct* tcpip);
};
