#pragma once

#include "platform/window.h"
#include "ui/config_page.h"
#include "ui/logical_adapter_boxes.h"

// The logical adapters 0 to 3 on which the server offers its services over NetBIOS. A
// logical adapter can be chosen while a NetBIOS protocol is bound at its number, or, while
// the adapter page binds NetBEUI by itself, while the adapter exists; the bindings are read
// each time the page is turned to.
class TServerAdaptersPage : public TConfigPage {
 public:
  static constexpr int kDialogId = 9300;
  static constexpr int kFirstBox = 9305;

  explicit TServerAdaptersPage(platform::Window& treeWindow);

  int Validate() override;
  void ShowError() override;
  void Refresh() override;
  void Leave() override;

  const LogicalAdapterBoxes& Boxes() const { return boxes_; }

 private:
  LogicalAdapterBoxes boxes_;
  int errorMessage_ = 0;
};
