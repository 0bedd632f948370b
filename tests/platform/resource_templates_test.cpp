/*
 * Checks the program's own resource library against what the code and the window classes expect of
 * it. A few dialogs are compared with a table written here, control by control, and some of their
 * styles are looked at one by one. The later tests walk through DialogIds() instead, so a template
 * added to the library is covered without a change here. They build a FrameWindow from each
 * template and compare its child windows with the template's controls, and they look up the
 * bitmaps that pictures name.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/buttons.h"
#include "platform/container.h"
#include "platform/entry_field.h"
#include "platform/frame_window.h"
#include "platform/list_controls.h"
#include "platform/static_controls.h"
#include "tests/platform/window_test_support.h"

namespace {

using platform::ControlKind;
using K = ControlKind;

// Holds just id and kind, so a control may be moved or given another text without a change to the
// table.
struct Expected {
  int id;
  ControlKind kind;
};

// The controls the program's code looks for, in template order.
const std::map<int, std::vector<Expected>> kTemplates = {
    {1200, {{1202, K::kPicture}, {1203, K::kStaticText}, {1107, K::kStaticText}, {1, K::kPushButton},
            {2, K::kPushButton}}},
    {17280, {{17281, K::kPicture}, {17294, K::kStaticText}, {17290, K::kStaticText}, {27280, K::kEntryField},
             {17291, K::kStaticText}, {27281, K::kEntryField}, {17292, K::kStaticText}, {27282, K::kEntryField},
             {17293, K::kStaticText}, {27283, K::kEntryField}, {1107, K::kStaticText}, {1, K::kPushButton},
             {2, K::kPushButton}, {1518, K::kPushButton}}},
    {8100, {{8130, K::kStaticText}, {8101, K::kCheckBox},  {8113, K::kStaticText}, {8124, K::kPushButton},
            {8106, K::kCheckBox},   {8115, K::kStaticText}, {8120, K::kPushButton}, {8105, K::kCheckBox},
            {8112, K::kStaticText}, {8102, K::kCheckBox},   {8118, K::kStaticText}, {8121, K::kPushButton},
            {8104, K::kCheckBox},   {8116, K::kStaticText}, {8125, K::kPushButton}, {8107, K::kCheckBox},
            {8117, K::kStaticText}, {8103, K::kCheckBox},   {8111, K::kStaticText}, {1, K::kPushButton},
            {2, K::kPushButton},    {1518, K::kPushButton}}},
    {8200, {{8208, K::kStaticText}, {8202, K::kTree}, {8210, K::kPushButton}, {2, K::kPushButton},
            {1, K::kPushButton}, {8204, K::kPushButton}, {8209, K::kStaticText}}},
    {900, {{901, K::kContainer}}},
};

class ResourceTemplatesTest : public WindowTest {};

TEST_F(ResourceTemplatesTest, TheFirstDialogsHaveTheirControlsInOrder) {
  std::shared_ptr<const platform::ResourceLibrary> library = platform::OpenResourceLibrary();
  ASSERT_NE(library, nullptr);
  for (const auto& [id, controls] : kTemplates) {
    const platform::DialogTemplate* dialog = library->Dialog(id);
    ASSERT_NE(dialog, nullptr) << "dialog " << id;
    // Fatal, because the loop below indexes the template's controls by the length of the table's
    // list.
    ASSERT_EQ(dialog->controls.size(), controls.size()) << "dialog " << id;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      EXPECT_EQ(dialog->controls[i].id, controls[i].id) << "dialog " << id << " control " << i;
      EXPECT_EQ(dialog->controls[i].kind, controls[i].kind) << "dialog " << id << " control " << controls[i].id;
    }
  }
}

TEST_F(ResourceTemplatesTest, TheFirstDialogsKeepTheirStyles) {
  std::shared_ptr<const platform::ResourceLibrary> library = platform::OpenResourceLibrary();
  ASSERT_NE(library, nullptr);
  const platform::DialogTemplate* user = library->Dialog(17280);
  ASSERT_NE(user, nullptr);
  // Counted so that the test fails if the template has no entry fields, when the checks in the
  // loop would not run at all. The four expected are 27280 to 27283 in the table above.
  int fields = 0;
  for (const platform::ControlTemplate& control : user->controls) {
    if (control.kind == K::kEntryField) {
      ++fields;
      EXPECT_EQ(control.limit, 15) << control.id;
      EXPECT_TRUE(control.tabStop) << control.id;
    }
  }
  EXPECT_EQ(fields, 4);
  const platform::DialogTemplate* start = library->Dialog(1200);
  ASSERT_NE(start, nullptr);
  // Index 0 is control 1202, the picture. Indexes like this one rest on the order that the test
  // before this checks.
  EXPECT_EQ(start->controls[0].bitmap, 239);
  // The separator lies above the bottom row of buttons.
  for (const platform::ControlTemplate& control : start->controls) {
    if (control.kind == K::kPushButton) {
      // y grows upward here, so the top of a button may reach the separator's y at most. Index 2
      // is control 1107.
      EXPECT_LE(control.rect.Top(), start->controls[2].rect.y);
    }
  }
  EXPECT_EQ(start->controls[2].rect.height, 2);
  const platform::DialogTemplate* tree = library->Dialog(8200);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->controls[2].rect.width, 0);  // 8210 has no size
  EXPECT_EQ(tree->controls[2].rect.height, 0);
}

// Finds the kind from the C++ class alone, without asking the window's Kind(), so that the two can
// be checked against each other. The first cast that fits decides, so a class derived from another
// one listed here has to be tried before its base.
platform::ControlKind KindOfWindow(const platform::Window& window) {
  if (dynamic_cast<const platform::PushButton*>(&window)) return K::kPushButton;
  if (dynamic_cast<const platform::CheckBox*>(&window)) return K::kCheckBox;
  if (dynamic_cast<const platform::RadioButton*>(&window)) return K::kRadioButton;
  if (dynamic_cast<const platform::EntryField*>(&window)) return K::kEntryField;
  if (dynamic_cast<const platform::StaticText*>(&window)) return K::kStaticText;
  if (dynamic_cast<const platform::GroupBox*>(&window)) return K::kGroupBox;
  if (dynamic_cast<const platform::Picture*>(&window)) return K::kPicture;
  if (dynamic_cast<const platform::DropDown*>(&window)) return K::kDropDown;
  if (dynamic_cast<const platform::ListBox*>(&window)) return K::kListBox;
  // A tree and a plain container are the same class and differ in the view that is set.
  if (auto* container = dynamic_cast<const platform::Container*>(&window)) {
    return container->GetView() == platform::Container::View::kTree ? K::kTree : K::kContainer;
  }
  // Reached when none of the classes above fits. A control that got the wrong class may end here
  // and then fail the comparison with its template.
  return K::kCanvas;
}

// Each area keeps its texts in a file of its own; two areas taking one id would silently
// show the first area's text in the other's place.
TEST_F(ResourceTemplatesTest, NoIdIsGivenTwiceAcrossTheAreas) {
  const platform::ResourceLibrary* library = platform::Windows().Resources();
  ASSERT_NE(library, nullptr);
  // The clashes are joined into one text, so a single failure names them all.
  std::string clashes;
  for (const std::string& duplicate : library->Duplicates()) clashes += duplicate + "\n";
  EXPECT_TRUE(library->Duplicates().empty()) << clashes;
}

TEST_F(ResourceTemplatesTest, EveryTemplateOfTheLibraryBuildsItsControls) {
  const platform::ResourceLibrary* library = platform::Windows().Resources();
  ASSERT_NE(library, nullptr);
  // An empty library would otherwise pass, as the loop below would have nothing to check.
  ASSERT_FALSE(library->DialogIds().empty());
  for (int id : library->DialogIds()) {
    // Used without a null check because the id comes from the same library's list.
    const platform::DialogTemplate& dialog = *library->Dialog(id);
    // Given the id and null pointers, the frame takes title, bounds and controls from the template
    // of that id, as the checks below expect. It is destroyed at the end of the round, before the
    // next dialog is built.
    platform::FrameWindow frame(id, nullptr, nullptr);
    EXPECT_EQ(frame.Id(), id);
    EXPECT_EQ(frame.Title(), dialog.title);
    EXPECT_EQ(frame.Bounds(), dialog.rect);
    // Children stand in template order, one for each control, so index i pairs them. A different
    // count ends the test before the loop could run past the shorter list.
    ASSERT_EQ(frame.Children().size(), dialog.controls.size()) << "dialog " << id;
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
      const platform::Window& control = *frame.Children()[i];
      EXPECT_EQ(control.Id(), dialog.controls[i].id) << "dialog " << id;
      EXPECT_EQ(control.Kind(), dialog.controls[i].kind) << "dialog " << id;
      // The line above asks the window what it is, this one looks at the class that was made. A
      // window of the wrong class that reports the right kind is caught here.
      EXPECT_EQ(KindOfWindow(control), dialog.controls[i].kind) << "dialog " << id << " control " << control.Id();
      EXPECT_EQ(control.Bounds(), dialog.controls[i].rect);
      EXPECT_EQ(control.Owner(), &frame);
      EXPECT_TRUE(control.IsVisible());
    }
  }
}

// A picture is shown as its bitmap's text picture: every bitmap a template names has one.
TEST_F(ResourceTemplatesTest, EveryBitmapATemplateNamesHasATextPicture) {
  const platform::ResourceLibrary* library = platform::Windows().Resources();
  ASSERT_NE(library, nullptr);
  int pictures = 0;
  for (int id : library->DialogIds()) {
    for (const platform::ControlTemplate& control : library->Dialog(id)->controls) {
      // A picture with bitmap 0 names no bitmap, so there is nothing to look up.
      if (control.kind != K::kPicture || control.bitmap == 0) continue;
      ++pictures;
      std::optional<platform::BitmapSize> bitmap = library->Bitmap(control.bitmap);
      ASSERT_TRUE(bitmap.has_value()) << "dialog " << id << " bitmap " << control.bitmap;
      // A bitmap entry may give a size and no rows, so finding the bitmap does not yet prove that
      // there is something to show.
      EXPECT_FALSE(bitmap->rows.empty()) << "dialog " << id << " bitmap " << control.bitmap;
    }
  }
  // Without a picture that names a bitmap, the loop would have checked nothing.
  EXPECT_GT(pictures, 0);
}

}  // namespace
