/*
 * The constructor loads the first bitmap, sizes the picture to it and lays out the dialog, then
 * starts a timer and a loader thread if there are more frames. The two meet in framesLoaded_: the
 * thread raises it once a frame is stored, and NextFrame holds its index below it. The destructor
 * asks the thread to stop and joins it before freeing the bitmaps it writes to. The layout starts
 * from the template's positions, with y growing upwards.
 */
#include "ui/animated_dialog.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/system_values.h"
#include "platform/window_system.h"

namespace {

constexpr int kMaxAnimatedBitmaps = 100;
constexpr std::uint64_t kFrameInterval = 500;
// A control holding a child of this id counts only with a strip at its top.
constexpr int kMarkerChildId = 667;
constexpr int kSeparatorHeight = 2;

int System(platform::SystemValue value) { return platform::QuerySystemValue(value); }

class BorderHandler : public platform::PaintHandler {
 protected:
  bool Paint(platform::Event& event) override {
    if (event.paint == nullptr || event.window == nullptr) return false;
    platform::Rect box{0, 0, event.window->Bounds().width, event.window->Bounds().height};
    // The height alone tells a separator from another control. With an icon width of 32 the line
    // starts 8 pixels in and is 16 pixels shorter.
    if (box.height == kSeparatorHeight) {
      const int inset = System(platform::SystemValue::kIconWidth) / 4;
      box.x += inset;
      box.width = std::max(0, box.width - 2 * inset);
    }
    event.paint->DrawBorder(box, true);
    return true;
  }
};

}  // namespace

void AttachBorder(TDialogBase& dialog, int controlId) {
  platform::Window* control = dialog.Descendant(controlId);
  if (control == nullptr) return;
  auto handler = std::make_unique<BorderHandler>();
  handler->HandleEventsFor(*control);
  // The dialog takes ownership, because the control goes on using the handler after this call.
  dialog.KeepHandler(std::move(handler));
}

TAnimatedDialog::TAnimatedDialog(int dialogId, platform::Window* owner, platform::Window* parent, int pictureId,
                                 int firstBitmap, int bitmapCount)
    : TDialogBase(dialogId, parent, owner),
      pictureId_(pictureId),
      firstBitmap_(firstBitmap),
      bitmapCount_(static_cast<std::uint16_t>(std::clamp(bitmapCount, 0, 0xFFFF))),
      animationOn_(pictureId != 0 && firstBitmap != 0 && bitmapCount_ != 0 ? 1 : 0) {
  AttachBorder(*this, kSeparatorId);
  platform::Window* picture = pictureId_ != 0 ? Descendant(pictureId_) : nullptr;
  // On this path bitmaps_ stays null, which NextFrame checks for.
  if (animationOn_ == 0 || picture == nullptr) {
    animationOn_ = 0;
    LayOutButtons();
    return;
  }
  bitmaps_ = std::make_unique<TBitmapAnimation>(*this, pictureId_, bitmapCount_);
  if (bitmapCount_ >= kMaxAnimatedBitmaps) {
    animationOn_ = 0;
    return;
  }
  module_ = platform::Windows().ResourceModule();
  bitmaps_->LoadFrame(firstBitmap_, 0, module_.get(), 0);
  auto [width, height] = bitmaps_->GetFrameSize(0);
  // The picture needs its final size before the layout reads its bounds. A first bitmap that
  // failed to load gives a size of (0, 0).
  picture->SizeTo(width, height);
  LayOutButtons();
  picture->Show();
  bitmaps_->SelectFrame(0);
  if (bitmapCount_ >= 2) {
    // The timer first: once the thread runs, nothing may fail before the destructor can
    // stop it.
    timer_.Start(kFrameInterval, [this] { NextFrame(); });
    loader_ = std::thread([this] { LoadFrames(); });
  }
}

TAnimatedDialog::~TAnimatedDialog() {
  // The loader looks at this flag after each bitmap, so the join waits for one load at most.
  stopRequest_.store(1);
  if (loader_.joinable()) loader_.join();
  bitmaps_.reset();
  timer_.Stop();
}

// The loader is not touched, so frames go on loading during a pause, and stepping resumes from the
// frame index reached. With a single bitmap, switching on ends in the branch that stops the timer.
void TAnimatedDialog::SetAnimation(bool on) {
  paused_ = on ? 0 : 1;
  if (on && animationOn_ != 0 && bitmapCount_ >= 2) {
    if (!timer_.IsStarted()) timer_.Start(kFrameInterval, [this] { NextFrame(); });
  } else {
    timer_.Stop();
  }
}

void TAnimatedDialog::LoadFrames() {
  // Frame 0 was loaded by the constructor before this thread started, so the count begins at 1.
  framesLoaded_.store(1);
  for (int i = 1; i < bitmapCount_; ++i) {
    bitmaps_->LoadFrame(firstBitmap_ + i, i, module_.get(), 0);
    if (stopRequest_.load() != 0) return;
    // Raised only after the frame is stored, so that the timer does not step to one still loading.
    // A frame that failed to load is counted too; SelectFrame refuses it and the previous picture
    // stays.
    framesLoaded_.store(static_cast<std::uint16_t>(i + 1));
  }
}

