#include "products/kelt_product.h"

#include <vector>

#include "core/disk_requirement.h"
#include "core/drive_info.h"
#include "core/drive_letter.h"
#include "core/hard_errors_off.h"
#include "core/job_thread.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "core/transport_source.h"
#include "network/binding_model.h"
#include "network/nif_text_buffer.h"
#include "platform/files.h"

namespace {

void ClearAttributes(const std::string& path) {
  platform::FileInfo info;
  if (platform::QueryPathInfo(path, info) == platform::kNoError && !info.isDirectory && info.readOnly)
    platform::SetReadOnly(path, false);
}

// Every "*.NIF" of the source directory over the file of the same name in the target
// directory (both ending in "\").
void CopyNifDirectory(const std::string& source, const std::string& target) {
  std::vector<platform::FoundEntry> found;
  if (platform::FindFiles(source + "*.NIF", platform::FindFilter::kFiles, found) != platform::kNoError) return;
  for (const platform::FoundEntry& entry : found) {
    std::string targetPath = target + entry.name;
    ClearAttributes(targetPath);
    int rc = platform::CopyFile(source + entry.name, targetPath);
    if (rc == platform::kNoError) {
      ClearAttributes(targetPath);
    } else {
      // The copy goes on with the next file; the installed one stays as it was.
      traceLog().Write("Could not copy ", source, entry.name, " to ", targetPath, " rc=", rc);
    }
  }
}

}  // namespace

KeltProduct::KeltProduct()
    : NotifyingProduct(LoadResString(kTextDisplayName), LoadResString(kTextTag), LoadResString(kTextTitle),
                       nullptr, MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                       LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {}

void KeltProduct::CopyNifFiles(char cdDrive, char transportDrive) {
  {
    HardErrorsOff off;
    // No drive, no path: nothing is copied from or to a place that is not a drive.
    if (AsDriveLetter(cdDrive) != '\0' && AsDriveLetter(transportDrive) != '\0') {
      CopyNifDirectory(OnDrive(cdDrive, "\\HNE\\NIFS\\MACS\\"), OnDrive(transportDrive, "\\ZOVCOM\\MACS\\"));
      CopyNifDirectory(OnDrive(cdDrive, "\\HNE\\NIFS\\PROTOCOL\\"),
                       OnDrive(transportDrive, "\\ZOVCOM\\PROTOCOL\\"));
    }
  }
  nifFilesCopied = 1;
}

void KeltProduct::LoadInstalledConfiguration(BindingModel& model, JobThread& copyJob,
                                             const std::string& protocolIniPath, char cdDrive) {
  if (!IsInstalled()) return;
  // The NIF files are parsed only after the copy has written them.
  if (IsInstalledLevelBelowCd() && nifFilesCopied == 0) copyJob.Wait();
  CacheProtocolIniText(protocolIniPath);
  BuildBindingModel(model);
  if (noAdapterSection != 0) sourceDrive() = cdDrive;
  installedConfigLoaded = 1;
}

char KeltProduct::GetInstalledDriveLetter() const {
  if (!installed || requirement == nullptr || requirement->GetKind() != DiskRequirement::kFixedDrive) return 0;
  DriveInfo* drive = requirement->GetFixedDrive();
  return drive != nullptr ? drive->GetLetter() : 0;
}
