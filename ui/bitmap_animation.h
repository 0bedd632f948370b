#pragma once

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "platform/bitmaps.h"
#include "platform/event_handler.h"
#include "platform/resources.h"
#include "platform/window.h"

// The series of bitmaps a picture control of a dialog shows, one frame at a time, centred
// in the control. Frames may be loaded on another thread while the window thread shows
// them: each handle is written once before anyone is told of it, and the control is never
// painted from that thread (a repaint is posted to the window thread instead).
class TBitmapAnimation {
 public:
  // Wraps the control `controlId` of the dialog; no frame is loaded yet.
  TBitmapAnimation(platform::Window& dialog, int controlId, int frameCount);
  ~TBitmapAnimation();
  TBitmapAnimation(const TBitmapAnimation&) = delete;
  TBitmapAnimation& operator=(const TBitmapAnimation&) = delete;

  // 0 when bitmap `bitmapId` of `module` was loaded into frame `index`, 1 otherwise.
  int LoadFrame(int bitmapId, int index, const platform::ResourceLibrary* module, int flag);
  // 0 when the frame became or already was the current one, 1 when it is out of range or
  // not loaded.
  int SelectFrame(int index);
  // Width and height of a loaded frame; (0, 0) when none.
  std::pair<int, int> GetFrameSize(int index) const;

  int FrameCount() const { return frameCount_; }
  int Current() const { return current_.load(); }
  platform::Window* Control() const { return control_; }

 private:
  class PaintHandler;
  bool Paint(platform::Event& event);

  platform::Window* control_;
  int frameCount_;
  std::unique_ptr<std::atomic<platform::BitmapHandle>[]> frames_;
  std::atomic<int> current_{0};
  std::unique_ptr<PaintHandler> painter_;
};
