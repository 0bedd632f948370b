/*
 * Paints windows and pop-ups onto screens of character cells held in memory and checks the glyphs,
 * attributes and cursor that come out. The fixture builds one dialog with many kinds of control
 * and gives them their state; its tests then set the focus, paint a fresh screen and compare rows
 * of text and single cells. Other tests hand rectangles straight to CellProjection, which turns
 * pixels into cells, and so pin its arithmetic apart from the drawing. The rest cover the pop-ups,
 * text wrapping, filling under a clip, and the dialogs of a whole resource library.
 */
#include "platform/screen_painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/cell_projection.h"
#include "platform/container.h"
#include "platform/entry_field.h"
#include "platform/frame_window.h"
#include "platform/key_help.h"
#include "platform/list_controls.h"
#include "platform/static_controls.h"
#include "platform/text.h"
#include "platform/user_input.h"
#include "support/screen_texts.h"
#include "tests/platform/window_test_support.h"

// The terminal's drawing of every kind of control, on screens of a fixed size. The dialog
// is 390 by 264 pixels in the default font (5 by 12 pixels a character): on 80 by 24 cells
// every pixel column of 5 and row of 12 is one cell inside the frame.
namespace {

using platform::CellPosition;
using platform::CellRect;
using platform::CellScreen;
using platform::ContainerRecord;

// The four numbers after a control's kind are left, bottom, width and height in pixels, measured
// from the lower left corner. Control 301 at 10 240 100 12 starts two cells in, and its top is 264
// - 252 = 12 pixels down, one row; with the frame that is column 3, row 2 of the screen. Moving a
// control here shifts the expected rows and the cell positions used in the tests below.
constexpr const char* kEveryControl =
    "dialog 500 0 0 390 264 Every Control\n"
    "  control 301 checkbox 10 240 100 12 group tabstop text=Box\n"
    "  control 302 radiobutton 10 228 100 12 group tabstop text=One\n"
    "  control 303 radiobutton 110 228 80 12 text=Two\n"
    "  control 304 entryfield 10 216 60 12 group tabstop text=abc\n"
    "  control 305 entryfield 110 216 60 12 tabstop masked text=pw\n"
    "  control 306 static 10 192 100 24 text=A static text that wraps\n"
    "  control 307 groupbox 200 180 180 72 text=Group\n"
    "  control 308 picture 210 192 60 36 bitmap=7\n"
    "  control 309 listbox 10 96 100 60 group tabstop\n"
    "  control 310 dropdown 120 144 75 12 tabstop\n"
    "  control 311 container 200 96 180 72 tabstop\n"
    "  control 312 tree 120 36 70 60 tabstop\n"
    "  control 313 checkbox 10 60 100 12 tabstop text=Off\n"
    "  control 1 pushbutton 10 12 50 12 group tabstop text=OK\n"
    "  control 2 pushbutton 70 12 50 12 tabstop text=Cancel\n"
    "end\n"
    "bitmap 7 60 36\n"
    "  row |/\\|\n"
    "  row |\\/|\n"
    "bitmap 9 16 16\n"
    "  row |+|\n";

// Holds one shown dialog in a known state. googletest makes a new fixture object for each test, so
// a focus, selection or item changed in one test does not reach the next.
class ScreenPainterTest : public WindowTest {
 protected:
  // The library has to be in place before the frame, which finds its template by the number 500.
  // Tests that look at the focus or the cursor set the focus themselves.
  void SetUp() override {
    WindowTest::SetUp();
    UseLibrary(kEveryControl);
    frame = std::make_unique<platform::FrameWindow>(500, nullptr, nullptr);
    frame->Show();
    frame->Find<platform::CheckBox>(301)->SetChecked(true);
    frame->Find<platform::RadioButton>(302)->SetChecked(true);
    auto* list = frame->Find<platform::ListBox>(309);
    // Four items go into a box of five rows, two of them border, so delta is held but does not
    // show: the drawing has to stop at the border.
    for (const char* item : {"alpha", "bravo", "charlie", "delta"}) list->Append(item);
    list->Select(1);
    auto* drop = frame->Find<platform::DropDown>(310);
    drop->Append("first");
    drop->Append("second");
    drop->Select(1);
    auto* details = frame->Find<platform::Container>(311);
    // A column's function gets a record and gives the text of its cell. The second column works
    // from the record's own text: C: gives 900 MB and D: gives 12 MB.
    details->AddColumn({"Drive", [](const ContainerRecord& r) { return r.Text(); }, true});
    details->AddColumn({"Free", [](const ContainerRecord& r) { return r.Text() == "C:" ? "900 MB" : "12 MB"; }});
    details->Insert(drives[0]);
    details->Insert(drives[1]);
    details->Select(&drives[1]);
    auto* tree = frame->Find<platform::Container>(312);
    tree->Insert(pages[0]);
    // The second argument is the parent, so Names is drawn two columns further in than Adapters.
    tree->Insert(pages[1], &pages[0]);
    tree->Insert(pages[2]);
    // The one disabled control of the dialog, there to be drawn dim.
    frame->Find<platform::Window>(313)->Disable();
  }
  // The frame goes first, so that no window of this fixture outlives what WindowTest has set up.
  void TearDown() override {
    frame.reset();
    WindowTest::TearDown();
  }

