#pragma once

#include "platform/window.h"
#include "ui/config_page.h"
#include "ui/drive_combo.h"

class DuqProduct;

// The DUQ product's page of the configuration window: the drive it is installed on. The
// page always validates; turning to it offers the drives as they are now.
class TDuqPage : public TConfigPage {
 public:
  static constexpr int kTemplate = 12400;
  static constexpr unsigned kTreeText = 31010;
  static constexpr int kDriveList = 12402;

  // The configuration window passes itself as parent and owner.
  TDuqPage(platform::Window* parent, platform::Window* owner, DuqProduct* product);

  int Validate() override { return 1; }
  void ShowError() override {}
  void Refresh() override { drives_.Refresh(); }

  TDriveCombo& DriveList() { return drives_; }

 private:
  TDriveCombo drives_;
};
