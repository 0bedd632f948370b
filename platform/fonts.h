#pragma once

#include <string>
#include <string_view>

// Fonts are texts in the host's presentation-parameter form, "<points>.<face name>"
// ("10.System Sans"). Every face is drawn fixed-width, and the metrics follow from the point
// size alone, so that layout arithmetic comes out the same on every machine:
//   average (= every) character width = (points * 5 + 4) / 8
//   maximum ascender = points + points / 4,  maximum descender = (points + 2) / 4
// A text without a valid point size counts as the default font.
namespace platform {

inline constexpr const char* kDefaultFont = "8.System Sans";

struct FontMetrics {
  int averageCharWidth = 0;
  int maxAscender = 0;
  int maxDescender = 0;
  int LineHeight() const { return maxAscender + maxDescender; }
  bool operator==(const FontMetrics&) const = default;
};

FontMetrics MetricsOfFont(std::string_view fontText);
// Width in pixels of one line of text (line ends are not counted).
int TextWidth(std::string_view fontText, std::string_view text);

}  // namespace platform
