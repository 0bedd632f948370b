/*
 * Builds animated dialogs from a text template library and checks their layout, frame advance,
 * loader thread and repaints. The fixture installs the library and counts the live bitmaps in
 * SetUp, then compares that count in TearDown, so a dialog that leaves a frame behind fails the
 * test that built it. Frame time moves only through AdvanceClock, but the loader is a real thread,
 * so a test that needs a known number of loaded frames holds it in the bitmap load hook. That hook
 * is shared rather than owned by a dialog, so whoever sets it also has to clear it.
 */
#include "ui/animated_dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/bitmaps.h"
#include "platform/window_system.h"
#include "tests/ui/dialog_test_support.h"

namespace {

using platform::Rect;

// Fonts that change no geometry, so the layout alone is seen.
constexpr const char* kPlainFonts = "string 675 8.System Sans\nstring 676 8.System Sans\n";

// Twelve bitmaps from 300; a picture control, a text beside it, and a row of buttons below
// the separator.
std::string Library() {
  std::string text = kPlainFonts;
  // Ids run from 300 to 311, which makes id - 300 the frame index that LoaderGate compares.
  for (int id = 300; id < 312; ++id) text += "bitmap " + std::to_string(id) + " 40 30\n  row |#|\n";
  text +=
      "dialog 800 0 0 400 300 Animated\n"
      "  control 801 picture 10 100 64 64\n"
      "  control 802 static 200 150 100 40 text=Beside the picture\n"
      "  control 803 static 200 100 60 20 text=More\n"
      "  control 1107 static 0 50 400 2\n"
      "  control 2 pushbutton 150 10 60 20 tabstop text=Cancel\n"
      "  control 1 pushbutton 20 10 80 20 tabstop text=OK\n"
      "end\n"
      "dialog 810 0 0 300 200 No separator\n"
      "  control 811 static 50 60 100 40 text=Alone\n"
      "end\n";
  return text;
}

// Holds the loader before frame `heldFrom` until released; counts the loads it saw.
class LoaderGate {
 public:
  // The hook captures this object, so the gate has to exist before the dialog starts loading and
  // stay alive while frames are loaded.
  explicit LoaderGate(int heldFrom) : heldFrom_(heldFrom) {
    platform::SetBitmapLoadHook([this](int id) { Pass(id); });
  }
  ~LoaderGate() {
    // Opens the gate before the hook goes, since a loader waiting in Pass has no other way to
    // return.
    Release();
    platform::SetBitmapLoadHook({});
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Waits until the loader stands at the gate.
  bool WaitUntilHeld() {
    // The predicate covers a loader that arrived before this call. After ten seconds without one
    // the result is false, so a loader that never starts fails the test instead of hanging it.
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return held_; });
  }

 private:
  // Runs on the thread that loads the bitmap and blocks it there. With heldFrom 3, ids 300 to 302
  // pass and 303 waits, so exactly three frames are loaded while the gate is shut.
  void Pass(int id) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (id - 300 < heldFrom_) return;
    held_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
  }
  int heldFrom_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Both flags go from false to true once and stay there, under mutex_; after a release the later
  // frames therefore pass without stopping.
  bool held_ = false;
  bool released_ = false;
};

class AnimatedDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    UseLibrary(Library());
    // A baseline rather than zero, so bitmaps that were alive before the test do not count against
    // it.
    liveBefore_ = platform::LiveBackgroundBitmaps();
  }
  void TearDown() override {
    EXPECT_EQ(platform::LiveBackgroundBitmaps(), liveBefore_) << "every bitmap loaded is destroyed";
    DialogTest::TearDown();
  }
  // Forces a repaint and returns a copy of its items, which a later repaint cannot change. Not for
  // tests that ask whether a repaint has already happened.
  static std::vector<platform::DrawItem> Painted(platform::Window& control) {
    control.Repaint();
    return control.LastPaint();
  }
  std::size_t liveBefore_ = 0;
};

TEST_F(AnimatedDialogTest, OneBitmapIsShownCentredWithoutThreadOrTimer) {
  TAnimatedDialog dialog(800, nullptr, nullptr, 801, 300, 1);
  EXPECT_TRUE(dialog.IsAnimationOn());
  EXPECT_FALSE(dialog.IsLoaderRunning());
  EXPECT_FALSE(dialog.IsTimerRunning());
  platform::Window& picture = *dialog.Child(801);
  EXPECT_EQ(picture.Bounds().width, 40) << "the control takes the bitmap's size";
  EXPECT_EQ(picture.Bounds().height, 30);
  std::vector<platform::DrawItem> items = Painted(picture);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].kind, platform::DrawItem::Kind::kBitmap);
  EXPECT_EQ(items[0].bitmap, 300);
  EXPECT_EQ(items[0].rect, (Rect{0, 0, 40, 30}));
}

