#pragma once

#include "platform/window.h"
#include "ui/wizard/wizard_page.h"

// The server's name, in capitals; the workstation ID of the alerts is made from it.
class TComputerNamePage : public TWizardPage {
 public:
  static constexpr int kName = 1608;

  explicit TComputerNamePage(platform::Window* owner);

  int Validate() override;
};
