#pragma once

#include <memory>

#include "platform/window.h"
#include "ui/wizard/wizard_page.h"

class TUpperCaseKeyHandler;

// The domain's name, in capitals, which cannot be the server's.
class TDomainNamePage : public TWizardPage {
 public:
  static constexpr int kName = 1702;

  explicit TDomainNamePage(platform::Window* owner);
  ~TDomainNamePage() override;

  int Validate() override;

 private:
  std::unique_ptr<TUpperCaseKeyHandler> upperCase_;
};
