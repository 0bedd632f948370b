#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/resources.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "ui/bitmap_animation.h"
#include "ui/dialog_base.h"

// A dialog with a picture beside its controls, animated from a series of bitmaps when it
// has 2 to 99 of them: a loader thread loads the frames after the first while the first is
// already shown, and a 500 ms timer steps through the frames loaded so far. The dialog lays
// itself out: the push buttons below the separator 1107 form a centred bottom row, the
// picture sits at the left, the other controls right of it, and the frame fits round them.
class TAnimatedDialog : public TDialogBase {
 public:
  // Note the order: owner before parent. No picture (id 0), no first bitmap or no count
  // switches the animation off; 100 bitmaps or more too, and then the dialog keeps its
  // template's layout.
  TAnimatedDialog(int dialogId, platform::Window* owner, platform::Window* parent, int pictureId, int firstBitmap,
                  int bitmapCount);
  // Stops the loader and waits for it before the frames go.
  ~TAnimatedDialog() override;

  void SetAnimation(bool on);

  bool IsAnimationOn() const { return animationOn_ != 0; }
  bool IsLoaderRunning() const { return loader_.joinable(); }
  bool IsTimerRunning() const { return timer_.IsStarted(); }
  int FramesLoaded() const { return framesLoaded_.load(); }
  unsigned FrameIndex() const { return frameIndex_; }
  TBitmapAnimation* Bitmaps() const { return bitmaps_.get(); }

 protected:
  void LayOutButtons();
  void NextFrame();
  void LoadFrames();

 private:
  platform::Timer timer_;
  int pictureId_;
  int firstBitmap_;
  std::uint16_t bitmapCount_;
  int animationOn_;
  int paused_ = 0;
  unsigned frameIndex_ = 0;
  std::unique_ptr<TBitmapAnimation> bitmaps_;
  std::thread loader_;
  std::atomic<std::uint16_t> stopRequest_{0};
  std::atomic<std::uint16_t> framesLoaded_{0};
  std::shared_ptr<const platform::ResourceLibrary> module_;
};

// BorderProc: the control paints a one-pixel sunken border round itself; a separator line
// (2 pixels high) is inset by a quarter of an icon width at each end.
void AttachBorder(TDialogBase& dialog, int controlId);

// The separator line above the bottom row of push buttons.
inline constexpr int kSeparatorId = 1107;
