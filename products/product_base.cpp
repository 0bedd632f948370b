/*
 * Keeps a product's selection, target drive, disk reservation and unavailability reasons in step.
 * Detection fixes the requirement to the installed drive and adjusts its size; selection then
 * validates the product and reserves that size on a drive. The selected flag and targetDrive only
 * state what is wanted, while the requirement's chosen drive tells where bytes are really held,
 * and IsPlaced combines flag and reservation. Reasons gather as bits with one text, which an
 * interactive check shows once.
 */
#include "products/product_base.h"

#include "core/background_message.h"
#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/disk_requirement.h"
#include "core/drive_info.h"
#include "core/drive_list.h"
#include "core/ini_text_file.h"
#include "core/texts.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "products/product_list.h"

namespace {

// Bytes past the end read as 0, so a short record can still be decoded. The cast keeps bytes above
// 0x7F from turning negative.
unsigned RecordByte(const std::string& record, std::size_t index) {
  return index < record.size() ? static_cast<unsigned char>(record[index]) : 0u;
}

// The listed drive named by the record's first byte; none for anything else.
DriveInfo* InstalledDrive(const std::string& record) {
  if (record.empty()) return nullptr;
  return GetDriveWithSpace(record[0], 0);
}

}  // namespace

std::unique_ptr<DiskRequirement> MakeProductRequirement(std::uint64_t bytes, std::string directories) {
  return std::make_unique<DiskRequirement>(bytes, std::move(directories), 0, DiskRequirement::kNoDirectories,
                                           nullptr);
}

// Each half-byte is printed in decimal: 0x45 at 300, 0x02 at 301 and 0x03 at 409 give "4.52.3". An
// empty record gives "0.00.0".
std::string DecodeInstalledLevel(const std::string& record) {
  unsigned major = RecordByte(record, 300);
  unsigned minor = RecordByte(record, 301);
  unsigned fix = RecordByte(record, 409);
  return std::to_string(major >> 4) + "." + std::to_string(major & 0x0F) + std::to_string(minor & 0x0F) +
         "." + std::to_string(fix & 0x0F);
}

ProductBase::ProductBase(std::string title, DriveInfo* /*drive*/,
                         std::unique_ptr<DiskRequirement> requirement, std::string cdLevel,
                         std::string levelIds)
    : title(std::move(title)),
      cdLevel(std::move(cdLevel)),
      requirement(std::move(requirement)),
      levelIds(std::move(levelIds)),
      installedRecord(platform::kLevelRecordSize, '\0') {
  // A full registry keeps the products it has; this one still works on its own.
  productRegistry().Add(this);
}

ProductBase::~ProductBase() {
  productRegistry().Remove(this);
  // Remove has to accept a product that is not listed: a plain product never was, and a notifying
  // one has already taken itself off.
  notifyingProductRegistry().Remove(this);
}

// An unselected product only notes a drive that could take it; a selected one must move its
// reservation too. Without a requirement no new drive is accepted in either case.
bool ProductBase::SetDrive(DriveInfo* drive) {
  if (drive == targetDrive) return true;
  if (!selected) {
    if (drive == nullptr) {
      targetDrive = nullptr;
      return true;
    }
    if (requirement == nullptr || !requirement->CanInstallOn(drive)) return false;
    targetDrive = drive;
    return true;
  }
  if (drive == nullptr) {
    ReleaseDrive();
    targetDrive = nullptr;
    return true;
  }
  // Only a drive that really holds the reservation gives it back: a product that is
  // selected but not placed has nothing reserved on its old drive.
  DriveInfo* oldDrive = targetDrive;
  bool reservedOnOld =
      oldDrive != nullptr && requirement != nullptr && requirement->GetChosenDrive() == oldDrive;
  targetDrive = drive;
  if (!ReserveOnDrive()) {
    // ReserveOnDrive clears targetDrive when it fails, so the old drive is put back here. As its
    // reservation is released only after success, a refused move changes nothing.
    targetDrive = oldDrive;
    return false;
  }
  if (reservedOnOld) oldDrive->ReleaseRequirement(*requirement);
  return true;
}