  // Starts from a new screen each time, so what a test reads comes from the present state of the
  // frame and not from an earlier drawing. A change to the frame shows only after another call.
  CellScreen Paint(int columns, int rows) {
    CellScreen screen(columns, rows);
    platform::ScreenPainter::PaintWindow(screen, *frame);
    return screen;
  }

  // Selections and parents name these records by address, so they have to stay in place while the
  // frame lives. Members are destroyed in reverse order, and declaring them before the frame keeps
  // them the longer-lived ones.
  ContainerRecord drives[2] = {ContainerRecord("C:"), ContainerRecord("D:")};
  ContainerRecord pages[3] = {ContainerRecord("Server", 9), ContainerRecord("Names"), ContainerRecord("Adapters")};
  std::unique_ptr<platform::FrameWindow> frame;
};

// Compares the whole drawing, so a control that moves, grows or spills into its neighbour fails on
// the row where it happens. The window needs 390 / 5 = 78 by 264 / 12 = 22 cells and the frame
// makes that exactly 80 by 24, so neither scaling nor scrolling plays a part.
TEST_F(ScreenPainterTest, EveryControlKindOnEightyByTwentyFour) {
  frame->Descendant(304)->SetFocus();
  CellScreen screen = Paint(80, 24);
  // The rows of the picture look one column too long because a doubled backslash in the source is
  // one character. The picture is two characters wide in a control of twelve cells from column 43,
  // so it is centred to column 48; its two rows begin at the top of the three it has.
  const std::vector<std::string> expected = {
      "+------------------------------- Every Control --------------------------------+",
      "|                                                                              |",
      "|  [x] Box                               +- Group --------------------------+  |",
      "|  (*) One             ( ) Two           |                                  |  |",
      "|  abc_________        **__________      |      /\\                          |  |",
      "|  A static text that                    |      \\/                          |  |",
      "|  wraps                                 |                                  |  |",
      "|                                        +----------------------------------+  |",
      "|                                                                              |",
      "|                                        +----------------------------------+  |",
      "|  +------------------+  [second      v] | Drive | Free                     |  |",
      "|  | alpha            |                  | C:    | 900 MB                   |  |",
      "|  | bravo            |                  | D:    | 12 MB                    |  |",
      "|  | charlie          |                  |                                  |  |",
      "|  +------------------+                  +----------------------------------+  |",
      "|                        +------------+                                        |",
      "|                        | + Server   |                                        |",
      "|  [ ] Off               |   Names    |                                        |",
      "|                        | Adapters   |                                        |",
      "|                        +------------+                                        |",
      "|                                                                              |",
      "|    [>OK<]    [ Cancel ]                                                      |",
      "|                                                                              |",
      "+------------------------------------------------------------------------------+",
  };

  for (int row = 0; row < 24; ++row) EXPECT_EQ(screen.Line(row), expected[static_cast<std::size_t>(row)]) << "row " << row;

  // The focus is reversed and the cursor stands at its caret; the default button is bold, a
  // disabled control dim, the selected items of controls without the focus underlined.
  EXPECT_EQ(screen.Cursor(), (CellPosition{6, 4}));
  // The field starts at column 3 and holds three characters, which puts the caret at column 6. The
  // reversal already begins at the first cell of the field.
  EXPECT_TRUE(screen.At(3, 4).attributes & platform::kCellReverse);
  EXPECT_FALSE(screen.At(22, 4).attributes & platform::kCellReverse);
  // Column 6 is the mark inside the brackets of OK, column 16 the cell after the opening bracket
  // of Cancel.
  EXPECT_TRUE(screen.At(6, 21).attributes & platform::kCellBold);
  EXPECT_FALSE(screen.At(16, 21).attributes & platform::kCellBold);
  EXPECT_TRUE(screen.At(3, 17).attributes & platform::kCellDim);
  EXPECT_FALSE(screen.At(3, 2).attributes & platform::kCellDim);
  // The focus is in the entry field, so these two selected rows carry the underline alone.
  // Reversed, they would look like a second focus.
  for (CellPosition selected : {CellPosition{5, 12} /* bravo */, CellPosition{43, 12} /* D: */}) {
    EXPECT_TRUE(screen.At(selected.column, selected.row).attributes & platform::kCellUnderline) << selected.column;
    EXPECT_FALSE(screen.At(selected.column, selected.row).attributes & platform::kCellReverse) << selected.column;
  }
  EXPECT_FALSE(screen.At(5, 11).attributes & platform::kCellUnderline);  // alpha
}

// The focused control's selected row is reversed, apart from a selected row elsewhere; a
// tree or list shows its cursor row as soon as it has the focus, selected or not.
TEST_F(ScreenPainterTest, TheFocusedSelectionIsDrawnApartAndTheCursorRowShowsAtOnce) {
  // SetUp has selected a row in both the list box and the container, so one painting shows a
  // selection with the focus beside one without it.
  frame->Descendant(309)->SetFocus();
  CellScreen screen = Paint(80, 24);
  EXPECT_TRUE(screen.At(5, 12).attributes & platform::kCellReverse);     // bravo, focused
  EXPECT_FALSE(screen.At(43, 12).attributes & platform::kCellReverse);   // D:, not
  EXPECT_TRUE(screen.At(43, 12).attributes & platform::kCellUnderline);
  // Nothing in the tree was ever selected, so its cursor is on the first row. The > takes a column
  // that is blank without the focus, and the texts do not move.
  frame->Descendant(312)->SetFocus();
  screen = Paint(80, 24);
  EXPECT_EQ(screen.Line(16).substr(25, 14), "|>+ Server   |");
  EXPECT_EQ(screen.Cursor(), (CellPosition{26, 16}));
  EXPECT_FALSE(screen.At(28, 16).attributes & platform::kCellReverse);  // the cursor is not a selection
}

TEST_F(ScreenPainterTest, TheFocusIsShownOnEveryKind) {
  struct Focus {
    int id;
    CellPosition cursor;
  };
  // The place of the cursor depends on the kind: between the brackets of a check box or radio
  // button, after the last character of a field (305 starts at column 23 and holds two, so 25), on
  // the first character of a drop-down, on the bracket of a push button. In a list, container or
  // tree it is in the marker column, on the selected row or, with no selection, the first.
  for (Focus focus : {Focus{301, {4, 2}}, Focus{302, {4, 3}}, Focus{305, {25, 4}}, Focus{309, {4, 12}},
                      Focus{310, {26, 10}}, Focus{311, {42, 12}}, Focus{312, {26, 16}}, Focus{2, {15, 21}}}) {
    frame->Descendant(focus.id)->SetFocus();
    CellScreen screen = Paint(80, 24);
    EXPECT_EQ(screen.Cursor(), focus.cursor) << "control " << focus.id;
    // In the three kinds excepted here the cursor is beside the text of its row, in a cell that
    // need not be reversed.
    EXPECT_TRUE(screen.At(focus.cursor.column, focus.cursor.row).attributes & platform::kCellReverse ||
                focus.id == 311 || focus.id == 312 || focus.id == 309)
        << "control " << focus.id;
  }
  // A read-only drop-down offers no list.
  frame->Find<platform::DropDown>(310)->SetReadOnly(true);
  // The v gives way to a blank and the field keeps its 15 columns.
  EXPECT_EQ(Paint(80, 24).Line(10).substr(25, 15), "[second       ]");
  // A list with the focus marks its cursor.
  frame->Descendant(309)->SetFocus();
  EXPECT_EQ(Paint(80, 24).Line(12), "|  |>bravo            |                  | D:    | 12 MB                    |  |");
}

TEST_F(ScreenPainterTest, AnOpenDropDownShowsItsListBelowItsFieldWithTheCursorOnIt) {
  frame->Descendant(310)->SetFocus();
  // The key is given to the frame, not to a control, so the drop-down must have the focus by now.
  platform::UserInput::PressKey(*frame, platform::Key::kF4);
  CellScreen screen = Paint(80, 24);
  EXPECT_EQ(screen.Line(10).substr(25, 15), "[second      v]");
  // The list takes the columns of its field, 25 to 39, and starts one row below it with a border,
  // two items and a border.
  EXPECT_EQ(screen.Line(11).substr(25, 15), "+-------------+");
  EXPECT_EQ(screen.Line(12).substr(25, 15), "| first       |");
  EXPECT_EQ(screen.Line(13).substr(25, 15), "|>second      |");
  EXPECT_EQ(screen.Line(14).substr(25, 15), "+-------------+");
  EXPECT_EQ(screen.Cursor(), (CellPosition{26, 13}));
  EXPECT_TRUE(screen.At(27, 13).attributes & platform::kCellReverse);
  EXPECT_FALSE(screen.At(27, 12).attributes & platform::kCellReverse);

  // A longer list shows as many rows as it has room for, and follows its cursor.
  auto* drop = frame->Find<platform::DropDown>(310);
  // The items are added while the list is open, so the next painting has to take them in. There
  // are ten then and End goes to the last; rows 12 to 19 hold eight, so the first one showing is
  // 10 - 8 + 1 = 3.
  for (int i = 3; i <= 10; ++i) drop->Append("item " + std::to_string(i));
  platform::UserInput::PressKey(*frame, platform::Key::kEnd);
  screen = Paint(80, 24);
  EXPECT_EQ(screen.Line(12).substr(25, 15), "| item 3      |");
  EXPECT_EQ(screen.Line(19).substr(25, 15), "|>item 10     |");
  EXPECT_EQ(screen.Line(20).substr(25, 15), "+-------------+");
  // Closed again, the window shows what lay under the list.
  platform::UserInput::PressKey(*frame, platform::Key::kEscape);
  // These columns lie between the list box and the container, where the window itself has only
  // blanks.
  EXPECT_EQ(Paint(80, 24).Line(12).substr(25, 15), std::string(15, ' '));
}

TEST_F(ScreenPainterTest, AWindowLargerThanTheScreenGivesUpItsGapsAndIsScrolledToTheFocus) {
  // Even with no gap left and its texts wrapped the window needs more than 40 by 10 cells:
  // its texts stay whole, and the view follows the focus.
  frame->Descendant(1)->SetFocus();
  CellScreen screen = Paint(40, 10);
  std::string text = screen.Text();
  EXPECT_NE(text.find("[>OK<]"), std::string::npos) << text;
  EXPECT_NE(text.find("[ Cancel ]"), std::string::npos) << text;
  // The title stands in the top border, so its absence shows that the view has moved down to the
  // buttons.
  EXPECT_EQ(text.find("Every Control"), std::string::npos) << text;
  ASSERT_TRUE(screen.Cursor().has_value());
  // The cursor counts in cells of the screen after scrolling, not in cells of the whole window;
  // otherwise it would miss the bracket of OK.
  EXPECT_EQ(screen.At(screen.Cursor()->column, screen.Cursor()->row).glyph, "[");

  frame->Descendant(301)->SetFocus();
  screen = Paint(40, 10);
  // A corner in the first cell shows that the view has gone back both up and left.
  EXPECT_EQ(screen.Line(0).substr(0, 2), "+-") << screen.Text();
  EXPECT_NE(screen.Line(0).find(" Every Control "), std::string::npos) << screen.Text();
  // At 80 by 24 this text breaks after "that". Here its 24 characters have to stand on one row,
  // since a line end between them would defeat the search.
  EXPECT_NE(screen.Text().find("A static text that wraps"), std::string::npos) << screen.Text();
}

TEST_F(ScreenPainterTest, AChildDialogShowsOverItsParentDrawnDim) {
  UseLibrary(std::string(kEveryControl) +
             "dialog 700 0 0 100 60 Child\n"
             "  control 701 checkbox 10 30 80 12 group tabstop text=Inner\n"
             "end\n");
  // A fresh frame of the same template, without the items and marks that SetUp gave the first one.
  frame = std::make_unique<platform::FrameWindow>(500, nullptr, nullptr);
  frame->Show();
  platform::FrameWindow child(700, nullptr, nullptr);
  child.Show();
  child.Descendant(701)->SetFocus();
  CellScreen screen(80, 24);
  // The windows go from the lowest to the topmost: each is drawn over those before it, and the
  // last one gets the cursor.
  platform::ScreenPainter::PaintWindows(screen, {frame.get(), &child});
  const std::string text = screen.Text();
  EXPECT_NE(text.find("Every Control"), std::string::npos) << text;
  EXPECT_NE(text.find("[ Cancel ]"), std::string::npos) << text;
  EXPECT_NE(text.find(" Child "), std::string::npos) << text;
  // The parent is dim; the child, drawn over it, is not, and has the cursor.
  EXPECT_TRUE(screen.At(3, 2).attributes & platform::kCellDim) << "[x] Box";
  ASSERT_TRUE(screen.Cursor().has_value());
  const platform::Cell& inner = screen.At(screen.Cursor()->column, screen.Cursor()->row);
  EXPECT_EQ(inner.glyph, " ");
  EXPECT_FALSE(inner.attributes & platform::kCellDim);
  EXPECT_NE(screen.Line(screen.Cursor()->row).find("[ ] Inner"), std::string::npos) << text;
}

// Smaller screens take every drawing too, clipped to what fits.
TEST_F(ScreenPainterTest, ATinyScreenStillShowsTheFocusAndAPopUpsButton) {
  frame->Descendant(301)->SetFocus();
  // One cell has no room for a border, so there the painting only has to come to its end. From
  // five columns on the cursor must be on the x of the focused check box.
  for (auto [columns, rows] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{12, 4}}) {
    CellScreen screen = Paint(columns, rows);
    if (columns >= 5) {
      ASSERT_TRUE(screen.Cursor().has_value());
      EXPECT_EQ(screen.At(screen.Cursor()->column, screen.Cursor()->row).glyph, "x") << screen.Text();
    }
    platform::MessageBoxRecord box;
    box.text = "A text far longer than the screen is wide.";
    platform::ScreenPainter::PaintMessageBox(screen, box, 0);
    int first = 3;
    platform::ScreenPainter::PaintHelpPanel(screen, platform::HelpPanel{1, "Help", box.text}, first);
    platform::ScreenPainter::PaintWaitMessage(screen, box.text);
    // The wait pop-up has no button, so the message box is painted once more as the last; the
    // cursor checked below is then the one on its button.
    platform::ScreenPainter::PaintMessageBox(screen, box, 0);
    if (rows >= 3 && columns >= 5) {
      ASSERT_TRUE(screen.Cursor().has_value());
      EXPECT_LT(screen.Cursor()->column, columns);
      EXPECT_LT(screen.Cursor()->row, rows);
    }
  }
}

