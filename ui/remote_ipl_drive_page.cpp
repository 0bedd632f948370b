/*
 * Offers drive letters for the two remote IPL directories and stores the chosen pair. For an
 * installed server the lists hold just its present drives; otherwise they hold the drives found,
 * with a default suggested from the space each directory needs. Validate and Leave both go through
 * ApplyDrives, which keeps the space check from being repeated for an unchanged pair.
 */
#include "ui/remote_ipl_drive_page.h"

#include <memory>
#include <string>

#include "core/config_object.h"
#include "core/drive_info.h"
#include "core/drive_list.h"
#include "products/qd_product.h"

namespace {

// The item of the drive's letter; 0 when it is not listed.
int ItemOf(const platform::DropDown& list, const DriveInfo* drive) {
  if (drive == nullptr) return 0;
  int found = list.Find(std::string(1, drive->GetLetter()));
  return found < 0 ? 0 : found;
}

// A missing list, no selection and an empty item all give the null character, which ApplyDrives
// takes as no choice.
char SelectedLetter(const platform::DropDown* list) {
  if (list == nullptr || list->Selection() < 0) return '\0';
  std::string text = list->ItemText(list->Selection());
  return text.empty() ? '\0' : text[0];
}

}  // namespace

TRemoteIplDrivePage::TRemoteIplDrivePage(platform::Window& treeWindow)
    : TConfigPage(kDialogId, &treeWindow, &treeWindow) {
  iplDrive_ = Find<platform::DropDown>(kIplDrive);
  userDrive_ = Find<platform::DropDown>(kUserDrive);
  if (iplDrive_ == nullptr || userDrive_ == nullptr) return;
  ConfigObject& config = *configObject();
  if (config.qdProduct->IsInstalled()) {
    // An installed server keeps its directories where they are; a drive it does not name
    // is no item.
    for (auto [list, letter] : {std::pair{iplDrive_, config.GetQdRiplDrive()},
                                std::pair{userDrive_, config.GetQdRiplUserDrive()}}) {
      if (letter == '\0') continue;
      list->Append(std::string(1, letter));
      list->Select(0);
    }
    return;
  }
  std::unique_ptr<DriveList> drives = FindDrivesWithSpace(0);
  for (int i = 0; i < drives->GetCount(); ++i) {
    if (DriveInfo* drive = drives->GetItem(i)) {
      iplDrive_->Append(std::string(1, drive->GetLetter()));
      userDrive_->Append(std::string(1, drive->GetLetter()));
    }
  }
  if (iplDrive_->Count() == 0) return;
  // The two defaults are looked up separately, by different sizes, so they may be different
  // drives. If the drive found is not listed, the first item is chosen.
  iplDrive_->Select(ItemOf(*iplDrive_, FindDriveWithSpace(QdProduct::kRemoteIplDirectoryBytes)));
  userDrive_->Select(ItemOf(*userDrive_, FindDriveWithSpace(QdProduct::kRemoteIplUserDirectoryBytes)));
}

void TRemoteIplDrivePage::ApplyDrives() {
  char ipl = SelectedLetter(iplDrive_);
  char user = SelectedLetter(userDrive_);
  // Both letters are needed; with one missing, neither is stored and no space is checked.
  if (ipl == '\0' || user == '\0') return;
  ConfigObject& config = *configObject();
  // Compared before the setters run, since afterwards the stored and chosen letters would be
  // equal.
  bool changed = ipl != config.GetQdRiplDrive() || user != config.GetQdRiplUserDrive();
  config.SetQdRiplDrive(ipl);
  config.SetQdRiplUserDrive(user);
  // Choosing C and D checks once; leaving with the same pair does not check again, but changing D
  // to E does.
  if (spaceChecked == 0 || changed) {
    config.qdProduct->CheckRemoteIplSpace(true);
    spaceChecked = 1;
  }
}

int TRemoteIplDrivePage::Validate() {
  ApplyDrives();
  return 1;
}

void TRemoteIplDrivePage::Leave() { ApplyDrives(); }
