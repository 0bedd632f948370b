#pragma once

#include "platform/window.h"
#include "ui/config_page.h"
#include "ui/logical_adapter_boxes.h"

// Remote IPL: for which workstation kinds its network files are installed, and on which
// logical adapters 0 to 3 it is served (those that carry the IEEE 802.2 protocol).
class TRemoteIplPage : public TConfigPage {
 public:
  static constexpr int kDialogId = 9400;
  static constexpr int kMurWorkstations = 9401;
  static constexpr int kDosWorkstations = 9402;
  static constexpr int kFirstBox = 9404;

  explicit TRemoteIplPage(platform::Window& treeWindow);

  int Validate() override;
  void ShowError() override;
  void Refresh() override;
  void Leave() override;
  // Tells once in the page's life what the workstation kinds mean, when one is chosen.
  void WarnOnce();

  const LogicalAdapterBoxes& Boxes() const { return boxes_; }

 private:
  bool Checked(int id) const;

  LogicalAdapterBoxes boxes_;
  int noAdapterChosen = 0;
  int warningShown = 0;
};