// A base class dialog on the same template supplies the expected rectangles, so the comparison
// does not depend on the template's numbers.
TEST_F(AnimatedDialogTest, AHundredBitmapsSwitchTheAnimationOffAndKeepTheTemplatesLayout) {
  TDialogBase plain(800, nullptr, nullptr);
  TAnimatedDialog dialog(800, nullptr, nullptr, 801, 300, 100);
  EXPECT_FALSE(dialog.IsAnimationOn());
  EXPECT_FALSE(dialog.IsLoaderRunning());
  EXPECT_EQ(dialog.Bounds(), plain.Bounds());
  for (int id : {801, 802, 1107, 1, 2}) EXPECT_EQ(dialog.Child(id)->Bounds(), plain.Child(id)->Bounds()) << id;
}

TEST_F(AnimatedDialogTest, TheLayoutPutsThePictureLeftTheContentBesideItAndTheButtonsInACentredRow) {
  TAnimatedDialog dialog(800, nullptr, nullptr, 801, 300, 1);
  // gap 8, margin 10, frame 3; content 100 x 90 from (200, 100); picture 40 x 30.
  // Content width 100 + 40 + 16 = 156, height 90; W = 3 + 16 + 156 = 175; H = 20 + 90 + 52.
  EXPECT_EQ(dialog.Bounds().width, 175 + 3);
  // The layout height 162 gains the frame of 3 and another 22 above it, 187 in all.
  EXPECT_EQ(dialog.Bounds().height, 162 + 3 + 22);
  EXPECT_EQ(dialog.Child(801)->Bounds(), (Rect{11, 52 + (162 - 52 - 30) / 2, 40, 30}));
  // Content starts at 11 + 40 + 16 = 67 and is centred above the bottom.
  EXPECT_EQ(dialog.Child(802)->Bounds(), (Rect{67, 150 - 100 + 52 + (162 - 52 - 90) / 2, 100, 40}));
  // 803 is the lowest content control, so it lands on the content's bottom edge: 52 plus half of
  // the 20 left over. 802 keeps its distance of 50 above it.
  EXPECT_EQ(dialog.Child(803)->Bounds(), (Rect{67, 52 + 10, 60, 20}));
  // Row: 80 + 60 + 8 = 148 wide, from 3 + (16 + 156 - 148) / 2 = 15, OK first as in the template.
  EXPECT_EQ(dialog.Child(1)->Bounds(), (Rect{15, 10, 80, 20}));
  // The template lists Cancel before OK, yet OK comes first: the row follows the x positions 20
  // and 150, not the order of listing.
  EXPECT_EQ(dialog.Child(2)->Bounds(), (Rect{15 + 80 + 8, 10, 60, 20}));
  EXPECT_EQ(dialog.Child(1107)->Bounds(), (Rect{3, 50, 172, 2}));
}

// A dialog laid out once more after a control gained a marker child.
class RelaidDialog : public TAnimatedDialog {
 public:
  RelaidDialog() : TAnimatedDialog(800, nullptr, nullptr, 801, 300, 1) {}
  using TAnimatedDialog::LayOutButtons;
};

TEST_F(AnimatedDialogTest, AControlHoldingAMarkerCountsOnlyWithAStripAtItsTop) {
  RelaidDialog dialog;
  // After the first layout 802 spans 112..152 and 803 62..82; a marker 10 high in 803 makes
  // it count from 70 (82 - 12): the content is 82 high, H = 20 + 82 + 52 = 154.
  platform::Window marker(667, dialog.Child(803), nullptr, Rect{0, 0, 20, 10});
  // Measures from where the first layout left the controls, not from the template.
  dialog.LayOutButtons();
  EXPECT_EQ(dialog.Bounds().height, 154 + 3 + 22);
  EXPECT_EQ(dialog.Child(802)->Bounds().y, 112 - 70 + 52 + 10);
  // 803 starts 8 below the counted content, so it ends at 54 while the content's lower edge is at
  // 62.
  EXPECT_EQ(dialog.Child(803)->Bounds().y, 62 - 70 + 52 + 10);
  EXPECT_EQ(dialog.Child(801)->Bounds().y, 52 + (154 - 52 - 30) / 2);
}

