#pragma once

#include "platform/frame_window.h"

// The small window in the lower right corner of the screen that lists the drives with
// their free and available space behind the configuration dialogs.
class TDriveDetailsWindow : public platform::FrameWindow {
 public:
  explicit TDriveDetailsWindow(platform::Window* owner);
};