void TAnimatedDialog::NextFrame() {
  if (animationOn_ == 0 || paused_ != 0 || bitmaps_ == nullptr) return;
  unsigned index = (frameIndex_ + 1) % bitmapCount_;
  const unsigned loaded = framesLoaded_.load();
  // With 5 bitmaps and 3 loaded, the step from frame 2 to 3 is held at 2 until the fourth has
  // arrived. Once all are loaded, frame 4 wraps to 0.
  if (loaded != 0 && index >= loaded) index = loaded - 1;
  frameIndex_ = index;
  bitmaps_->SelectFrame(static_cast<int>(index));
}

void TAnimatedDialog::LayOutButtons() {
  using platform::Rect;
  using platform::SystemValue;
  const int gap = System(SystemValue::kIconWidth) / 4;
  const int margin = System(SystemValue::kIconHeight) / 3;
  const int border = System(SystemValue::kDialogFrameWidth);
  const int bottomFrame = System(SystemValue::kDialogFrameHeight);

  platform::Window* separator = Child(kSeparatorId);
  platform::Window* picture = pictureId_ != 0 ? Child(pictureId_) : nullptr;

  std::vector<platform::Window*> buttons;
  std::vector<platform::Window*> content;
  int rowWidth = 0;
  int minX = INT_MAX, minY = INT_MAX, maxRight = INT_MIN, maxTop = INT_MIN;
  for (platform::Window* child : Children()) {
    if (child == picture || child == separator || child->Id() >= platform::kFirstFrameControlId) continue;
    Rect box = child->Bounds();
    // Position decides, not the control's type: whatever has its top at or below the separator
    // joins the button row. Without a separator everything is content.
    if (separator != nullptr && separator->Bounds().y >= box.Top()) {
      buttons.push_back(child);
      rowWidth += box.width;
      continue;
    }
    if (platform::Window* marker = child->Child(kMarkerChildId)) {
      // Only the box used for measuring shrinks, not the control. A marker 16 high in a control
      // whose top is at 100 gives y 82 and height 18.
      const int strip = marker->Bounds().height + 2;
      box.y = box.Top() - strip;
      box.height = strip;
    }
    content.push_back(child);
    minX = std::min(minX, box.x);
    minY = std::min(minY, box.y);
    maxRight = std::max(maxRight, box.Right());
    maxTop = std::max(maxTop, box.Top());
  }
  if (buttons.size() >= 2) {
    rowWidth += static_cast<int>(buttons.size() - 1) * gap;
    // The row is placed in this order, so the buttons keep their left-to-right sequence from the
    // template.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](platform::Window* a, platform::Window* b) { return a->Bounds().x < b->Bounds().x; });
  }

  const int bottom = separator != nullptr ? separator->Bounds().y + kSeparatorHeight : bottomFrame;
  int contentWidth = content.empty() ? 0 : maxRight - minX;
  int contentHeight = content.empty() ? 0 : maxTop - minY;
  const Rect pictureBox = picture != nullptr ? picture->Bounds() : Rect{};
  if (picture != nullptr) {
    contentWidth += pictureBox.width;
    contentHeight = std::max(contentHeight, pictureBox.height);
    if (!content.empty()) contentWidth += 2 * gap;
  }
  const int innerWidth = border + 2 * gap + contentWidth;
  const int innerHeight = 2 * margin + contentHeight + bottom;

  // Centres the row between the frame's inner edges. With border 4, gap 8, content 300 and a row
  // of 116, x is 4 + 200 / 2 = 104, and the row ends at 220, 100 short of innerWidth 320.
  int x = border + (2 * gap + contentWidth - rowWidth) / 2;
  for (platform::Window* button : buttons) {
    button->MoveTo(x, button->Bounds().y);
    x += button->Bounds().width + gap;
  }

  int contentStart = border + gap;
  if (picture != nullptr) {
    const int pictureX = border + gap;
    picture->MoveTo(pictureX, bottom + (innerHeight - bottom - pictureBox.height) / 2);
    contentStart = pictureX + pictureBox.width + 2 * gap;
  }
  if (separator != nullptr) {
    separator->SetBounds(Rect{border, separator->Bounds().y, innerWidth - border, kSeparatorHeight});
  }
  // Every control moves by the same amount, so their arrangement survives. The block's left edge
  // lands on contentStart, and its height is centred above the button row.
  for (platform::Window* child : content) {
    const Rect box = child->Bounds();
    child->MoveTo(box.x + contentStart - minX,
                  box.y - minY + bottom + (innerHeight - bottom - (maxTop - minY)) / 2);
  }
  SizeTo(innerWidth + border, innerHeight + border + System(SystemValue::kTitleBarHeight));
}
