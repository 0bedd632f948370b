#pragma once

#include "ui/config_page.h"

class TConfigTreeWindow;

// The first page of the configuration window: what the tree and its icons say. Always valid.
class TOverviewPage : public TConfigPage {
 public:
  explicit TOverviewPage(TConfigTreeWindow& window);

  int Validate() override { return 1; }
  void ShowError() override {}
};
