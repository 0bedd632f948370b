#pragma once

#include "platform/window.h"
#include "ui/dialog_base.h"

// The configuration window: a tree of pages for the selected products. 1 when the
// configuration is finished, 2 or 0 steps back to the product selection.
class TConfigTreeWindow : public TDialogBase {
 public:
  explicit TConfigTreeWindow(platform::Window* parent);
  ~TConfigTreeWindow() override;
  // Builds the pages of the selected products into the tree. While the installed transport
  // is being configured, its configuration is loaded into the binding model first: every
  // page, and what runs after the window, sees the finished model.
  void BuildPages();
};

// The control ids of the window that its pages reach: the tree and the Cancel (Back) button.
inline constexpr int kConfigTreeControlId = 8202;
inline constexpr int kConfigTreeCancelId = 2;

// The configuration window while one exists.
extern TConfigTreeWindow* currentTreeWindow;
