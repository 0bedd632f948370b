#pragma once

#include "platform/list_controls.h"
#include "platform/window.h"
#include "ui/config_page.h"

// The drives of the remote IPL directory and of the remote IPL user directory. An
// installed server keeps the drives it has.
class TRemoteIplDrivePage : public TConfigPage {
 public:
  static constexpr int kDialogId = 11700;
  static constexpr int kIplDrive = 11711;
  static constexpr int kUserDrive = 11712;

  explicit TRemoteIplDrivePage(platform::Window& treeWindow);

  // Stores the chosen drives and, the first time and after every change, checks their room
  // (a shortage is told, never refused).
  void ApplyDrives();
  int Validate() override;
  void ShowError() override {}
  void Leave() override;

 private:
  platform::DropDown* iplDrive_ = nullptr;
  platform::DropDown* userDrive_ = nullptr;
  int spaceChecked = 0;
};