// Two texts of one line each, side by side, too long for one row of the screen together.
TEST_F(WindowTest, ATextThatItsCellsCannotHoldWrapsOntoRowsMadeBelowIt) {
  // The texts have 48 and 49 characters, together more than the 78 columns inside the frame, while
  // their controls are only 50 pixels, ten cells, wide. Each therefore has to take room from the
  // gaps and wrap as well.
  UseLibrary(
      "dialog 600 0 0 390 264 Texts\n"
      "  control 601 static 10 240 50 12 text=one two three four five six seven eight nine ten\n"
      "  control 602 static 200 240 50 12 text=alpha bravo charlie delta echo foxtrot golf hotel\n"
      "  control 603 entryfield 200 216 60 12 tabstop text=field\n"
      "  control 604 picture 10 12 5 12 bitmap=3\n"
      "  control 605 picture 30 12 15 12 bitmap=4\n"
      "  control 606 picture 50 12 15 12 bitmap=5\n"
      "end\n"
      "bitmap 3 5 12\n"
      "  row |#|\n"
      "bitmap 4 15 12\n"
      "  row |<=>|\n"
      "  row |<->|\n"
      "bitmap 5 15 12\n");
  platform::FrameWindow frame(600, nullptr, nullptr);
  frame.Show();
  CellScreen screen(80, 24);
  platform::ScreenPainter::PaintWindow(screen, frame);
  const std::string text = screen.Text();
  // Gives the first row that holds the part, or -1 where none does. A part broken across two rows
  // is not found, so ask for words that stay together.
  auto rowOf = [&](const std::string& part) {
    for (int row = 0; row < 24; ++row) {
      if (screen.Line(row).find(part) != std::string::npos) return row;
    }
    return -1;
  };
  EXPECT_EQ(text.find("…"), std::string::npos) << text;
  // Both controls have their top 12 pixels below that of the window, which is row 2 with the
  // frame. Wrapping adds rows below and leaves the first line where it was.
  EXPECT_EQ(rowOf("one two"), 2) << text;
  EXPECT_EQ(rowOf("alpha bravo"), 2) << text;
  for (const char* word : {"ten", "hotel"}) EXPECT_GT(rowOf(word), 2) << word << "\n" << text;
  // The field keeps its row of gap below the text.
  EXPECT_EQ(rowOf("field"), rowOf("hotel") + 2) << text;
  // A picture gets the rows of its text picture, and shows no number where its bitmap has
  // no picture.
  EXPECT_EQ(rowOf("<=>") + 1, rowOf("<->")) << text;
  // Bitmap 4 has two rows of text in a control one row high. The added row goes below, so the
  // neighbour in the same pixel row still starts level with it.
  EXPECT_EQ(rowOf("#"), rowOf("<=>")) << text;
  // None of the dialog's texts holds this digit, so it could only be the number of the bitmap
  // without rows.
  EXPECT_EQ(text.find('5'), std::string::npos) << text;
}

