#pragma once

#include "platform/window.h"
#include "ui/wizard/wizard_page.h"

// The domain's name, in capitals, which cannot be the server's.
class TDomainNamePage : public TWizardPage {
 public:
  static constexpr int kName = 1702;

  explicit TDomainNamePage(platform::Window* owner);

  int Validate() override;
};
