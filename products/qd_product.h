#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "products/notifying_product.h"

class ComputerObj;
class ConfigObject;
class ProductOption;

// The server product: the server's role in its domain, its name, the LAN adapters it serves
// on, the services started with it, remote IPL for client workstations and a UPS on a
// serial port. Most of its option flags live in the configuration object.
class QdProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32220;
  static constexpr unsigned kTextTag = 32221;
  static constexpr unsigned kTextTitle = 32222;
  static constexpr unsigned kTextCdLevel = 32223;
  static constexpr unsigned kTextLevelIds = 32224;
  static constexpr unsigned kTextDirectories = 32227;
  static constexpr std::uint64_t kRequiredBytes = 16000000;
  static constexpr unsigned kTextDosRemoteIpl = 32225;
  static constexpr unsigned kTextMurRemoteIpl = 32226;
  static constexpr std::uint64_t kDosRemoteIplBytes = 10000000;
  static constexpr std::uint64_t kMurRemoteIplBytes = 24000000;
  static constexpr unsigned kTextDefaultServerName = 96;
  static constexpr unsigned kTextDefaultDomainName = 97;
  static constexpr unsigned kTextDefaultAdminUserId = 516;
  static constexpr unsigned kTextDefaultAdminPassword = 517;
  // Peer services beside an installed server, with its two reasons.
  static constexpr unsigned kMsgPeerBesideServer = 32175;
  static constexpr unsigned kTextPeerReason1 = 847;
  static constexpr unsigned kTextPeerReason2 = 848;
  // Too little room for the remote IPL directories.
  static constexpr unsigned kMsgRemoteIplNoRoom = 32178;
  static constexpr unsigned kMsgRemoteIplDirectoryNeeds = 32179;
  static constexpr unsigned kMsgRemoteIplDirectoryChoose = 32180;
  static constexpr unsigned kMsgRemoteIplUserDirectoryNeeds = 32181;
  static constexpr std::int64_t kRemoteIplDirectoryBytes = 73400320;      // 70 MB
  static constexpr std::int64_t kRemoteIplUserDirectoryBytes = 41943040;  // 40 MB

  QdProduct(ComputerObj* computer, ConfigObject* config);
  ~QdProduct() override;

  // The settings of a server installed on this machine (see products/server_detection.h).
  void ReadExistingConfiguration() override;
  void MarkUnavailableById(unsigned bits, unsigned messageId, bool interactive) override;
  void WriteSection(std::ostream& out) override;

  // Whether the remote IPL directory and its user directories fit on their drives; with
  // report set, each that does not is told in a message box.
  bool CheckRemoteIplSpace(bool report);

  // The generated names the identity takes while the user gave none: the administrator
  // user ID, the domain, and the server name with three random digits after it.
  static std::string DefaultAdminUserId();
  static std::string DefaultDomainName();
  static std::string DefaultServerName();
  // Message 32175 with its two reasons and this product's display name: peer services
  // cannot go beside an installed server.
  static std::string PeerBesideServerText();

  ComputerObj* computer;
  ConfigObject* config;
  // Remote IPL of DOS and of MUR workstations; their bytes join the requirement when on.
  std::unique_ptr<ProductOption> dosRemoteIplOption;
  std::unique_ptr<ProductOption> murRemoteIplOption;
  std::string serverName;
  std::string domainName;
  std::string adminUserId;
  // The resource library's default until the user enters one. A secret: it goes into the
  // identity file only, never into the trace log, a message or VELMORAD.CFG.
  std::string adminPassword;
  int upsCom1 = 0;
  int upsCom2 = 0;
  int domainController = 0;
  int backupDomainController = 0;
  int riplNet1 = 0;
  int riplNet2 = 0;
  int riplNet3 = 0;
  int riplNet4 = 0;
  int rtvbInitialize = 0;
  char riplUserDrive = 0;
  char riplDrive = 0;
  std::string net1Nif;
  std::string net2Nif;
  std::string net3Nif;
  std::string net4Nif;
  int net1 = 0;
  int net2 = 0;
  int net3 = 0;
  int net4 = 0;
  int serverAutoStart = 0;
  int autoStartMessenger = 0;
  int autoStartAlerter = 0;
  int autoStartNetRun = 0;
  int autoStartReplicator = 0;
  int autoStartNetLogon = 0;
  int autoStartGenAlert = 0;
  int autoStartRemoteBoot = 0;
  int autoStartUps = 0;
};