TEST(CellProjection, PixelsFallOnCellsWithTheYAxisFlipped) {
  // A cell of this font is 5 wide and 10 + 2 = 12 high. The window's lower left corner is at 100,
  // 100, and the rectangles below are desktop pixels too, not distances from that corner.
  platform::FontMetrics font{5, 10, 2};
  platform::CellProjection projection({100, 100, 390, 264}, font, 80, 24);
  EXPECT_EQ(projection.Box(), (CellRect{0, 0, 80, 24}));
  EXPECT_EQ(projection.Inside(), (CellRect{1, 1, 78, 22}));
  // The top left corner, a control at the bottom, and one without size.
  EXPECT_EQ(projection.Project({100, 352, 50, 12}), (CellRect{1, 1, 10, 1}));
  // Column (110 - 100) / 5 = 2 becomes 3 with the frame, and the lowest 24 pixels are the last two
  // inside rows, 21 and 22. The 78 columns run past the right border, since projecting does not
  // clip.
  EXPECT_EQ(projection.Project({110, 100, 390, 24}), (CellRect{3, 21, 78, 2}));
  EXPECT_TRUE(projection.Project({150, 150, 0, 0}).Empty());
}

TEST(CellProjection, ASmallWindowIsCentredInItsFontsCells) {
  platform::CellProjection projection({0, 0, 100, 60}, platform::FontMetrics{5, 10, 2}, 80, 24);
  // 100 / 5 = 20 columns and 60 / 12 = 5 rows, with 2 more each for the frame. That leaves (80 -
  // 22) / 2 = 29 on the left and (24 - 7) / 2, rounded down to 8, above.
  EXPECT_EQ(projection.Box(), (CellRect{29, 8, 22, 7}));
  EXPECT_EQ(projection.CellWidth(), 5);
  EXPECT_EQ(projection.CellHeight(), 12);
}

