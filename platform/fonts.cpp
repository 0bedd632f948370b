/*
 * Turns a font text into pixel metrics by integer arithmetic on its point size alone; TextWidth
 * multiplies the same character width.
 */
#include "platform/fonts.h"

#include "platform/text.h"

namespace platform {

namespace {

// The size must be a whole number from 1 to 200 before the first dot; anything else counts as 8.
int PointsOf(std::string_view fontText) {
  std::size_t dot = fontText.find('.');
  if (dot == std::string_view::npos || dot == 0) return 8;
  std::optional<std::int64_t> points = ParseInteger(fontText.substr(0, dot));
  if (!points || *points < 1 || *points > 200) return 8;
  return static_cast<int>(*points);
}

}  // namespace

FontMetrics MetricsOfFont(std::string_view fontText) {
  int points = PointsOf(fontText);
  FontMetrics metrics;
  // "10.System Sans" gives width 54 / 8 = 6, ascender 12 and descender 3.
  metrics.averageCharWidth = (points * 5 + 4) / 8;
  metrics.maxAscender = points + points / 4;
  metrics.maxDescender = (points + 2) / 4;
  return metrics;
}

int TextWidth(std::string_view fontText, std::string_view text) {
  int characters = 0;
  for (char c : text) {
    if (c != '\r' && c != '\n') ++characters;
  }
  return characters * MetricsOfFont(fontText).averageCharWidth;
}

}  // namespace platform
