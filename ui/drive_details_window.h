#pragma once

#include <memory>
#include <vector>

#include "core/drive_observer.h"
#include "platform/container.h"
#include "platform/event_handler.h"
#include "platform/frame_window.h"

class DriveInfo;

// The small window in the lower right corner of the screen that lists the drives with
// their free and available space behind the configuration dialogs, and follows every
// change of the reservations.
class TDriveDetailsWindow : public platform::FrameWindow, public DriveObserver {
 public:
  static constexpr int kTemplate = 900;
  static constexpr int kContainer = 901;
  static constexpr unsigned kHeadingDrive = 865;
  static constexpr unsigned kHeadingFree = 866;
  static constexpr unsigned kHeadingAvailable = 867;
  static constexpr unsigned kFontSmallDesktop = 671;
  static constexpr unsigned kFontLargeDesktop = 672;
  // Asks the window thread to show the new figures when a change is told on another one.
  static constexpr int kRefreshMessage = platform::kFirstUserMessage + 0x100;

  // The hidden owner frame of the background window when no owner is given.
  explicit TDriveDetailsWindow(platform::Window* owner);
  ~TDriveDetailsWindow() override;

  void OnDrivesChanged() override;

  platform::Container& DriveContainer() const { return *container_; }
  // The drive a row of the container shows; null for a record of no row.
  static DriveInfo* DriveOf(const platform::ContainerRecord& record);

 private:
  class DriveRecord;
  class Handlers;
  void ShowCurrentFigures();

  platform::Container* container_;
  std::vector<std::unique_ptr<DriveRecord>> records_;
  std::unique_ptr<Handlers> handlers_;
};
