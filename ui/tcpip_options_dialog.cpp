/*
 * Passes three fields of the TCP/IP product to the flag dialog with their box numbers; the product
 * must not be null.
 */
#include "ui/tcpip_options_dialog.h"

#include "products/tcpip_product.h"

TTcpipOptionsDialog::TTcpipOptionsDialog(platform::Window* parent, platform::Window* owner, TcpipProduct* tcpip)
    : TFlagOptionsDialog(kTemplate, parent, owner,
                         {FlagField(17008, tcpip->dhcpDdnsServer), FlagField(17003, tcpip->nfs),
                          FlagField(17004, tcpip->vpn)}) {}
