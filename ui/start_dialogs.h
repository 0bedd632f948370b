#pragma once

#include "platform/window.h"
#include "ui/dialog_base.h"

// The welcome dialog of an install pass: 1 goes on, 2 or 0 backs out.
class TStartDialog : public TDialogBase {
 public:
  explicit TStartDialog(platform::Window* owner);
};

// First name, last name, department and company of the user.
class TUserInformationDialog : public TDialogBase {
 public:
  explicit TUserInformationDialog(platform::Window* owner);
};

// The server's domain name, server name and administrator user ID that are still empty
// take their generated defaults.
void SetDefaultServerIdentity();
