/*
 * Checks how wrapped text is measured, broken and clipped, and how a label is lined up with the
 * control it belongs to. The drawing tests read back the items recorded by a presentation space or
 * by a window's last paint, so positions and texts are compared instead of pixels. Rectangles are
 * x, y, width and height with y growing upwards, so y is the lower edge.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/presentation_space.h"
#include "platform/static_controls.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/dialog_base.h"

namespace {

using platform::Rect;

struct WrapCase {
  const char* name;
  const char* text;
  // "Hello\r\nworld" takes 8 + 3 + 8 = 19. With an empty line between, it takes 8 + 6 + 8 = 22:
  // the empty line counts six eighths in place of the gap of three.
  int eighths;  // height used, in eighths of a line
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class WrappedTextTest : public ::testing::TestWithParam<WrapCase> {};

// The default font: 12 pixels a line, so 3/8 of a line is 4 and 3/4 is 9.
TEST_P(WrappedTextTest, LineEndsAddThreeEighthsAndEmptyLinesThreeQuartersOfALine) {
  platform::PresentationSpace space(platform::kDefaultFont);
  const int h = space.Metrics().LineHeight();
  int height = DrawWrappedText(space, GetParam().text, Rect{0, 0, 200, 1000}, kWrapMeasureOnly);
  int whole = GetParam().eighths / 8;
  int rest = GetParam().eighths % 8;
  // Whole lines and the rest are worked out apart, and the division drops fractions: 19 gives 2 *
  // 12 + 36 / 8 = 28, and 22 gives 24 + 9 = 33.
  EXPECT_EQ(height, whole * h + rest * h / 8);
  EXPECT_TRUE(space.Items().empty()) << "measuring draws nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, WrappedTextTest,
                         ::testing::Values(WrapCase{"OneLine", "Hello", 8},
                                           WrapCase{"LineEnd", "Hello\r\nworld", 19},
                                           WrapCase{"EmptyLine", "Hello\r\n\r\nworld", 22}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WrappedText, LeadingBlanksOfALineAreNotDrawnAndALongTextBreaksAtWords) {
  platform::PresentationSpace space(platform::kDefaultFont);
  // 5 pixels a character: 60 pixels hold 12.
  int widest = 0;
  // Without its leading blanks, "one two three" is 13 characters or 65 pixels, so the break falls
  // before "three". The widest value is the full 60 of the rectangle, although the longer line
  // needs only 50.
  DrawWrappedText(space, "   one two three four", Rect{0, 0, 60, 100}, 0, &widest);
  ASSERT_EQ(space.Items().size(), 2u);
  EXPECT_EQ(space.Items()[0].text, "one two");
  EXPECT_EQ(space.Items()[1].text, "three four");
  EXPECT_EQ(widest, 60);
}

TEST(WrappedText, LinesBelowTheRectangleAreNotDrawn) {
  platform::PresentationSpace space(platform::kDefaultFont);
  // The first line and its gap use 12 + 4 = 16 of the 20 pixels, and the 4 left cannot hold
  // another line. The returned height still includes that gap.
  int height = DrawWrappedText(space, "one\r\ntwo\r\nthree", Rect{0, 0, 100, 20}, 0);
  EXPECT_EQ(height, 12 + 4);
  ASSERT_EQ(space.Items().size(), 1u);
  EXPECT_EQ(space.Items()[0].text, "one");
}

class TextLabelTest : public DialogTest {};

// The four numbers after the kind are x, y, width and height. In the first pair the picture is
// taller, 40 against 20; in the second the label is, 50 against 20.
constexpr const char* kLabels =
    "dialog 700 0 0 300 200 Labels\n"
    "  control 701 picture 10 100 32 40\n"
    "  control 702 static 50 110 200 20 text=Short\n"
    "  control 703 picture 10 20 32 20\n"
    "  control 704 static 50 10 200 50 text=A taller label\n"
    "end\n";

TEST_F(TextLabelTest, TheShorterOfLabelAndAnchorIsCentredOnTheTaller) {
  UseLibrary(std::string("string 675 8.System Sans\nstring 676 8.System Sans\n") + kLabels);
  TDialogBase dialog(700, nullptr, nullptr);
  // The left edge becomes 10 + 32 + 10 = 52 and the right edge stays at 250, which leaves a width
  // of 198. Centring gives y = 100 + (40 - 20) / 2 = 110.
  AttachTextLabel(dialog, 702, 701, 10);
  // Here the picture moves, to y = 10 + (50 - 20) / 2 = 25.
  AttachTextLabel(dialog, 704, 703, -1);
  // Label centred on the taller anchor, placed 10 pixels right of it, its right edge kept.
  EXPECT_EQ(dialog.Child(702)->Bounds(), (Rect{52, 110, 198, 20}));
  EXPECT_EQ(dialog.Child(701)->Bounds(), (Rect{10, 100, 32, 40}));
  // A taller label moves the anchor; margin -1 keeps the label's place.
  EXPECT_EQ(dialog.Child(704)->Bounds(), (Rect{50, 10, 200, 50}));
  EXPECT_EQ(dialog.Child(703)->Bounds(), (Rect{10, 25, 32, 20}));
}

TEST_F(TextLabelTest, ALabelPaintsItsTextInDarkBlueCentredVertically) {
  UseLibrary(std::string("string 675 8.System Sans\nstring 676 8.System Sans\n") + kLabels);
  TDialogBase dialog(700, nullptr, nullptr);
  // Anchor 0 attaches the label to no picture, and with margin -1 it keeps its own bounds.
  AttachTextLabel(dialog, 704, 0, -1);
  platform::Window& label = *dialog.Child(704);
  label.Repaint();
  ASSERT_EQ(label.LastPaint().size(), 1u);
  const platform::DrawItem& item = label.LastPaint()[0];
  EXPECT_EQ(item.text, "A taller label");
  EXPECT_EQ(item.color, platform::Color::kDarkBlue);
  // 50 high, one line of 12: the top comes down by 19, the line lies at 50 - 19 - 12.
  EXPECT_EQ(item.rect.y, 50 - 19 - 12);
}

}  // namespace
