#pragma once

#include "platform/window.h"
#include "ui/animated_dialog.h"

// What the installation of peer services will do; nothing to choose.
class TInformationPage : public TAnimatedDialog {
 public:
  explicit TInformationPage(platform::Window* owner);
};