TEST(CellProjection, AWindowTooLargeScalesUpToTwiceThenShrinksEvenly) {
  platform::FontMetrics font{5, 10, 2};
  // In cells of 5 by 12 this window would be 120 columns wide. The cells grow instead, each
  // direction by its own factor, to about 7.7 by 18.2 pixels, which is still below twice the
  // font's size.
  platform::CellProjection fits({0, 0, 600, 400}, font, 80, 24);
  EXPECT_NEAR(fits.CellWidth(), 600.0 / 78, 1e-9);
  EXPECT_NEAR(fits.CellHeight(), 400.0 / 22, 1e-9);
  EXPECT_EQ(fits.Box(), (CellRect{0, 0, 80, 24}));

  // Nothing in it needs its cells: it is drawn smaller still.
  platform::CellProjection shrinks({0, 0, 1000, 800}, font, 80, 24);
  // Filling the screen would take 1000 / 78, about 12.8 pixels a column, so the limit of 2 * 5 =
  // 10 holds. The 100 columns that result are pressed into 78, which is why the upper right
  // quarter below measures 39 by 11 cells and not 50 columns.
  EXPECT_EQ(shrinks.CellWidth(), 10);
  EXPECT_EQ(shrinks.CellHeight(), 24);
  EXPECT_EQ(shrinks.Box(), (CellRect{0, 0, 80, 24}));
  EXPECT_EQ(shrinks.Project({500, 400, 500, 400}), (CellRect{40, 1, 39, 11}));
}

