/*
 * Builds one shared set of drives on first use and answers searches over it. The model owns the
 * drive objects through unique_ptr, while the main list and the lists that searches return hold
 * plain pointers to them. Searches reach the drives through allDrives, so the set exists before it
 * is read, and results keep its order with the boot drive in front. ResetDrives destroys the
 * objects, so no drive pointer or list obtained earlier may be used after it.
 */
#include "core/drive_list.h"

#include <memory>
#include <vector>

#include "core/disk_requirement.h"
#include "core/drive_info.h"
#include "core/drive_letter.h"
#include "core/hard_errors_off.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

struct DriveModel {
  std::vector<std::unique_ptr<DriveInfo>> drives;  // owns every drive of the list
  std::unique_ptr<DriveList> list;
  DriveInfo* boot = nullptr;
};

DriveModel& Model() {
  static DriveModel model;
  return model;
}

// At most 25 drives arrive here, a boot drive A or B plus the 24 letters C to Z, so the limit of
// 26 in Add drops none of them.
void BuildDriveList(DriveModel& model) {
  model.list = std::make_unique<DriveList>();
  char boot = AsDriveLetter(platform::QueryBootDrive());
  if (boot != '\0') {
    model.drives.push_back(std::make_unique<DriveInfo>(boot));
    model.boot = model.drives.back().get();
    model.list->Add(model.boot);
  }
  // The guard lives until the function returns, so it covers the checks of each further drive in
  // the loop.
  HardErrorsOff off;
  std::uint32_t map = platform::QueryDriveMap();
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    // Bit 0 stands for A: for 'C' the shift is 2 and the mask is 4. The boot drive is passed over
    // because it is already in the list.
    if ((map & (std::uint32_t{1} << (letter - 'A'))) == 0 || letter == boot) continue;
    auto drive = std::make_unique<DriveInfo>(letter);
    if (drive->IsUsable() && !platform::EqualsIgnoringCase(drive->GetFileSystemName(), "CDFS")) {
      // This pointer stays good after the move below, since moving a unique_ptr does not move the
      // drive it owns.
      model.list->Add(drive.get());
      model.drives.push_back(std::move(drive));
    }
  }
}

}  // namespace

void DriveList::Add(DriveInfo* drive) {
  if (drive == nullptr || GetCount() >= kCapacity) return;
  drives.push_back(drive);
}

DriveInfo* DriveList::GetAt(int position) const {
  if (position < 1 || position > GetCount()) return nullptr;
  return drives[static_cast<std::size_t>(position - 1)];
}

DriveInfo* DriveList::GetItem(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return drives[static_cast<std::size_t>(index)];
}

DriveInfo* DriveList::FindByLetter(char letter) const {
  for (DriveInfo* drive : drives) {
    if (drive->GetLetter() == letter) return drive;
  }
  return nullptr;
}

DriveList* allDrives() {
  DriveModel& model = Model();
  if (!model.list) BuildDriveList(model);
  return model.list.get();
}

DriveInfo* bootDriveInfo() {
  // Called for its effect: it builds the model if needed, and without it the boot pointer would
  // still be null before first use.
  allDrives();
  return Model().boot;
}

void ResetDrives() {
  DriveModel& model = Model();
  model.list.reset();
  model.boot = nullptr;
  model.drives.clear();
}

bool RefreshAllDrives() {
  bool all = true;
  DriveList* list = allDrives();
  for (int position = 1; position <= list->GetCount(); ++position) {
    // There is no early exit, so the remaining drives are refreshed even after one has failed.
    if (!list->GetAt(position)->Refresh()) all = false;
  }
  return all;
}

std::unique_ptr<DriveList> FindDrivesForRequirement(DiskRequirement* requirement) {
  auto found = std::make_unique<DriveList>();
  // Without a requirement the caller gets an empty list, not null.
  if (requirement == nullptr) return found;
  DriveList* list = allDrives();
  for (int position = 1; position <= list->GetCount(); ++position) {
    if (requirement->CanInstallOn(list->GetAt(position))) found->Add(list->GetAt(position));
  }
  return found;
}

DriveInfo* FindDriveForRequirement(DiskRequirement* requirement) {
  if (requirement == nullptr) return nullptr;
  DriveList* list = allDrives();
  for (int position = 1; position <= list->GetCount(); ++position) {
    if (requirement->CanInstallOn(list->GetAt(position))) return list->GetAt(position);
  }
  return nullptr;
}

std::unique_ptr<DriveList> FindDrivesWithSpace(std::uint64_t bytes) {
  auto found = std::make_unique<DriveList>();
  DriveList* list = allDrives();
  for (int position = 1; position <= list->GetCount(); ++position) {
    DriveInfo* drive = list->GetAt(position);
    if (ignoreSpaceChecks() || drive->Fits(bytes)) found->Add(drive);
  }
  return found;
}

DriveInfo* FindDriveWithSpace(std::uint64_t bytes) {
  DriveList* list = allDrives();
  for (int position = 1; position <= list->GetCount(); ++position) {
    DriveInfo* drive = list->GetAt(position);
    if (ignoreSpaceChecks() || drive->Fits(bytes)) return drive;
  }
  return nullptr;
}

DriveInfo* GetDriveWithSpace(char letter, std::uint64_t bytes) {
  // FindByLetter compares exactly, so 'd' has to become 'D' before the search.
  char wanted = AsDriveLetter(letter);
  if (wanted == '\0') return nullptr;
  DriveInfo* drive = allDrives()->FindByLetter(wanted);
  if (drive == nullptr) return nullptr;
  return ignoreSpaceChecks() || drive->Fits(bytes) ? drive : nullptr;
}

DriveInfo* GetBootDriveWithSpace(std::uint64_t bytes) {
  DriveInfo* boot = bootDriveInfo();
  if (boot == nullptr) return nullptr;
  return ignoreSpaceChecks() || boot->Fits(bytes) ? boot : nullptr;
}

bool HasFatDrive() {
  DriveList* list = allDrives();
  for (int position = 1; position <= list->GetCount(); ++position) {
    // The whole name has to match, so "FAT32" does not count.
    if (platform::EqualsIgnoringCase(list->GetAt(position)->GetFileSystemName(), "FAT")) return true;
  }
  return false;
}

std::ostream& WriteDriveLetter(std::ostream& out, const DriveInfo* drive) {
  if (drive == nullptr) return out << "NONE";
  return out << drive->GetLetter() << ':';
}
