#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "products/notifying_product.h"

class ComputerObj;

// The TCP/IP product: the stack with its addressing (a static address or DHCP, dynamic DNS)
// and three optional parts: a DHCP/DDNS server, NFS and VPN.
class TcpipProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32270;
  static constexpr unsigned kTextTag = 32271;
  static constexpr unsigned kTextTitle = 32272;
  static constexpr unsigned kTextCdLevel = 32273;
  static constexpr unsigned kTextLevelIds = 32274;
  static constexpr unsigned kTextDirectories = 32275;
  static constexpr std::uint64_t kRequiredBytes = 35000000;

  explicit TcpipProduct(ComputerObj* computer);

  // The host name, the addressing of SETUP.CMD and the DNS settings of the resolv file of an
  // existing installation; run once, whether or not TCP/IP is installed.
  void ReadExistingConfiguration() override;
  void WriteSection(std::ostream& out) override;

  int migrate = 0;
  int dhcpDdnsServer = 0;
  int nfs = 0;
  int vpn = 0;
  int dhcp = 0;
  int ddns = 0;
  std::string ipAddress;
  std::string subnetMask;
  std::string router;
  std::string hostName;
  std::string domainName;
  std::string nameServer;
  // Used only by the configuration wizard's page sequence.
  int wizardFlag = 0;
  ComputerObj* computer;

 private:
  // SETUP.CMD of the stack's BIN directory on the PATH.
  void ReadSetupCommands();
  // The first resolv file of the ETC directory.
  void ReadResolver();
};