TEST_F(AnimatedDialogTest, ADialogWithoutSeparatorLaysOutAboveTheBottomFrame) {
  // With no picture there is no column or gap of 16 for it, and with no control 1107 the bottom
  // takes 3 instead of 52.
  TAnimatedDialog dialog(810, nullptr, nullptr, 0, 0, 0);
  EXPECT_FALSE(dialog.IsAnimationOn());
  // W = 3 + 16 + 100, H = 20 + 40 + 3; the text at (3 + 8, 3 + 10).
  EXPECT_EQ(dialog.Child(811)->Bounds(), (Rect{11, 13, 100, 40}));
  EXPECT_EQ(dialog.Bounds().width, 119 + 3);
  EXPECT_EQ(dialog.Bounds().height, 63 + 3 + 22);
}

TEST_F(AnimatedDialogTest, TheSeparatorIsPaintedSunkenAndInsetAQuarterIconAtEachEnd) {
  TAnimatedDialog dialog(800, nullptr, nullptr, 801, 300, 1);
  std::vector<platform::DrawItem> items = Painted(*dialog.Child(1107));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].kind, platform::DrawItem::Kind::kBorder);
  EXPECT_TRUE(items[0].sunken);
  // The rectangle is relative to the separator itself, so it starts at 8, and 8 less at each end
  // of 172 leaves 156.
  EXPECT_EQ(items[0].rect, (Rect{8, 0, 172 - 16, 2}));
}

TEST_F(AnimatedDialogTest, TheAnimationWaitsOnTheLastLoadedFrameUntilTheLoaderIsFurther) {
  LoaderGate gate(3);
  TAnimatedDialog dialog(800, nullptr, nullptr, 801, 300, 12);
  ASSERT_TRUE(gate.WaitUntilHeld());
  EXPECT_EQ(dialog.FramesLoaded(), 3);
  // Five ticks would reach frame 5, but only 0 to 2 are loaded, so the index goes 1, 2 and then
  // stays at 2.
  platform::Windows().AdvanceClock(500 * 5);
  EXPECT_EQ(dialog.FrameIndex(), 2u);
  EXPECT_EQ(dialog.Bitmaps()->Current(), 2);
  gate.Release();
  // The loader runs in real time, which AdvanceClock does not move, so this polls for up to about
  // five seconds.
  for (int i = 0; i < 1000 && dialog.FramesLoaded() < 12; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(dialog.FramesLoaded(), 12);
  platform::Windows().AdvanceClock(500);
  EXPECT_EQ(dialog.FrameIndex(), 3u);
  // Nine more ticks from frame 3 make 12, which wraps to 0.
  platform::Windows().AdvanceClock(500 * 9);
  EXPECT_EQ(dialog.FrameIndex(), 0u) << "after the last frame the first comes again";
  EXPECT_EQ(Painted(*dialog.Child(801)).at(0).bitmap, 300);
}

TEST_F(AnimatedDialogTest, DeletingTheDialogWhileItsLoaderRunsStopsTheLoaderAndFreesEveryFrame) {
  // Atomic because the hook counts on the loader's thread while the test reads the total on its
  // own.
  std::atomic<int> loads{0};
  platform::SetBitmapLoadHook([&](int) {
    ++loads;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  });
  for (int round = 0; round < 20; ++round) {
    auto dialog = std::make_unique<TAnimatedDialog>(800, nullptr, nullptr, 801, 300, 12);
    // Even rounds give the loader a head start and odd rounds delete almost at once, so the
    // deletion meets the loader at different stages.
    if (round % 2 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
    platform::Windows().AdvanceClock(500);
    dialog.reset();
    // Delivers what was posted before the deletion, so a message still aimed at the deleted dialog
    // would come to light here.
    platform::Windows().DispatchPosted();
  }
  // The hook refers to the local counter and must be gone before that is.
  platform::SetBitmapLoadHook({});
  EXPECT_LT(loads.load(), 20 * 12) << "the loader stops before its last frame";
}

TEST_F(AnimatedDialogTest, ARepaintOfAFrameLoadedOnTheLoaderIsPostedToTheWindowThread) {
  TAnimatedDialog dialog(800, nullptr, nullptr, 801, 300, 2);
  std::thread other([&] { dialog.Bitmaps()->LoadFrame(301, 0, platform::Windows().Resources(), 0); });
  // Joining first means the frame is stored before the paint is examined, so an unchanged picture
  // cannot be blamed on a slow thread.
  other.join();
  // Reads LastPaint directly, because Painted would repaint on this thread and hide what the load
  // did.
  const std::vector<platform::DrawItem>& shown = dialog.Child(801)->LastPaint();
  EXPECT_TRUE(shown.empty() || shown.at(0).bitmap == 300) << "nothing painted from the other thread";
  platform::Windows().DispatchPosted();
  EXPECT_EQ(dialog.Child(801)->LastPaint().at(0).bitmap, 301);
}

}  // namespace
