#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "products/notifying_product.h"

class BindingModel;
class JobThread;

// The transport product: the protocol stack with its adapter and protocol drivers, set up
// through the binding model. Its flags are written once each by the background jobs of the
// installed transport and read by the window thread.
class KeltProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32255;
  static constexpr unsigned kTextTag = 32256;
  static constexpr unsigned kTextTitle = 32257;
  static constexpr unsigned kTextCdLevel = 32258;
  static constexpr unsigned kTextLevelIds = 32259;
  static constexpr unsigned kTextDirectories = 32254;
  static constexpr std::uint64_t kRequiredBytes = 22000000;

  KeltProduct();

  // Background job: the CD's adapter and protocol NIF files ("X:\HNE\NIFS\MACS\*.NIF" and
  // "X:\HNE\NIFS\PROTOCOL\*.NIF" on cdDrive) over those of the transport on transportDrive
  // ("\ZOVCOM\MACS\", "\ZOVCOM\PROTOCOL\"), each ending without attributes. A file that
  // cannot be copied is passed over. Sets nifFilesCopied.
  void CopyNifFiles(char cdDrive, char transportDrive);

  // Background job: once the NIF copy has ended (when this transport's level expects one),
  // the PROTOCOL.INI text at protocolIniPath is read and the model built from its image.
  // Sets installedConfigLoaded; does nothing for a transport that is not installed. When
  // the image holds no adapter section, the NIF files are taken from cdDrive from now on.
  void LoadInstalledConfiguration(BindingModel& model, JobThread& copyJob, const std::string& protocolIniPath,
                                  char cdDrive);

  // The letter of the drive the transport is installed on (its level record's drive when
  // that is listed), 0 when it is not installed there.
  char GetInstalledDriveLetter() const;

  // The PROTOCOL.INI image holds no adapter section: the transport then no longer counts
  // as installed and configured.
  std::atomic<int> noAdapterSection{0};
  std::atomic<int> nifFilesCopied{0};
  std::atomic<int> installedConfigLoaded{0};
  // While set, NETBEUI.NIF on logical adapters 0 to 3 follows the server's NetBIOS adapter
  // flags.
  std::atomic<int> autoNetbeui{0};
};
