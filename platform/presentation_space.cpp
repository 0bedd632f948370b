/*
 * Lays text out one line per call and records it, with borders and bitmaps, as DrawItem entries in
 * items_ instead of painting. DrawText returns how many characters it consumed, so a caller can
 * step through a long text by calling again with the rest. Widths are reckoned from the average
 * character width, each character counting the same.
 */
#include "platform/presentation_space.h"

#include "platform/window.h"

namespace platform {

PresentationSpace::PresentationSpace(const Window& window) : font_(window.Font()) {}

PresentationSpace::PresentationSpace(std::string font) : font_(std::move(font)) {}

namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int PresentationSpace::DrawText(std::string_view text, Rect& rect, unsigned flags) {
  const FontMetrics metrics = Metrics();
  const int charWidth = metrics.averageCharWidth > 0 ? metrics.averageCharWidth : 1;
  const std::size_t fits = rect.width > 0 ? static_cast<std::size_t>(rect.width / charWidth) : 0;

  std::size_t lineEnd = text.find_first_of("\r\n");
  const bool endsLine = lineEnd != std::string_view::npos;
  if (!endsLine) lineEnd = text.size();
  std::string_view line = text.substr(0, lineEnd);

  std::size_t taken = 0;
  std::string_view drawn;
  if (line.size() <= fits) {
    taken = lineEnd + (endsLine ? 1 : 0);
    drawn = line;
  } else if ((flags & kDrawWordBreak) != 0) {
    std::size_t breakAt = 0;
    // Starts at fits, not fits - 1, because a blank just past the edge still lets the word before
    // it fit. With width 50 and characters of 10, "hello world" breaks at index 5: "hello" is
    // drawn and 6 characters are taken.
    for (std::size_t i = fits; i > 0; --i) {
      if (IsBlank(line[i])) {
        breakAt = i;
        break;
      }
    }
    if (breakAt == 0) return 0;  // the first word alone is too wide
    drawn = line.substr(0, breakAt);
    taken = breakAt;
    while (taken < line.size() && IsBlank(line[taken])) ++taken;
  } else {
    taken = fits;
    drawn = line.substr(0, fits);
  }

  // Trimmed after taken is set: the blanks count as consumed but do not shift centred text.
  drawn = WithoutTrailingBlanks(drawn);
  Rect extent;
  extent.width = static_cast<int>(drawn.size()) * charWidth;
  extent.height = metrics.LineHeight();
  extent.x = rect.x;
  if ((flags & kDrawHorizontalCenter) != 0) extent.x = rect.x + (rect.width - extent.width) / 2;
  // y is the lower edge, so without centring the text hangs from the top of rect.
  extent.y = (flags & kDrawVerticalCenter) != 0 ? rect.y + (rect.height - extent.height) / 2
                                                 : rect.Top() - extent.height;
  // A query changes rect to the text's extent and records nothing.
  if ((flags & kDrawQueryExtent) != 0) {
    rect = extent;
  } else {
    DrawItem item;
    item.kind = DrawItem::Kind::kText;
    item.text = std::string(drawn);
    item.rect = extent;
    item.color = color_;
    items_.push_back(std::move(item));
  }
  return static_cast<int>(taken);
}

void PresentationSpace::DrawBorder(Rect rect, bool sunken) {
  DrawItem item;
  item.kind = DrawItem::Kind::kBorder;
  item.rect = rect;
  item.sunken = sunken;
  item.color = color_;
  items_.push_back(std::move(item));
}

void PresentationSpace::DrawBitmap(int bitmap, int x, int y, int width, int height) {
  DrawItem item;
  item.kind = DrawItem::Kind::kBitmap;
  item.bitmap = bitmap;
  item.rect = Rect{x, y, width, height};
  items_.push_back(std::move(item));
}

}  // namespace platform
