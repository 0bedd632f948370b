/*
 * Checks how text is measured and laid out: a font string gives metrics, and a PresentationSpace
 * built with that font uses them to decide how much of a text fits a rectangle. DrawText handles
 * one line a call and returns how many characters it took, line end included where it counts one.
 * What is drawn lands in Items() in call order, which is what the tests read back. Rectangles are
 * x, y, width, height with y growing upwards, so the first line sits at the top edge minus the
 * line height.
 */
#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "platform/presentation_space.h"

namespace {

using platform::DrawItem;
using platform::FontMetrics;
using platform::PresentationSpace;
using platform::Rect;

TEST(FontsTest, MetricsFollowThePointSizeAlone) {
  EXPECT_EQ(platform::MetricsOfFont("8.System Sans"), (FontMetrics{5, 10, 2}));
  EXPECT_EQ(platform::MetricsOfFont("10.Anything"), (FontMetrics{6, 12, 3}));
  EXPECT_EQ(platform::MetricsOfFont("12.Mono"), (FontMetrics{8, 15, 3}));
  EXPECT_EQ(platform::MetricsOfFont("9.Helv").LineHeight(), 13);
  // Without a point size: the default font.
  for (const char* text : {"", "Helv", ".Helv", "x.Helv", "0.Helv", "999.Helv"}) {
    // A size that is missing, not a number, zero or as large as 999 falls back to the default
    // font; none of them is an error.
    EXPECT_EQ(platform::MetricsOfFont(text), platform::MetricsOfFont(platform::kDefaultFont)) << text;
  }
  EXPECT_EQ(platform::TextWidth("10.A", "abc"), 18);
  // CR and LF add no width: two letters of 6 pixels make 12.
  EXPECT_EQ(platform::TextWidth("10.A", "ab\r\n"), 12);
}

TEST(TextDrawingTest, ALineThatFitsIsDrawnWholeUpToItsLineEnd) {
  PresentationSpace space("8.Sans");  // 5 pixels a character, lines 12 high
  Rect rect{0, 0, 100, 50};
  EXPECT_EQ(space.DrawText("Hello world\r\nnext", rect, platform::kDrawWordBreak), 12);  // the CR counts
  ASSERT_EQ(space.Items().size(), 1u);
  EXPECT_EQ(space.Items()[0].text, "Hello world");
  // The item hugs its text: 11 characters of 5 pixels are 55 wide, and the line starts at 50 - 12
  // = 38.
  EXPECT_EQ(space.Items()[0].rect, (Rect{0, 38, 55, 12}));
  EXPECT_EQ(rect, (Rect{0, 0, 100, 50}));  // drawing leaves the rectangle as it was
}

TEST(TextDrawingTest, WordBreakEndsTheLineAfterTheLastWholeWordThatFits) {
  PresentationSpace space("8.Sans");
  Rect rect{0, 0, 50, 12};  // ten characters
  // "alpha beta gamma": "alpha beta" is ten characters; the blank after it is taken too.
  EXPECT_EQ(space.DrawText("alpha beta gamma", rect, platform::kDrawWordBreak), 11);
  EXPECT_EQ(space.Items()[0].text, "alpha beta");
  EXPECT_EQ(space.DrawText("alphabetagamma", rect, platform::kDrawWordBreak), 0);  // nothing fits
  EXPECT_EQ(space.DrawText("alphabetagamma", rect, 0), 10);  // without word break: what fits
  // Items of earlier calls stay in the space, so this call's item is the last one.
  EXPECT_EQ(space.Items().back().text, "alphabetag");
}

TEST(TextDrawingTest, QueryExtentMeasuresWithoutDrawing) {
  PresentationSpace space("10.Sans");  // 6 pixels a character, lines 15 high
  Rect rect{10, 0, 120, 40};
  EXPECT_EQ(space.DrawText("abc   ", rect, platform::kDrawWordBreak | platform::kDrawQueryExtent), 6);
  EXPECT_TRUE(space.Items().empty());
  // The trailing blanks are counted as taken but not measured: the width is 3 * 6 = 18, not 36.
  // The measured rectangle replaces the one passed in, at the top: 40 - 15 = 25.
  EXPECT_EQ(rect, (Rect{10, 25, 18, 15}));
  Rect centred{10, 0, 120, 40};
  space.DrawText("abc", centred,
                 platform::kDrawQueryExtent | platform::kDrawHorizontalCenter | platform::kDrawVerticalCenter);
  // This works out to x = 10 + 51 = 61 and y = 12, since half of 25 is cut down to a whole number.
  EXPECT_EQ(centred, (Rect{10 + (120 - 18) / 2, (40 - 15) / 2, 18, 15}));
}

TEST(TextDrawingTest, AnEmptyLineTakesItsLineEnd) {
  PresentationSpace space("8.Sans");
  Rect rect{0, 0, 100, 12};
  // Here the count stops after the CR, while a bare LF is counted itself. Either way an empty line
  // gives 1, which tells it from an empty text, which gives 0.
  EXPECT_EQ(space.DrawText("\r\nrest", rect, platform::kDrawWordBreak), 1);
  EXPECT_EQ(space.Items()[0].text, "");
  EXPECT_EQ(space.DrawText("\nrest", rect, platform::kDrawWordBreak), 1);
  EXPECT_EQ(space.DrawText("", rect, platform::kDrawWordBreak), 0);
}

TEST(TextDrawingTest, ColoursBordersAndBitmapsAreKept) {
  PresentationSpace space("8.Sans");
  space.SetColor(platform::Color::kDarkBlue);
  Rect rect{0, 0, 100, 12};
  space.DrawText("blue", rect, 0);
  space.DrawBorder(Rect{8, 0, 84, 2}, true);
  space.DrawBitmap(239, 3, 4, 64, 48);
  ASSERT_EQ(space.Items().size(), 3u);
  EXPECT_EQ(space.Items()[0].color, platform::Color::kDarkBlue);
  EXPECT_EQ(space.Items()[1].kind, DrawItem::Kind::kBorder);
  EXPECT_TRUE(space.Items()[1].sunken);
  EXPECT_EQ(space.Items()[2].kind, DrawItem::Kind::kBitmap);
  EXPECT_EQ(space.Items()[2].bitmap, 239);
  EXPECT_EQ(space.Items()[2].rect, (Rect{3, 4, 64, 48}));
}

}  // namespace
