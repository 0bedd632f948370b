/*
 * Prepares the configuration object for a run: default settings, then the installed products and
 * saved user details, then the prerequisite checks, and last the network setup read from
 * PROTOCOL.INI. Once a call has succeeded, later calls stop after the settings are re-read, so the
 * reservations and background jobs are not repeated; a failed call leaves the object unmarked and
 * the next one starts over. When an installed transport's file reads completely, background jobs
 * go on working with the product and the binding model after Initialize returns. Otherwise the CD
 * becomes the source drive.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_letter.h"
#include "core/drive_info.h"
#include "core/drive_list.h"
#include "core/ini_text_file.h"
#include "core/path_list.h"
#include "core/swap_file_space.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "core/transport_source.h"
#include "network/binding_model.h"
#include "network/protocol_ini_image.h"
#include "network/protocol_ini_reader.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "products/base_system_product.h"
#include "products/bowk_product.h"
#include "products/gxt_product.h"
#include "products/hobr_blocking_product.h"
#include "products/hobr_product.h"
#include "products/kelt_product.h"
#include "products/mur_peer_product.h"
#include "products/pez_product.h"
#include "products/prereq_blocking_product.h"
#include "products/product_base.h"
#include "products/product_list.h"
#include "products/qd_product.h"
#include "ui/background_window.h"

namespace {

// These three are results of CheckPrerequisites as well as text numbers. 32302 only marks its
// case: Initialize builds that message from the two texts below instead of loading it.
constexpr int kMsgBlockingProductInstalled = 29897;
constexpr int kMsgBaseSystemTooOld = 29900;
constexpr int kMsgBootDriveTooFull = 32302;
constexpr unsigned kTextBootDriveTooFull = 32327;  // "%Drive"
constexpr unsigned kTextBootDriveTooFullAdvice = 32328;
constexpr unsigned kMsgPeerWithServer = 32175;
constexpr unsigned kMsgAgentStartedElsewhere = 32176;
constexpr unsigned kMsgMonitorBlocked = 32326;

// Room the installation itself needs on the boot drive, kept for the whole run.
constexpr std::uint64_t kBootDriveReserve = 16000000;

// A file that exists and is no directory can be opened for reading.
bool CanOpenFile(const std::string& path) {
  platform::FileInfo info;
  return platform::QueryPathInfo(path, info) == platform::kNoError && !info.isDirectory;
}

// The previous configuration file: the boot drive's install copy, else the first that
// exists of the drives' tables (response mode: remote response) copies.
std::optional<std::vector<std::string>> ReadPreviousConfiguration(ComputerObj* computer) {
  const std::string installCopy =
      OnDrive(computer != nullptr ? computer->GetBootDrive() : '\0', "\\MUR\\INSTALL\\VELMORAD.CFG");
  if (!installCopy.empty()) {
    if (auto lines = platform::ReadLines(installCopy)) return lines;
  }
  bool responseMode = computer != nullptr && computer->IsResponseFileMode();
  const std::string path = responseMode ? "\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG" : "\\ZOVINST\\TABLES\\VELMORAD.CFG";
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    if (auto lines = platform::ReadLines(OnDrive(letter, path))) return lines;
  }
  return std::nullopt;
}

// A level file is "keppanis." with an extension of three characters.
bool IsLevelFileName(const std::string& fullName) {
  // Cutting after the last backslash or colon also handles "C:keppanis.ldp". The 12 is the nine
  // characters of "KEPPANIS." plus three, so "keppanis.ldp" passes while "keppanis.c", with 10,
  // does not.
  std::size_t slash = fullName.find_last_of("\\:");
  std::string name = platform::ToUpper(slash == std::string::npos ? fullName : fullName.substr(slash + 1));
  return name.size() == 12 && name.compare(0, 9, "KEPPANIS.") == 0;
}

// A transport below the CD's level stands on no drive when its drive lacks the room the
// update needs, but its configuration and NIF files are read on the drive it is installed
// on all the same: it gets that drive (nothing is reserved for it there).
void PlaceInstalledTransport(ConfigObject& config) {
  KeltProduct& kelt = *config.keltProduct;
  if (!kelt.IsInstalled() || config.GetKeltDrive() != '\0') return;
  char installedOn = kelt.GetInstalledDriveLetter();
  if (installedOn == '\0') return;
  // Lives until the function returns, so the space tests are off while SetKeltDrive runs and the
  // former setting comes back afterwards.
  SpaceChecksIgnored anyRoom;
  config.SetKeltDrive(installedOn);
}

}  // namespace

int ConfigObject::Initialize() {
  traceLog().WriteLine("Entering ConfigObject::Initialize()");
  if (dasdIni != nullptr) dasdIni->Load();
  SetDefaultSettings();
  // Detection and the saved user details are wanted only until a call has succeeded; the products'
  // own settings are read again on each call.
  LoadExistingConfiguration(!IsInitialised());
  if (IsInitialised()) {
    // The checks, the reservations and the transport's jobs are made once a run.
    traceLog().WriteLine("Leaving ConfigObject::Initialize()");
    return 0;
  }

  int failed = CheckPrerequisites();
  ResumeConstructionDeferral();
  if (failed != 0) {
    std::string text;
    if (failed == kMsgBootDriveTooFull) {
      DriveList* drives = allDrives();
      DriveInfo* first = drives != nullptr ? drives->GetAt(1) : nullptr;
      std::string letter = first != nullptr ? std::string(1, first->GetLetter()) : std::string();
      text = LoadAndSubstitute(kTextBootDriveTooFull, {{"%Drive", letter}}) + LoadResString(kTextBootDriveTooFullAdvice);
    } else {
      text = LoadResString(static_cast<unsigned>(failed));
    }
    int answer = platform::ShowMessageBox(&backgroundWindow(), text, "", platform::MessageBoxStyle::kError,
                                          platform::MessageBoxButtons::kOkCancel);
    // Cancel gives 1 and the other answer 5; either way the object stays uninitialised.
    return answer == platform::kAnswerCancel ? 1 : 5;
  }

  AdoptSwapFileSpace(std::make_unique<SwapFileSpace>(computer));

  const char cdDrive = computer != nullptr ? computer->GetCDDrive() : '\0';
  // Has to come before GetKeltDrive is read below, or an installed transport without a drive would
  // leave the letter at '\0' and its PROTOCOL.INI unread.
  PlaceInstalledTransport(*this);

  if (IsTransportInstalledAndConfigured()) {
    const char transportDrive = AsDriveLetter(GetKeltDrive());
    // Starts as a failure so that a missing drive letter takes the same fallback as an unreadable
    // file. The model is then given the status directly, because ReadProtocolIni does not run.
    int status = kProtocolIniCannotOpen;
    if (transportDrive != '\0') {
      sourceDrive() = transportDrive;
      protocolIniPath() = OnDrive(transportDrive, "\\ZOVCOM\\PROTOCOL.INI");
      protocolIniReadFrom = protocolIniPath();
      status = ReadProtocolIni(protocolIniPath(), *protocolIni, *bindingModel);
    } else {
      bindingModel->SetProtocolIniStatus(status);
    }
    if (status != kProtocolIniReadComplete) {
      protocolIniPath().clear();
      keltProduct->noAdapterSection = 1;
      sourceDrive() = cdDrive;
    } else {
      KeltProduct* kelt = keltProduct;
      // The copy starts before the load job, which is given a pointer to its thread. When no copy
      // is needed the thread is never started here, yet the pointer is passed all the same.
      if (kelt->IsInstalledLevelBelowCd()) {
        nifCopyThread.Start([kelt, cdDrive, transportDrive] { kelt->CopyNifFiles(cdDrive, transportDrive); });
      }
      BindingModel* model = bindingModel;
      JobThread* copyJob = &nifCopyThread;
      // The path is captured as a copy, so a later change to protocolIniPath() does not reach the
      // job. The product, the model and the copy thread are captured as pointers and have to
      // outlive it.
      configLoadThread.Start([kelt, model, copyJob, path = protocolIniPath(), cdDrive] {
        kelt->LoadInstalledConfiguration(*model, *copyJob, path, cdDrive);
      });
    }
  } else {
    // A redirected install can still supply a prepared PROTOCOL.INI. It fills the model but is
    // recorded only in protocolIniReadFrom; protocolIniPath is cleared below, as for a machine
    // without a transport.
    if (computer != nullptr && computer->IsRedirectedInstall()) {
      const std::string prepared = OnDrive(computer->GetKZConfigDrive(), "\\PROTOCOL.INI");
      if (!prepared.empty()) {
        protocolIniReadFrom = prepared;
        ReadProtocolIni(prepared, *protocolIni, *bindingModel);
      } else {
        bindingModel->SetProtocolIniStatus(kProtocolIniCannotOpen);
      }
      BuildBindingModel(*bindingModel);
      keltProduct->noAdapterSection = 1;
    }
    protocolIniPath().clear();
    sourceDrive() = cdDrive;
  }

  MarkInitialised();
  traceLog().WriteLine("Leaving ConfigObject::Initialize()");
  return 0;
}

void ConfigObject::LoadExistingConfiguration(bool firstTime) {
  if (firstTime) {
    DetectInstalledProducts();
    if (auto lines = ReadPreviousConfiguration(computer)) {
      for (const std::string& line : *lines) {
        // Only the first '=' separates, so "Company=A=B" gives the value "A=B". Lines without one
        // are skipped, and the keys must match in exact case.
        std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        if (key == "FirstName") {
          SetFirstName(value);
        } else if (key == "LastName") {
          SetLastName(value);
        } else if (key == "Department") {
          SetDepartment(value);
        } else if (key == "Company") {
          SetCompany(value);
        }
      }
    }
  }
  for (ProductBase* product : productRegistry()) product->ReadExistingConfiguration();
}

void ConfigObject::DetectInstalledProducts() {
  PathList search(computer, "PATH");
  PathList dataPath(computer, "DPATH");
  search.AddAll(dataPath);
  std::string backupDirectory;
  bowkProduct->GetInstalledDirectory(backupDirectory);
  if (!backupDirectory.empty()) search.Add(backupDirectory);

  std::string printDirectory = search.FindElementContaining("\\GXT2");
  if (!printDirectory.empty()) gxtProduct->MarkInstalledAt(printDirectory);

  std::string agent = search.FindFirstFile("PEZD.EXE");
  if (!agent.empty()) {
    // The path is upper-cased so that the pattern can match: "c:\bin\mur\mrt\pezd.exe" becomes
    // "C:\install\gorpez.icf", from which the level is read.
    pezProduct->ReadInstalledLevel(
        platform::ReplaceAll(platform::ToUpper(agent), "BIN\\MUR\\MRT\\PEZD.EXE", "install\\gorpez.icf"));
  } else if (platform::DesktopObjectExists("<GORAGENT_1_STARTID>")) {
    pezProduct->MarkUnavailableById(kReasonLevelConflict, kMsgAgentStartedElsewhere, false);
  }

  std::unique_ptr<DriveList> drives = FindDrivesWithSpace(0);
  // Positions start at 1. Only the first drive holding the file adds its folder, and it must do so
  // before the level search below begins.
  for (int position = 1; drives != nullptr && position <= drives->GetCount(); ++position) {
    const std::string folder = OnDrive(drives->GetAt(position)->GetLetter(), "\\ldapvex");
    if (!folder.empty() && CanOpenFile(folder + "\\keppanis.ldp")) {
      search.Add(folder);
      break;
    }
  }

  for (std::string file = search.FindFirstFile("keppanis.*"); !file.empty(); file = search.FindNextFile()) {
    if (!IsLevelFileName(file)) continue;
    // IsLevelFileName has established at least 12 characters, so the subtraction cannot wrap.
    // "keppanis.ldp" gives "LDP".
    std::string id = platform::ToUpper(file.substr(file.size() - 3));
    // Read once, from where the search found it, for every product that takes the file.
    std::optional<std::optional<std::string>> record;
    for (ProductBase* product : productRegistry()) {
      if (product->MatchesLevelId(id) == 0) continue;
      // The outer optional tells whether a read was tried, the inner one whether it gave a record,
      // so a failed read is not repeated for the next matching product.
      if (!record) {
        const platform::FoundEntry* match = search.CurrentMatch();
        record = match != nullptr ? platform::ReadLevelRecord(*match) : platform::ReadLevelRecord(file);
      }
      if (*record) product->ApplyInstalledLevel(**record);
    }
  }
}

int ConfigObject::CheckPrerequisites() {
  if (computer == nullptr || !computer->IsPrereqCheckEnabled()) return 0;
  if (prereqBlockingProduct->IsInstalled()) return kMsgBlockingProductInstalled;
  // Levels are compared as text: "3.5" sorts before "4" and is refused, "4.0" sorts after it and
  // passes, and an empty level counts as too old.
  if (!computer->IsInstallPass() && baseSystemProduct->GetInstalledLevel().compare("4") < 0)
    return kMsgBaseSystemTooOld;
  DriveInfo* boot = bootDriveInfo();
  // Comes after the other checks that can end the run, so a run refused by them has reserved
  // nothing. The exclusions below only make single products unavailable.
  if (boot == nullptr || !boot->Reserve(kBootDriveReserve, false)) return kMsgBootDriveTooFull;
  if (qdProduct->IsInstalled()) murPeerProduct->MarkUnavailableById(kReasonExcluded, kMsgPeerWithServer, false);
  if (hobrBlockingProduct->IsInstalled())
    hobrProduct->MarkUnavailableById(kReasonExcluded, kMsgMonitorBlocked, false);
  return 0;
}
