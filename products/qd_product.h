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

  QdProduct(ComputerObj* computer, ConfigObject* config);
  ~QdProduct() override;

  ComputerObj* computer;
  ConfigObject* config;
  // Remote IPL of DOS and of MUR workstations; their bytes join the requirement when on.
  std::unique_ptr<ProductOption> dosRemoteIplOption;
  std::unique_ptr<ProductOption> murRemoteIplOption;
  std::string serverName;
  std::string domainName;
  std::string adminUserId;
  // Entered by the user; no password is built in.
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
