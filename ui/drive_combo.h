#pragma once

#include "platform/event_handler.h"
#include "platform/list_controls.h"
#include "platform/window.h"

class NotifyingProduct;

// The drop-down list with which a page chooses the target drive of one product: it offers
// the drives that have room for the product (counting the product's own reservation as
// free) and moves the product to the drive the user picks. Without any such drive it shows
// text 29896 alone and takes no selection.
class TDriveCombo : public platform::EventHandler {
 public:
  TDriveCombo(int id, platform::Window& parent, NotifyingProduct* product);

  // Rebuilds the list when the drives that can take the product changed.
  void Refresh();
  // The list position of the product's target drive; -1 without one or when not listed.
  int FindProductDrive() const;
  // A selection of the user: moves the product; true when it acted.
  bool HandleSelection(platform::Event& event);

  platform::DropDown& Box() const { return box_; }
  NotifyingProduct* Product() const { return product_; }
  bool ShowsNoDrive() const { return noDrive_; }

  bool Dispatch(platform::Event& event) override;

 private:
  // Selects the product's drive without treating it as the user's choice.
  void ShowProductDrive();

  platform::DropDown& box_;
  NotifyingProduct* product_;
  bool noDrive_ = false;
  bool settingSelection_ = false;
};
