/*
 * Gives up to nine notifying products a row each, then cuts the dialog's height by the rows left
 * over. A change in drive space arrives at OnDrivesChanged, which refreshes the used rows unless a
 * refresh is already running. Commands 1 and 2 close the dialog with their own number as the
 * result, by which the opener keeps or undoes the moves.
 */
#include "ui/wizard/product_drives_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/drive_info.h"
#include "products/notifying_product.h"

namespace {

constexpr double kMegabyte = 1048576.0;
constexpr const char* kNoDrive = "n/a";
// The controls above the rows, moved down as the unused rows' room is taken away.
constexpr int kControlsAboveRows[] = {3308, 3303, 3304, 3305, 3306, 3310};

}  // namespace

// 1572864 bytes give "1.5".
std::string MegabytesText(double bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", bytes / kMegabyte);
  return text;
}

TProductDrivesDialog::TProductDrivesDialog(platform::Window* owner, const ProductList& products)
    : TPlainDialog(3300, nullptr, owner) {
  for (ProductBase* product : products) {
    // The arrays hold kRows entries, so products after the ninth get no row.
    if (used_ == kRows) break;
    auto* notifying = dynamic_cast<NotifyingProduct*>(product);
    // A product of another kind takes no row, which keeps the used rows together from 0 to used_ -
    // 1.
    if (notifying == nullptr) continue;
    products_[static_cast<std::size_t>(used_)] = notifying;
    ++used_;
  }
  for (int r = 0; r < kRows; ++r) {
    NotifyingProduct* product = products_[static_cast<std::size_t>(r)];
    if (product == nullptr) {
      for (int id : {NameId(r), RequiredId(r), DriveId(r), FreeId(r), AvailableId(r)}) {
        if (platform::Window* control = Descendant(id)) control->Hide();
      }
      continue;
    }
    if (platform::Window* name = Descendant(NameId(r))) name->SetText(product->GetTag());
    if (platform::Window* required = Descendant(RequiredId(r))) {
      required->SetText(std::to_string(product->GetRequiredBytes() / 1048576u));
    }
    drives_[static_cast<std::size_t>(r)] = std::make_unique<TDriveCombo>(DriveId(r), *this, product);
    RefreshTexts(r);
  }

  platform::Window* first = Descendant(3320);
  platform::Window* second = Descendant(3321);
  // Controls 3320 and 3321 are the names of rows 8 and 7, so their distance is the height of one
  // row. If either is missing the spacing is 0 and the dialog keeps its size.
  int spacing = first != nullptr && second != nullptr ? std::abs(first->Bounds().y - second->Bounds().y) : 0;
  // One row's room stays even when no row is used. With three used rows and a spacing of 20, the
  // dialog shrinks by 6 * 20 = 120.
  int shrink = (kRows - std::max(used_, 1)) * spacing;
  if (shrink != 0) {
    for (int id : kControlsAboveRows) {
      if (platform::Window* control = Descendant(id)) {
        platform::Rect place = control->Bounds();
        // A smaller y is lower on the screen. The frame loses the same amount at its top, so these
        // controls keep their distance from the top edge.
        control->MoveTo(place.x, place.y - shrink);
      }
    }
    platform::Rect frame = Bounds();
    frame.height -= shrink;
    SetBounds(frame);
  }
  refreshing_ = false;
}

TProductDrivesDialog::~TProductDrivesDialog() = default;

void TProductDrivesDialog::RefreshTexts(int r) {
  NotifyingProduct* product = products_[static_cast<std::size_t>(r)];
  if (product == nullptr) return;
  DriveInfo* drive = product->GetTargetDrive();
  if (platform::Window* free = Descendant(FreeId(r))) {
    free->SetText(drive != nullptr ? MegabytesText(static_cast<double>(drive->GetFreeBytes())) : kNoDrive);
  }
  if (platform::Window* available = Descendant(AvailableId(r))) {
    available->SetText(drive != nullptr ? std::to_string(drive->GetAvailableBytes() / 1048576) : kNoDrive);
  }
}

void TProductDrivesDialog::OnDrivesChanged() {
  if (!refreshing_) RefreshRows();
}

void TProductDrivesDialog::RefreshRows() {
  // The former value is put back at the end, so a call made while the flag is already set does not
  // clear it too early.
  const bool wasRefreshing = std::exchange(refreshing_, true);
  for (int r = 0; r < used_; ++r) {
    if (drives_[static_cast<std::size_t>(r)] != nullptr) drives_[static_cast<std::size_t>(r)]->Refresh();
    RefreshTexts(r);
  }
  refreshing_ = wasRefreshing;
}

bool TProductDrivesDialog::HandleCommand(platform::Event& event) {
  if (event.id == 1 || event.id == 2) {
    Dismiss(event.id);
    return true;
  }
  return false;
}
