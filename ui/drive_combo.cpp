#include "ui/drive_combo.h"

#include <memory>
#include <string>

#include "core/drive_info.h"
#include "core/drive_list.h"
#include "core/drive_observer.h"
#include "core/texts.h"
#include "products/notifying_product.h"
#include "ui/template_control.h"

namespace {

const std::string& NoDriveText() {
  static const std::string text = LoadResString(kTextNoDrive);
  return text;
}

}  // namespace

TDriveCombo::TDriveCombo(int id, platform::Window& parent, NotifyingProduct* product)
    : box_(TemplateControl<platform::DropDown>(parent, id)), product_(product) {
  // The box's own handler sees the selection first, so the product has moved before the
  // page hears of it.
  HandleEventsFor(box_);
  if (product_->GetTargetDrive() == nullptr) product_->SetDrive(product_->FindDefaultDrive());
  Refresh();
}

void TDriveCombo::Refresh() {
  DeferredDriveNotifications deferred;
  DriveInfo* drive = product_->GetTargetDrive();
  product_->SetDrive(nullptr);
  std::unique_ptr<DriveList> drives = FindDrivesForRequirement(product_->GetRequirement());
  product_->SetDrive(drive);

  // An empty list shows the no-drive text, and counts as unchanged only while it does.
  const bool noDrive = drives->GetCount() == 0;
  bool changed = noDrive != noDrive_ || box_.Count() != (noDrive ? 1 : drives->GetCount());
  for (int i = 0; !changed && i < drives->GetCount(); ++i) {
    changed = box_.ItemText(i) != drives->GetItem(i)->GetLetterText();
  }
  if (!changed) return;

  settingSelection_ = true;
  box_.RemoveAll();
  for (int i = 0; i < drives->GetCount(); ++i) box_.Append(drives->GetItem(i)->GetLetterText());
  settingSelection_ = false;
  noDrive_ = noDrive;
  if (noDrive_) {
    box_.Append(NoDriveText());
    box_.SetShownText(NoDriveText());
  } else {
    ShowProductDrive();
  }
}

int TDriveCombo::FindProductDrive() const {
  DriveInfo* drive = product_->GetTargetDrive();
  if (drive == nullptr || noDrive_) return -1;
  return box_.Find(drive->GetLetterText());
}

void TDriveCombo::ShowProductDrive() {
  settingSelection_ = true;
  int index = FindProductDrive();
  box_.Select(index);
  if (index < 0) box_.SetShownText("");
  settingSelection_ = false;
}

bool TDriveCombo::HandleSelection(platform::Event& event) {
  if (noDrive_ || event.control != &box_) return false;
  int selected = box_.Selection();
  if (selected < 0 || selected == FindProductDrive()) return false;
  std::string letter = box_.ItemText(selected);
  DriveInfo* drive = letter.empty() ? nullptr : GetDriveWithSpace(letter[0], 0);
  // A drive that has since lost all its room is no place to go; the product stays where
  // it is rather than losing its drive.
  if (drive != nullptr) product_->SetDrive(drive);
  ShowProductDrive();
  return true;
}

bool TDriveCombo::Dispatch(platform::Event& event) {
  if (event.kind != platform::EventKind::kControl || event.notification != platform::Notification::kSelected) {
    return false;
  }
  // A selection made here in code is no choice of the user's, and the page is not told.
  if (settingSelection_) return true;
  HandleSelection(event);
  return false;
}