// What a control needs: its place, and the columns it needs where it needs more.
platform::CellNeed Need(const platform::Rect& desktop, int columns = 0) {
  platform::CellNeed need;
  need.desktop = desktop;
  // Zero asks for nothing beyond the cells that the pixels cover.
  need.columns = columns;
  return need;
}

// A window of 200 by 100 pixels in a font of 5 by 12: 40 by 9 cells where nothing needs more.
TEST(CellProjection, AControlThatNeedsMoreColumnsWidensAndPushesWhatLiesRightOfIt) {
  platform::FontMetrics font{5, 10, 2};
  // The first two share a pixel row; the third lies under the first with the same left edge and
  // width.
  const platform::Rect narrow{10, 50, 50, 12}, beside{100, 50, 50, 12}, below{10, 10, 50, 12};
  platform::CellProjection even({0, 0, 200, 100}, font, 80, 24, {Need(narrow), Need(beside), Need(below)});
  EXPECT_EQ(even.Box().width, 42);
  EXPECT_EQ(even.Project(narrow).width, 10);

  // The first control covers 10 columns and asks for 20. The other 10 widen the window from 42 to
  // 52 and move its right neighbour from inside column 20 to 30.
  platform::CellProjection pushed({0, 0, 200, 100}, font, 80, 24, {Need(narrow, 20), Need(beside), Need(below)});
  // The window is centred, so its left edge moves as it widens; positions are therefore counted
  // from the inside.
  const CellRect inside = pushed.Inside();
  EXPECT_EQ(pushed.Box().width, 52);
  EXPECT_EQ(pushed.Project(narrow), (CellRect{inside.column + 2, inside.row + 3, 20, 1}));
  EXPECT_EQ(pushed.Project(beside).column, inside.column + 30);
  EXPECT_EQ(pushed.Project(beside).width, 10);
  // The row below, not beside it, keeps its place and width.
  EXPECT_EQ(pushed.Project(below).column, inside.column + 2);
}