// Gives the position counted from 1, so that 0 can mean not found: in "AB1 CD2" the text "CD2"
// gives 5. Part of an id matches too.
int ProductBase::MatchesLevelId(const std::string& text) const {
  std::size_t at = levelIds.find(text);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

void ProductBase::ApplyInstalledLevel(const std::string& record) {
  installedRecord = record.substr(0, platform::kLevelRecordSize);
  // Longer records are cut and shorter ones filled with zero bytes, so the stored record has one
  // fixed length.
  installedRecord.resize(platform::kLevelRecordSize, '\0');
  DriveInfo* drive = InstalledDrive(record);
  // The product's own directories are on the drive it is installed on, so that drive only
  // takes it once the requirement is fixed there and reduced by what is already installed.
  if (requirement != nullptr) requirement->FixOn(drive);
  installed = 1;
  installedLevel = DecodeInstalledLevel(record);
  ApplyLevelToRequirement();
  SetDrive(drive);
}

void ProductBase::ApplyLevelToRequirement() {
  // The levels are compared as text. A newer one rules the product out, an equal one takes off the
  // whole size, and an older one takes off the figure listed for it.
  int order = installedLevel.compare(cdLevel);
  if (order > 0) {
    MarkUnavailableById(kReasonLevelConflict, kMsgInstalledLevelNewer, false);
    return;
  }
  if (requirement == nullptr) return;
  if (order == 0) {
    requirement->ReduceSize(requirement->GetSize());
    return;
  }
  ConfigObject* config = configObject();
  if (config == nullptr || config->dasdIni == nullptr) return;
  // The section is the product's title and the key is the installed level. A missing entry reads
  // as "0" and takes nothing off.
  std::string value = config->dasdIni->GetValue(title, installedLevel, "0");
  // A figure too large to hold is no figure: nothing is taken off for it.
  std::optional<std::uint64_t> bytes = platform::LeadingNumber(value);
  if (bytes) requirement->ReduceSize(*bytes);
}

void ProductBase::ReadExistingConfiguration() {}

void ProductBase::Select(bool on, bool interactive) {
  // Placement decides, not the selected flag, so a product that is flagged but holds no
  // reservation can be tried again.
  bool placed = IsPlaced();
  if (on == placed) return;
  if (!on) {
    selected = 0;
    ReleaseDrive();
    return;
  }
  selected = 1;
  if (!Validate(interactive)) return;
  if (ReserveOnDrive()) return;
  // The failed reservation has cleared targetDrive. With selected already 1, the SetDrive call
  // inside AssignDefaultDrive reserves the new drive as well.
  if (ExplainNoDrive(interactive)) AssignDefaultDrive();
}

bool ProductBase::IsInstalled() { return installed != 0; }

void ProductBase::MarkUnavailable(unsigned bits, const std::string& text, bool interactive) {
  // Deselecting first gives a held reservation back before the reason is recorded.
  if (selected) Select(false, interactive);
  // A missing drive is the weakest reason: its text is taken only when no other reason stands. A
  // level conflict marked after it replaces the text, but not the other way round.
  bool replace = bits == kReasonNoDrive ? reasonBits == 0 : (reasonBits & bits) == 0;
  if (replace) {
    unavailableText = text;
    messageShown = 0;
  }
  reasonBits |= bits;
}

void ProductBase::MarkUnavailableById(unsigned bits, unsigned messageId, bool interactive) {
  MarkUnavailable(bits, LoadResString(messageId), interactive);
}

void ProductBase::WriteSection(std::ostream& out) { out << "\n\n; " << title << " Section\n"; }

bool ProductBase::IsPlaced() const {
  return selected != 0 && requirement != nullptr && requirement->GetChosenDrive() != nullptr;
}

void ProductBase::SaveState() {
  savedDrive = targetDrive;
  savedSelected = selected;
}

void ProductBase::RestoreState() {
  // This runs under the current selection, so a product selected now moves its reservation along
  // with the drive.
  SetDrive(savedDrive);
  // The placement comes back with the flag, so no reservation outlives its product's
  // selection and a product selected before is placed again.
  if (savedSelected && !IsPlaced()) {
    selected = 1;
    ReserveOnDrive();
  } else if (!savedSelected && IsPlaced()) {
    selected = 0;
    ReleaseDrive();
  }
  // The saved flag is restored even if reserving failed; IsPlaced then still reports false.
  selected = savedSelected;
}

// Only the drive is forgotten and savedSelected stays, so a later RestoreState would take the
// target drive away.
void ProductBase::DiscardSavedState() { savedDrive = nullptr; }

void ProductBase::ClearReasonBits(unsigned bits) { reasonBits &= ~bits; }

DriveInfo* ProductBase::FindDefaultDrive() const { return FindDriveForRequirement(requirement.get()); }

bool ProductBase::AssignDefaultDrive() {
  DriveList* drives = allDrives();
  int tries = drives == nullptr ? 0 : drives->GetCount();
  if (tries == 0) return false;
  bool result = false;
  // SetDrive can refuse the drive offered, so the search is repeated, at most once per listed
  // drive.
  for (int i = 0; i < tries && !result; ++i) result = SetDrive(FindDefaultDrive());
  return result;
}

bool ProductBase::ReserveOnDrive() {
  if (targetDrive != nullptr && requirement != nullptr) {
    // Already held there: a second reservation would count the product twice.
    if (requirement->GetChosenDrive() == targetDrive) return true;
    if (requirement->CanInstallOn(targetDrive) && targetDrive->ReserveRequirement(*requirement, false))
      return true;
  }
  // Failure leaves the product without a target drive; a caller that needs the old one must keep
  // it, as SetDrive does.
  targetDrive = nullptr;
  return false;
}

// targetDrive stays set, so selecting the product again tries the same drive first.
void ProductBase::ReleaseDrive() {
  if (targetDrive == nullptr || requirement == nullptr) return;
  // The bytes are given back where they are held.
  DriveInfo* holder = requirement->GetChosenDrive();
  if (holder != nullptr) holder->ReleaseRequirement(*requirement);
}

void ProductBase::ShowUnavailableMessage() {
  ShowBackgroundMessage(unavailableText);
  messageShown = 1;
}

bool ProductBase::ExplainNoDrive(bool interactive) {
  if (IsPlaced()) return true;
  if (FindDefaultDrive() != nullptr) {
    // A drive has become available, so this reason lapses; the other reasons stay.
    ClearReasonBits(kReasonNoDrive);
    return true;
  }
  std::string text;
  // The fixed drive is tested before the directories, because a fixed product can use no other
  // drive and the message has to name that one.
  if (requirement != nullptr && requirement->GetKind() == DiskRequirement::kFixedDrive) {
    DriveInfo* fixed = requirement->GetFixedDrive();
    std::string letter = fixed == nullptr ? std::string() : std::string(1, fixed->GetLetter());
    text = LoadAndSubstitute(kMsgFixedDriveFull, {{"%Drive", letter}});
  } else if (requirement != nullptr && !requirement->GetDirectories().empty()) {
    text = LoadAndSubstitute(kMsgDirectoryOnEveryDrive,
                             {{"%Directory", platform::StripChars(requirement->GetDirectories(), ";")}});
  } else {
    text = LoadResString(kMsgNoDriveForProduct);
  }
  // The call is virtual: a notifying product also fills in its name here and shows the text when
  // interactive.
  MarkUnavailable(kReasonNoDrive, text, interactive);
  return false;
}

bool ProductBase::Validate(bool interactive) {
  // This comes before the bits are read, since it can set or clear the missing-drive reason.
  if (!IsPlaced()) ExplainNoDrive(interactive);
  if (reasonBits != 0 && interactive && !messageShown) ShowUnavailableMessage();
  if (reasonBits == 0) return true;
  ComputerObj* computer = computerObj();
  // In response file mode a product passes in spite of its reasons; without a computer object it
  // fails.
  return computer != nullptr && computer->IsResponseFileMode();
}

void ProductBase::ApplyDefaultSelection(bool interactive) {
  AssignDefaultDrive();
  if (!Validate(interactive)) {
    Select(false, false);
    return;
  }
  // An absent or older product is selected. One at the CD's level or above has nothing to gain and
  // is deselected below.
  if (IsInstalledLevelBelowCd() || !IsInstalled()) {
    if (targetDrive == nullptr) AssignDefaultDrive();
    Select(true, false);
    return;
  }
  Select(false, false);
}
