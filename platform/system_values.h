#pragma once

// The host's system values. The screen size comes from the machine description ([host]
// "screen"); the others are fixed figures of the stand-in's desktop.
namespace platform {

enum class SystemValue {
  kScreenWidth,
  kScreenHeight,
  kTitleBarHeight,            // 22
  kIconWidth,                 // 32
  kIconHeight,                // 32
  kDialogFrameWidth,          // horizontal dialog-frame width: 3
  kDialogFrameHeight,         // vertical dialog-frame width: 3
  kBorderWidth,               // 1
  kBorderHeight,              // 1
  kHorizontalScrollBarHeight, // 16
};

int QuerySystemValue(SystemValue value);

}  // namespace platform
