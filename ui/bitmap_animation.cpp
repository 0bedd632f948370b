/*
 * Bitmap handles sit in an array of atomics, one for each frame, and current_ is the index of the
 * frame on show. LoadFrame swaps a handle in and, when that frame is current, has the control
 * repainted; SelectFrame moves the index. A nested handler receives the control's events, passing
 * paint events to Paint and turning the message posted by a loading thread into a repaint.
 */
#include "ui/bitmap_animation.h"

#include <algorithm>

#include "platform/window_system.h"

namespace {

// Asks the window thread to paint a frame that another thread has just loaded.
constexpr int kRepaintFrameMessage = platform::kFirstUserMessage + 0x7F0;

}  // namespace

class TBitmapAnimation::PaintHandler : public platform::EventHandler {
 public:
  explicit PaintHandler(TBitmapAnimation& animation) : animation_(animation) {}
  bool Dispatch(platform::Event& event) override {
    if (event.kind == platform::EventKind::kPaint) return animation_.Paint(event);
    if (event.kind == platform::EventKind::kUser && event.id == kRepaintFrameMessage) {
      if (event.window != nullptr) event.window->Repaint();
      return true;
    }
    return false;
  }

 private:
  TBitmapAnimation& animation_;
};

TBitmapAnimation::TBitmapAnimation(platform::Window& dialog, int controlId, int frameCount)
    : control_(dialog.Descendant(controlId)), frameCount_(std::max(frameCount, 0)) {
  if (frameCount_ > 0) {
    frames_ = std::make_unique<std::atomic<platform::BitmapHandle>[]>(static_cast<std::size_t>(frameCount_));
    // 0 marks a frame without a bitmap: SelectFrame refuses it and the destructor passes over it.
    for (int i = 0; i < frameCount_; ++i) frames_[i].store(0);
  }
  painter_ = std::make_unique<PaintHandler>(*this);
  if (control_ != nullptr) painter_->HandleEventsFor(*control_);
}

TBitmapAnimation::~TBitmapAnimation() {
  // The handler goes first, so that no paint event can reach a bitmap that is being destroyed.
  painter_.reset();
  for (int i = 0; i < frameCount_; ++i) {
    if (platform::BitmapHandle bitmap = frames_[i].exchange(0)) platform::DestroyBackgroundBitmap(bitmap);
  }
}

int TBitmapAnimation::LoadFrame(int bitmapId, int index, const platform::ResourceLibrary* module, int flag) {
  if (index < 0 || index >= frameCount_ || control_ == nullptr) return 1;
  platform::BitmapHandle loaded = platform::LoadBackgroundBitmap(control_->Handle(), module, bitmapId, flag);
  // Loading a frame again releases its former bitmap. A failed load stores 0, so the frame is then
  // empty rather than left with the old picture.
  if (platform::BitmapHandle old = frames_[index].exchange(loaded)) platform::DestroyBackgroundBitmap(old);
  if (index == current_.load()) {
    if (platform::IsWindowThread()) {
      control_->Repaint();
    } else {
      control_->PostUserMessage(kRepaintFrameMessage);
    }
  }
  return loaded != 0 ? 0 : 1;
}

int TBitmapAnimation::SelectFrame(int index) {
  if (index < 0 || index >= frameCount_ || frames_[index].load() == 0) return 1;
  // The exchange returns the former index, so selecting the current frame again succeeds without a
  // repaint.
  if (current_.exchange(index) != index && control_ != nullptr) control_->Repaint();
  return 0;
}

std::pair<int, int> TBitmapAnimation::GetFrameSize(int index) const {
  if (index < 0 || index >= frameCount_) return {0, 0};
  std::optional<platform::BitmapInfo> info = platform::QueryBackgroundBitmap(frames_[index].load());
  if (!info) return {0, 0};
  return {info->width, info->height};
}

bool TBitmapAnimation::Paint(platform::Event& event) {
  const int index = current_.load();
  if (index < 0 || index >= frameCount_ || control_ == nullptr) return false;
  const platform::BitmapHandle bitmap = frames_[index].load();
  std::optional<platform::BitmapInfo> info = platform::QueryBackgroundBitmap(bitmap);
  platform::PresentationSpace* space = platform::BeginBitmapPaint(event);
  if (!info || space == nullptr) return false;
  const platform::Rect box = control_->Bounds();
  // In a control 100 wide, a bitmap of 60 starts at 20, and one of 140 starts at -20, overhanging
  // both sides equally.
  platform::DrawBackgroundBitmap(*space, bitmap, (box.width - info->width) / 2, (box.height - info->height) / 2);
  platform::EndBitmapPaint(*space);
  return true;
}
