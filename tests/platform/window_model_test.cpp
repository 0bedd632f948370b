/*
 * Checks the window tree and the values around it: parents, owners, ids, handles, fonts,
 * positions, frames and system values. Parent and owner are separate links: the parent decides
 * place and position, and either link can change alone. Most windows here are stack objects inside
 * the window system that the fixture resets, so scopes decide when a window dies and what happens
 * to those still linked to it. The screen size is read from the machine's settings, which some
 * tests set first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/buttons.h"
#include "platform/entry_field.h"
#include "platform/frame_window.h"
#include "platform/library_error.h"
#include "platform/system_values.h"
#include "tests/platform/window_test_support.h"

namespace {

using platform::FrameWindow;
using platform::Rect;
using platform::Window;

class WindowModelTest : public WindowTest {};

TEST_F(WindowModelTest, AWindowWithoutAParentLiesOnTheDesktopOfTheMachinesScreen) {
  machine.Set("host", "screen", "800 600");
  FrameWindow frame(1, nullptr, nullptr, Rect{10, 20, 30, 40}, "Top");
  Window& desktop = platform::Windows().Desktop();
  // A null parent means the desktop, while a null owner stays null.
  EXPECT_EQ(frame.Parent(), &desktop);
  EXPECT_EQ(frame.Owner(), nullptr);
  EXPECT_EQ(desktop.Bounds(), (Rect{0, 0, 800, 600}));
  EXPECT_TRUE(desktop.IsShowing());
  EXPECT_FALSE(frame.IsShowing());  // windows start hidden
  frame.Show();
  EXPECT_TRUE(frame.IsShowing());
}

TEST_F(WindowModelTest, IdsAreSixteenBitsAndHandlesFindLiveWindowsOnly) {
  auto window = std::make_unique<Window>(0x18000, nullptr);
  // Only the low 16 bits are kept: 0x18000 loses its top bit and becomes 0x8000.
  EXPECT_EQ(window->Id(), 0x8000);
  // The handle is saved as a number because it has to be looked up after the window is gone, when
  // the lookup must give null.
  std::uintptr_t handle = window->Handle();
  EXPECT_EQ(platform::Windows().FromHandle(handle), window.get());
  window.reset();
  EXPECT_EQ(platform::Windows().FromHandle(handle), nullptr);
  Window again(1, nullptr);
  EXPECT_NE(again.Handle(), handle);  // a handle is never given twice
}

TEST_F(WindowModelTest, ChildrenStayInOrderAndAreFoundByIdAlsoAmongDescendants) {
  FrameWindow frame(1, nullptr, nullptr, {}, "F");
  Window a(10, &frame), b(11, &frame);
  Window deep(12, &a);
  ASSERT_EQ(frame.Children().size(), 2u);
  EXPECT_EQ(frame.Children()[0], &a);
  // Child looks at direct children only, so it misses window 12 below a; Descendant searches the
  // whole tree below the frame.
  EXPECT_EQ(frame.Child(11), &b);
  EXPECT_EQ(frame.Child(12), nullptr);
  EXPECT_EQ(frame.Descendant(12), &deep);
  EXPECT_EQ(frame.Find<platform::PushButton>(12), nullptr);  // found, but of another kind
  EXPECT_TRUE(deep.IsDescendantOf(frame));
  EXPECT_EQ(deep.Frame(), &frame);
  // Reordering moves the window among its siblings without changing its parent: b goes to index 0
  // and then back to index 1.
  b.PlaceFirst();
  EXPECT_EQ(frame.Children()[0], &b);
  b.PlaceLast();
  EXPECT_EQ(frame.Children()[1], &b);
}

TEST_F(WindowModelTest, ParentAndOwnerChangeApart) {
  FrameWindow one(1, nullptr, nullptr, {}, "One");
  FrameWindow two(2, nullptr, nullptr, {}, "Two");
  Window control(10, &one, &one);
  // Moving to a new parent also takes the control out of the old parent's list; the owner is
  // untouched.
  control.SetParent(&two);
  EXPECT_EQ(control.Parent(), &two);
  EXPECT_EQ(control.Owner(), &one);
  EXPECT_TRUE(one.Children().empty());
  ASSERT_EQ(two.Children().size(), 1u);
  control.SetOwner(&two);
  EXPECT_EQ(control.Owner(), &two);
  // The request is ignored without an error, and the old parent stays.
  control.SetParent(&control);  // a window cannot lie inside itself
  EXPECT_EQ(control.Parent(), &two);
}

TEST_F(WindowModelTest, AnOwnerThatIsDestroyedIsForgotten) {
  Window control(10, nullptr);
  {
    // The owner dies at the end of this scope while the control lives on, so the control's owner
    // link must be cleared or it would dangle.
    FrameWindow owner(1, nullptr, nullptr, {}, "Owner");
    control.SetOwner(&owner);
  }
  EXPECT_EQ(control.Owner(), nullptr);
}

TEST_F(WindowModelTest, AdoptedChildrenDieWithTheirParentOthersMoveToTheDesktop) {
  // Declared outside the frame's scope so that it outlives the frame. Being a stack object, it
  // must not be deleted by its parent.
  Window kept(20, nullptr);
  std::uintptr_t adoptedHandle = 0;
  {
    FrameWindow frame(1, nullptr, nullptr, {}, "F");
    // Adopt takes over the unique_ptr, so this child dies with the frame. SetParent below gives no
    // ownership, and that child moves to the desktop instead.
    auto* adopted = frame.Adopt(std::make_unique<platform::PushButton>(21, &frame, &frame, Rect{}));
    adoptedHandle = adopted->Handle();
    kept.SetParent(&frame);
  }
  EXPECT_EQ(platform::Windows().FromHandle(adoptedHandle), nullptr);
  EXPECT_EQ(kept.Parent(), &platform::Windows().Desktop());
}

TEST_F(WindowModelTest, DesktopBoundsAddTheParentsPositions) {
  FrameWindow frame(1, nullptr, nullptr, Rect{100, 50, 300, 200}, "F");
  Window inner(2, &frame, nullptr, Rect{10, 5, 50, 50});
  Window innermost(3, &inner, nullptr, Rect{1, 2, 3, 4});
  // Positions add up along the parents: 100 + 10 + 1 = 111 and 50 + 5 + 2 = 57. The size stays the
  // window's own.
  EXPECT_EQ(innermost.DesktopBounds(), (Rect{111, 57, 3, 4}));
}

TEST_F(WindowModelTest, FontsAreInheritedUnlessAWindowHasItsOwn) {
  FrameWindow frame(1, nullptr, nullptr, {}, "F");
  Window child(2, &frame);
  // An empty own font means the font is inherited. It is looked up when asked for, so a later
  // change of the frame's font shows in the child at once.
  EXPECT_EQ(child.OwnFont(), "");
  EXPECT_EQ(child.Font(), platform::kDefaultFont);
  frame.SetFont("10.System Sans");
  EXPECT_EQ(child.OwnFont(), "");
  EXPECT_EQ(child.Font(), "10.System Sans");
  child.SetFont("12.Mono");
  EXPECT_EQ(child.Font(), "12.Mono");
  EXPECT_EQ(child.Metrics().averageCharWidth, 8);
}

TEST_F(WindowModelTest, ControlsAnswerTheHostsDialogCodes) {
  FrameWindow frame(1, nullptr, nullptr, {}, "F");
  platform::EntryField field(2, &frame, &frame, {});
  platform::PushButton button(3, &frame, &frame, {});
  platform::CheckBox box(4, &frame, &frame, {});
  EXPECT_EQ(field.DialogCode(), platform::kDialogCodeEntryField);
  // The buttons are tested by mask, as their codes may carry other bits as well; the entry field
  // and the frame must match exactly.
  EXPECT_NE(button.DialogCode() & platform::kDialogCodePushButton, 0);
  EXPECT_NE(box.DialogCode() & platform::kDialogCodeCheckBox, 0);
  EXPECT_EQ(frame.DialogCode(), 0);
}

TEST_F(WindowModelTest, AFrameFromAMissingTemplateThrowsTheLibrarysError) {
  UseLibrary("dialog 1 0 0 10 10 Only\nend\n");
  // The constructor without bounds and title reads them from the template with the window's id,
  // and the library holds only dialog 1.
  EXPECT_THROW(FrameWindow(2, nullptr, nullptr), platform::LibraryError);
  FrameWindow one(1, nullptr, nullptr);
  EXPECT_EQ(one.TemplateId(), 1);
}

TEST_F(WindowModelTest, TheClientFillsTheFrameInsideItsBorderAndTitle) {
  FrameWindow frame(1, nullptr, nullptr, Rect{0, 0, 200, 150}, "F");
  Window client(2, &frame);
  frame.SetClient(&client);
  const int border = platform::QuerySystemValue(platform::SystemValue::kDialogFrameWidth);
  const int title = platform::QuerySystemValue(platform::SystemValue::kTitleBarHeight);
  // With a border of 3 and a title of 22 the client is 194 wide and 122 high at (3, 3). The title
  // shortens the height but does not move the origin, so it lies past the client in the direction
  // of growing y.
  EXPECT_EQ(client.Bounds(), (Rect{border, border, 200 - 2 * border, 150 - 2 * border - title}));
  // Resizing the frame lays the client out again without another SetClient: 300 - 6 = 294.
  frame.SizeTo(300, 150);
  EXPECT_EQ(client.Bounds().width, 300 - 2 * border);
}

TEST_F(WindowModelTest, ADismissedFrameThatIsNotModalIsHiddenAndKeepsItsResult) {
  FrameWindow frame(1, nullptr, nullptr, {}, "F");
  frame.Show();
  // No modal loop is there to take the 7, so it has to be read from Result after the frame is
  // hidden.
  frame.Dismiss(7);
  EXPECT_FALSE(frame.IsVisible());
  EXPECT_EQ(frame.Result(), 7);
  frame.Show();
  frame.Close();
  EXPECT_FALSE(frame.IsVisible());
}

TEST(SystemValuesTest, TheScreenComesFromTheMachineTheRestIsFixed) {
  // This test has no fixture, so it brings its own machine for the screen setting.
  TempMachine machine;
  machine.Set("host", "screen", "1023 700");
  EXPECT_EQ(platform::QuerySystemValue(platform::SystemValue::kScreenWidth), 1023);
  EXPECT_EQ(platform::QuerySystemValue(platform::SystemValue::kScreenHeight), 700);
  EXPECT_EQ(platform::QuerySystemValue(platform::SystemValue::kTitleBarHeight), 22);
  EXPECT_EQ(platform::QuerySystemValue(platform::SystemValue::kIconWidth), 32);
  EXPECT_EQ(platform::QuerySystemValue(platform::SystemValue::kIconHeight), 32);
  EXPECT_EQ(platform::QuerySystemValue(platform::SystemValue::kDialogFrameWidth), 3);
  EXPECT_EQ(platform::QuerySystemValue(platform::SystemValue::kDialogFrameHeight), 3);
  EXPECT_EQ(platform::QuerySystemValue(platform::SystemValue::kHorizontalScrollBarHeight), 16);
  machine.Set("host", "screen", "1024 768");
  EXPECT_EQ(platform::Windows().Desktop().Bounds().width, 1024);  // a changed machine is seen
}

}  // namespace
