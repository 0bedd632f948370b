#pragma once

#include "platform/window.h"
#include "ui/animated_dialog.h"

// The welcome dialog of an install pass: 1 goes on, 2 or 0 backs out.
class TStartDialog : public TAnimatedDialog {
 public:
  explicit TStartDialog(platform::Window* owner);
};
