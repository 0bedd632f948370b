#pragma once

#include "platform/window.h"
#include "ui/wizard/wizard_page.h"

// The administrator's user ID and password, the password typed twice and never shown.
class TUserIdPage : public TWizardPage {
 public:
  static constexpr int kUserId = 2001;
  static constexpr int kPassword = 2002;
  static constexpr int kConfirmation = 2010;

  explicit TUserIdPage(platform::Window* owner);

  int Validate() override;
};