TEST(CellProjection, BeyondTheScreenTheGapsGiveTheirRoomAndTheRestScrolls) {
  platform::FontMetrics font{5, 10, 2};
  const platform::Rect wide{10, 100, 200, 12}, beside{300, 100, 50, 12};
  // 78 columns where nothing needs more; 20 more are asked for.
  platform::CellProjection tight({0, 0, 390, 200}, font, 80, 24, {Need(wide, 60), Need(beside, 10)});
  // The first control covers 40 columns and asks for 60. Both needs make 60 + 10 = 70, which
  // leaves 8 of the 78 columns for gaps, so nothing has to scroll.
  EXPECT_EQ(tight.Box().width, 80);
  const CellRect text = tight.Project(wide);
  const CellRect next = tight.Project(beside);
  EXPECT_EQ(text.width, 60);
  EXPECT_EQ(next.width, 10);
  // Right() is the first column past a rectangle, so one more leaves one column free.
  EXPECT_GE(next.column, text.Right() + 1) << "a column of gap stays";
  EXPECT_LE(next.Right(), tight.Inside().Right());

  // 100 columns cannot fit 78: the window is as small as its needs allow, and scrolls.
  platform::CellProjection scrolls({0, 0, 390, 200}, font, 80, 24, {Need(wide, 90), Need(beside, 10)});
  // Two columns of frame, and one of gap before, between and after the controls: 105 in all, on a
  // screen of 80.
  EXPECT_EQ(scrolls.Box().width, 2 + 1 + 90 + 1 + 10 + 1);
  EXPECT_EQ(scrolls.Project(wide).width, 90);
  // Scrolling changes what Project gives, so a rectangle from before it is out of date and has to
  // be asked for again.
  scrolls.ScrollToShow(scrolls.Project(beside));
  EXPECT_GT(scrolls.Scroll().column, 0);
  EXPECT_LT(scrolls.Project(beside).Right(), 80);
  EXPECT_EQ(scrolls.Project(beside).width, 10);
  // The rectangle touches the window's left and top edges (188 + 12 = 200), so showing it takes
  // both scroll values to zero.
  scrolls.ScrollToShow(scrolls.Project({0, 188, 10, 12}));  // back to the left
  EXPECT_EQ(scrolls.Scroll(), (CellPosition{0, 0}));
}

TEST(CellProjection, AWrappedTextGetsTheRowsOfItsLinesInTheColumnsItGets) {
  platform::FontMetrics font{5, 10, 2};
  const platform::Rect text{10, 60, 100, 12}, under{10, 40, 100, 12};
  // The function tells the rows for a number of columns. The text gets the 20 columns of its 100
  // pixels and so needs 3 rows; any narrower it would need 6.
  platform::CellNeed wraps{text, 5, 0, [](int columns) { return columns >= 20 ? 3 : 6; }};
  platform::CellProjection projection({0, 0, 200, 100}, font, 80, 24, {wraps, Need(under)});
  EXPECT_EQ(projection.Project(text).width, 20);
  EXPECT_EQ(projection.Project(text).height, 3);
  // The tops lie 28 and 48 pixels down, in rows 2 and 4, with one row free between them. The two
  // rows added to the upper text push the lower one down and keep that free row.
  EXPECT_EQ(projection.Project(under).row, projection.Project(text).Bottom() + 1);
}

TEST(MessageBoxPopUp, ShowsTitleTextAndButtonsWithTheFocusedOneReversed) {
  platform::MessageBoxRecord box;
  box.title = "Question";
  box.text = "Keep the changes?";
  box.buttons = platform::MessageBoxButtons::kYesNo;
  CellScreen screen(80, 24);
  // The last argument is the focused button, counted from 0, so 1 is No.
  platform::ScreenPainter::PaintMessageBox(screen, box, 1);
  std::string text = screen.Text();
  EXPECT_NE(text.find("+--------- Question ---------+"), std::string::npos) << text;
  EXPECT_NE(text.find("| Keep the changes?"), std::string::npos) << text;
  EXPECT_NE(text.find("[ Yes ]  [ No ]"), std::string::npos) << text;
  ASSERT_TRUE(screen.Cursor().has_value());
  // The cursor is on the opening bracket; the label starts two cells further on.
  const platform::Cell& no = screen.At(screen.Cursor()->column + 2, screen.Cursor()->row);
  EXPECT_EQ(no.glyph, "N");
  EXPECT_TRUE(no.attributes & platform::kCellReverse);
}

TEST(HelpPopUp, ShowsThePanelsTitleAndText) {
  // A single line end joins two lines into one paragraph, while an empty line stays as an empty
  // row.
  platform::HelpPanel panel{5800, "Products", "Choose the products\nto install.\n\nEach one has a page."};
  CellScreen screen(80, 24);
  int first = 5;  // past the end: the panel shows from its start
  platform::ScreenPainter::PaintHelpPanel(screen, panel, first);
  EXPECT_EQ(first, 0);
  std::string text = screen.Text();
  EXPECT_NE(text.find(" Products "), std::string::npos) << text;
  EXPECT_NE(text.find("| Choose the products to install."), std::string::npos) << text;
  EXPECT_NE(text.find("|                                                          |\n"), std::string::npos) << text;
  EXPECT_NE(text.find("| Each one has a page."), std::string::npos) << text;
  EXPECT_NE(text.find("[ OK ]"), std::string::npos) << text;
}

