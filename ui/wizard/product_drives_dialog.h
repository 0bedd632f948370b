#pragma once

#include <array>
#include <memory>

#include "core/drive_observer.h"
#include "platform/event.h"
#include "platform/window.h"
#include "products/product_list.h"
#include "ui/drive_combo.h"
#include "ui/plain_dialog.h"

// The selected products, up to nine, each with its requirement, its drive and the room
// left there, and a list to move it to another drive. The rows follow every change of the
// drives' space. Its opener keeps or undoes the moves.
class TProductDrivesDialog : public TPlainDialog, public DriveObserver {
 public:
  static constexpr int kRows = 9;

  TProductDrivesDialog(platform::Window* owner, const ProductList& products);
  ~TProductDrivesDialog() override;

  // Every used row's drive list and texts again.
  void RefreshRows();
  void OnDrivesChanged() override;

  int UsedRows() const { return used_; }
  // The ids of row r's controls (r from 0): the first row has the highest.
  static int NameId(int r) { return 3319 + kRows - r; }
  static int RequiredId(int r) { return 3329 + kRows - r; }
  static int DriveId(int r) { return 3339 + kRows - r; }
  static int FreeId(int r) { return 3349 + kRows - r; }
  static int AvailableId(int r) { return 3359 + kRows - r; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  void RefreshTexts(int r);

  std::array<NotifyingProduct*, kRows> products_{};
  std::array<std::unique_ptr<TDriveCombo>, kRows> drives_;
  int used_ = 0;
  // A drive list's refresh gives its product's room back and takes it again, which tells
  // every observer; the rows do not answer a change they make themselves. The rows are
  // built before the dialog listens.
  bool refreshing_ = true;
};

// Megabytes as the drives dialog shows them, with one decimal.
std::string MegabytesText(double bytes);
