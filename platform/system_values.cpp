/*
 * Answers the screen sides from the machine description on each call, without caching them, and
 * the other values from constants.
 */
#include "platform/system_values.h"

#include "platform/host_state.h"
#include "platform/machine.h"

namespace platform {

int QuerySystemValue(SystemValue value) {
  switch (value) {
    case SystemValue::kScreenWidth:
    case SystemValue::kScreenHeight: {
      // Without a machine description the desktop keeps the stand-in's default size.
      ScreenSize screen;
      // Screen() is asked only when a description is readable; otherwise `screen` keeps the values
      // it was constructed with.
      if (detail::MachineIfReadable() != nullptr) screen = Screen();
      return value == SystemValue::kScreenWidth ? screen.width : screen.height;
    }
    case SystemValue::kTitleBarHeight: return 22;
    case SystemValue::kIconWidth: return 32;
    case SystemValue::kIconHeight: return 32;
    case SystemValue::kDialogFrameWidth: return 3;
    case SystemValue::kDialogFrameHeight: return 3;
    case SystemValue::kBorderWidth: return 1;
    case SystemValue::kBorderHeight: return 1;
    case SystemValue::kHorizontalScrollBarHeight: return 16;
  }
  // Each enumerator returns above, so only a number cast to SystemValue gets here.
  return 0;
}

}  // namespace platform
