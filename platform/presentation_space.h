#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts.h"
#include "platform/resources.h"

// Drawing: what a paint draws is kept as a list of items, so that a test can read what a
// window showed.
namespace platform {

class Window;

enum class Color { kDefault, kBlack, kDarkBlue, kDarkGray, kWhite };

struct DrawItem {
  enum class Kind { kText, kBorder, kBitmap } kind = Kind::kText;
  std::string text;  // kText: the characters drawn (line ends and trailing blanks left out)
  Rect rect;         // kText: the line's extent; kBorder: the border's rectangle
  Color color = Color::kDefault;
  bool sunken = false;  // kBorder
  int bitmap = 0;       // kBitmap, drawn at rect.x, rect.y with the bitmap's size
};

// Text drawing flags.
inline constexpr unsigned kDrawWordBreak = 0x01;        // break the line after the last whole word that fits
inline constexpr unsigned kDrawVerticalCenter = 0x02;   // the line centred between rect's bottom and top
inline constexpr unsigned kDrawHorizontalCenter = 0x04;
inline constexpr unsigned kDrawQueryExtent = 0x08;      // draw nothing; rect becomes the line's extent
inline constexpr unsigned kDrawTextAttributes = 0x10;   // the space's own colour

class PresentationSpace {
 public:
  // Drawing into `window` in its font; coordinates are the window's own (0, 0 at its lower left).
  explicit PresentationSpace(const Window& window);
  PresentationSpace(std::string font);

  const std::string& Font() const { return font_; }
  FontMetrics Metrics() const { return MetricsOfFont(font_); }
  void SetColor(Color color) { color_ = color; }
  Color GetColor() const { return color_; }

  // Draws one line of `text` into `rect` on the fixed-width font and returns the number of
  // characters it took. A line ends after the first CR or LF (which is counted); with
  // kDrawWordBreak a line too wide ends after the last blank that fits (the blanks up to the
  // next word are counted), and a first word too wide takes nothing (0). Without word break
  // the characters that fit are taken. With kDrawQueryExtent nothing is drawn and `rect`
  // becomes the extent of the line: its width is the drawn characters' width without
  // trailing blanks and line ends, its height one line.
  int DrawText(std::string_view text, Rect& rect, unsigned flags);
  void DrawBorder(Rect rect, bool sunken);
  void DrawBitmap(int bitmap, int x, int y, int width, int height);

  const std::vector<DrawItem>& Items() const { return items_; }
  std::vector<DrawItem> TakeItems() { return std::move(items_); }

 private:
  std::string font_;
  Color color_ = Color::kDefault;
  std::vector<DrawItem> items_;
};

}  // namespace platform