TEST(HelpPopUp, APanelLongerThanTheScreenScrollsAndSaysWhichLinesShow) {
  std::string text;
  // Forty paragraphs with an empty line between each pair make 40 + 39 = 79 lines; those at the
  // very end do not count.
  for (int i = 1; i <= 40; ++i) text += "Line " + std::to_string(i) + "\n\n";
  platform::HelpPanel panel{5800, "Products", text};
  CellScreen screen(80, 24);
  int first = 0;
  platform::ScreenPainter::PaintHelpPanel(screen, panel, first);
  std::string shown = screen.Text();
  EXPECT_NE(shown.find("| Line 1 "), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Line 40"), std::string::npos) << shown;
  EXPECT_NE(shown.find("lines 1-19 of 79, Up and Down scroll"), std::string::npos) << shown;
  first = 1000;  // past the end: the last lines that fill the pop-up
  screen = CellScreen(80, 24);
  platform::ScreenPainter::PaintHelpPanel(screen, panel, first);
  shown = screen.Text();
  EXPECT_EQ(first, 79 - 19);
  EXPECT_NE(shown.find("| Line 40 "), std::string::npos) << shown;
  EXPECT_EQ(shown.find("| Line 1 "), std::string::npos) << shown;
  EXPECT_NE(shown.find("lines 61-79 of 79"), std::string::npos) << shown;
}

TEST(WrapText, BreaksAfterTheLastBlankThatFitsAndAtLineEnds) {
  // "one two" fills the seven columns exactly, and the blank at the break belongs to neither line.
  EXPECT_EQ(platform::WrapText("one two three", 7), (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(platform::WrapText("a\nb c", 10), (std::vector<std::string>{"a", "b c"}));
  // A word longer than the width is cut, as there is no blank to break at.
  EXPECT_EQ(platform::WrapText("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  // Widths count characters, not bytes: Größe has 5 characters but 7 bytes in UTF-8, and would be
  // cut at 6 if bytes counted.
  EXPECT_EQ(platform::WrapText("Größe ändern", 6), (std::vector<std::string>{"Größe", "ändern"}));
}

TEST(CellScreenFill, PutsTheFirstCharacterInTheVisibleCellsOnly) {
  CellScreen screen(6, 3);
  screen.SetClip(CellRect{1, 0, 4, 2});
  // The rectangle covers columns -2 to 2 and rows -1 to 7, the clip columns 1 to 4 and rows 0 and
  // 1. What they share is columns 1 and 2 of two rows. Only the ä is used, although it takes two
  // bytes.
  screen.Fill(CellRect{-2, -1, 5, 9}, "äb", platform::kCellBold);
  EXPECT_EQ(screen.Text(), " ää\n ää\n\n");
  EXPECT_EQ(screen.At(2, 1).attributes, platform::kCellBold);
  EXPECT_EQ(screen.At(0, 1).attributes, 0u);
  screen.SetClip(std::nullopt);
  screen.Fill(CellRect{4, 0, 2, 3}, "x");
  // The tab turns the x in column 5 into a blank. The line end and the empty text that follow
  // change nothing: the x in column 4 of the last row is still there.
  screen.Fill(CellRect{5, 0, 1, 3}, "\t");
  screen.Fill(CellRect{0, 2, 6, 1}, "\n");
  screen.Fill(CellRect{0, 2, 6, 1}, "");
  EXPECT_EQ(screen.Text(), " ää x\n ää x\n    x\n");
}

}  // namespace

namespace {

TEST(WaitPopUp, ShowsTheMessageWithoutButtons) {
  CellScreen screen(80, 24);
  platform::ScreenPainter::PaintWaitMessage(screen, "Saving the configuration. Please wait.");
  std::string text = screen.Text();
  EXPECT_NE(text.find("| Saving the configuration. Please wait."), std::string::npos) << text;
  EXPECT_EQ(text.find("[ OK ]"), std::string::npos) << text;
}

}  // namespace

namespace {

// Every template of the resource library on a terminal of 80 by 24, drawn on the rows above
// its key line: the window fits them, frame and all, and no text of it is cut.
TEST_F(WindowTest, EveryTemplateOfTheLibraryKeepsItsTextsWholeOnEightyByTwentyFour) {
  // UseLibrary is not called here, so the loop runs over the resources in place after the
  // fixture's own SetUp.
  const platform::ResourceLibrary* library = platform::Windows().Resources();
  ASSERT_NE(library, nullptr);
  for (int id : library->DialogIds()) {
    const platform::DialogTemplate& dialog = *library->Dialog(id);
    platform::FrameWindow frame(id, nullptr, nullptr);
    frame.Show();
    CellScreen screen(80, platform::WindowRows(24));
    platform::ScreenPainter::PaintWindow(screen, frame);
    EXPECT_TRUE(FrameIsWhole(screen, dialog.title)) << "dialog " << id << "\n" << screen.Text();
    std::string missing;
    // The texts are gathered first, so that one failure lists all those cut in a dialog.
    for (const std::string& text : TextsNotWhole(screen, frame)) missing += text + "\n";
    EXPECT_EQ(missing, "") << "dialog " << id << "\n" << screen.Text();
  }
}

}  // namespace
