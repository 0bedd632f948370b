#include "ui/drive_details_window.h"

#include "ui/background_window.h"

TDriveDetailsWindow::TDriveDetailsWindow(platform::Window* owner)
    : platform::FrameWindow(900, &backgroundWindow(), owner ? owner : backgroundWindow().GetOwnerFrame()) {}
