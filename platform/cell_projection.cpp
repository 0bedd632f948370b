#include "platform/cell_projection.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kLargestScale = 2.0;
constexpr double kLeftSide = 1e-3;  // pixels
// What the hair of the left sides adds up to, and no more, counts as no cell.
constexpr double kCellTolerance = 1e-2;

// Pixels per cell: the font's own, or as many more (up to the largest scale) as fit the
// window into `cells`.
double CellSize(int pixels, int natural, int cells) {
  const double own = std::max(1, natural);
  if (cells <= 0) return own * kLargestScale;
  const double needed = static_cast<double>(pixels) / cells;
  return std::clamp(needed, own, own * kLargestScale);
}

int Cells(double position) { return static_cast<int>(std::lround(position)); }

// Two positions on an axis (pixels from the window's side) whose cells lie at least `cells`
// apart.
struct Apart {
  double from = 0;
  double to = 0;
  int cells = 0;
  int fewest = -1;  // what it can do with at the least; below 0: `cells`
  CellNeed::Giving giving = CellNeed::Giving::kNothing;
};

// The cells of one axis of `length` pixels: as even as `scale` pixels a cell makes them,
// pushed apart wherever a rule asks more. When that passes the `room` there is, every
// stretch between two sides shrinks in the same proportion (no rule broken) until it fits;
// when even no stretch at all is too much, the texts that wrap give columns, the widest
// first, and after them the texts that can be cut, until it fits; when nothing makes it
// fit, the texts keep what they need.
CellProjection::Axis LayOut(double length, double scale, int room, const std::vector<Apart>& rules) {
  CellProjection::Axis axis;
  axis.sides = {0.0, std::max(0.0, length)};
  for (const Apart& rule : rules) {
    axis.sides.push_back(std::clamp(rule.from, 0.0, length));
    axis.sides.push_back(std::clamp(rule.to, 0.0, length));
  }
  std::sort(axis.sides.begin(), axis.sides.end());
  axis.sides.erase(std::unique(axis.sides.begin(), axis.sides.end()), axis.sides.end());
  const std::size_t count = axis.sides.size();
  auto index = [&](double at) {
    return static_cast<std::size_t>(std::lower_bound(axis.sides.begin(), axis.sides.end(), std::clamp(at, 0.0, length)) -
                                    axis.sides.begin());
  };
  struct Into {
    std::size_t from;
    int cells;
    int fewest;
    CellNeed::Giving giving;
  };
  std::vector<std::vector<Into>> into(count);
  for (const Apart& rule : rules) {
    const std::size_t from = index(rule.from), to = index(rule.to);
    const int fewest = rule.fewest < 0 ? rule.cells : std::min(rule.fewest, rule.cells);
    if (from < to && rule.cells > 0) into[to].push_back({from, rule.cells, fewest, rule.giving});
  }
  int widest = 0;
  for (const Apart& rule : rules) widest = std::max(widest, rule.cells);
  // `share` of each stretch's own cells; the texts that wrap and those that can be cut kept
  // to a share of the widest need (`wrapping`, `cutting`), so that the widest give first.
  auto place = [&](double share, double wrapping, double cutting) {
    std::vector<double> cells(count, 0.0);
    for (std::size_t j = 1; j < count; ++j) {
      double at = cells[j - 1] + share * (axis.sides[j] - axis.sides[j - 1]) / scale;
      for (const Into& rule : into[j]) {
        const double kept = rule.giving == CellNeed::Giving::kWrapping  ? wrapping
                            : rule.giving == CellNeed::Giving::kCutting ? cutting
                                                                        : 1.0;
        const int most = static_cast<int>(std::ceil(kept * widest - kCellTolerance));
        const int apart = std::clamp(most, rule.fewest, rule.cells);
        at = std::max(at, cells[rule.from] + apart);
      }
      cells[j] = at;
    }
    return cells;
  };
  auto fits = [&](const std::vector<double>& cells) { return std::ceil(cells.back() - kCellTolerance) <= room; };
  // The largest value in [0, 1] for which `fitting` holds, where it holds at 0 and not at 1.
  auto largest = [](auto fitting) {
    double low = 0.0, high = 1.0;
    for (int step = 0; step < 30; ++step) {
      const double middle = (low + high) / 2;
      (fitting(middle) ? low : high) = middle;
    }
    return low;
  };
  axis.cells = place(1.0, 1.0, 1.0);
  if (fits(axis.cells)) {
    // It fits as it is.
  } else if (fits(place(0.0, 1.0, 1.0))) {
    axis.cells = place(largest([&](double share) { return fits(place(share, 1.0, 1.0)); }), 1.0, 1.0);
  } else if (fits(place(0.0, 0.0, 1.0))) {
    axis.cells = place(0.0, largest([&](double kept) { return fits(place(0.0, kept, 1.0)); }), 1.0);
  } else if (fits(place(0.0, 0.0, 0.0))) {
    axis.cells = place(0.0, 0.0, largest([&](double kept) { return fits(place(0.0, 0.0, kept)); }));
  } else {
    // Nothing makes it fit: the texts stay whole and scrolling reaches them.
    axis.cells = place(0.0, 1.0, 1.0);
  }
  axis.scale = scale;
  return axis;
}

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && inner.Right() <= outer.Right() && outer.y <= inner.y && inner.Top() <= outer.Top();
}

}  // namespace

double CellProjection::Axis::At(double pixel) const {
  if (sides.size() < 2) return pixel / scale;
  if (pixel <= sides.front()) return cells.front() - (sides.front() - pixel) / scale;
  if (pixel >= sides.back()) return cells.back() + (pixel - sides.back()) / scale;
  const std::size_t k = static_cast<std::size_t>(std::upper_bound(sides.begin(), sides.end(), pixel) - sides.begin()) - 1;
  const double span = sides[k + 1] - sides[k];
  return cells[k] + (pixel - sides[k]) / span * (cells[k + 1] - cells[k]);
}

CellProjection::CellProjection(Rect window, FontMetrics font, int columns, int rows, const std::vector<CellNeed>& needs)
    : window_(window),
      columns_(columns),
      rows_(rows),
      cellWidth_(CellSize(window.width, font.averageCharWidth, columns - 2)),
      cellHeight_(CellSize(window.height, font.LineHeight(), rows - 2)) {
  std::vector<Rect> rects{window};
  for (const CellNeed& need : needs) rects.push_back(need.desktop);
  auto left = [&](int x) { return static_cast<double>(x - window.x); };
  // A control's left side stands a hair right of its pixel, so that where one control ends
  // at the pixel another begins, the two sides are two and can be kept apart.
  auto leftSide = [&](int x) { return left(x) + kLeftSide; };
  auto fromTop = [&](int y) { return static_cast<double>(window.Top() - y); };

  // Across: each need, and the sides of controls on one row kept a column apart.
  std::vector<Apart> across;
  for (const CellNeed& need : needs) {
    across.push_back({leftSide(need.desktop.x), left(need.desktop.Right()), need.columns, need.fewestColumns, need.giving});
  }
  for (std::size_t i = 0; i < rects.size(); ++i) {
    for (std::size_t k = 0; k < rects.size(); ++k) {
      const Rect& a = rects[i];
      const Rect& b = rects[k];
      const bool sameRows = a.y < b.Top() && b.y < a.Top();
      if (!sameRows) continue;
      // What lies inside a frame keeps a blank column off it.
      const bool framed = (i > 0 && needs[i - 1].framed && Contains(a, b)) || (k > 0 && needs[k - 1].framed && Contains(b, a));
      // Two texts that touch, one after the other: the first's text and a blank before the
      // second.
      if (i > 0 && k > 0 && a.Right() == b.x && a.x < b.x && needs[i - 1].columns > 0 && needs[k - 1].columns > 0) {
        across.push_back({leftSide(a.x), leftSide(b.x), needs[i - 1].columns + 1, needs[i - 1].fewestColumns < 0 ? -1 : needs[i - 1].fewestColumns + 1, needs[i - 1].giving});
      }
      const std::pair<int, double> aSides[] = {{a.x, leftSide(a.x)}, {a.Right(), left(a.Right())}};
      const std::pair<int, double> bSides[] = {{b.x, leftSide(b.x)}, {b.Right(), left(b.Right())}};
      for (const auto& [from, fromSide] : aSides) {
        for (const auto& [to, toSide] : bSides) {
          if (to - from >= cellWidth_ / 2) across.push_back({fromSide, toSide, framed && i != k ? 2 : 1});
        }
      }
    }
  }
  across_ = LayOut(window.width, cellWidth_, std::max(1, columns - 2), across);

  // Down: each need in the columns it got, and a control inside another a row in from its
  // top and bottom.
  std::vector<Apart> down;
  for (const CellNeed& need : needs) {
    int needed = need.rows;
    if (need.rowsIn) {
      const int width = Cells(across_.At(left(need.desktop.Right()))) - Cells(across_.At(leftSide(need.desktop.x)));
      needed = std::max(needed, need.rowsIn(std::max(1, width)));
    }
    down.push_back({fromTop(need.desktop.Top()), fromTop(need.desktop.y), needed});
  }
  for (const Rect& a : rects) {
    if (a.height >= cellHeight_ / 2) down.push_back({fromTop(a.Top()), fromTop(a.y), 1});
    for (const Rect& b : rects) {
      if (&a == &b || !Contains(a, b) || a == b) continue;
      if (a.Top() - b.Top() >= cellHeight_ / 2) down.push_back({fromTop(a.Top()), fromTop(b.Top()), 1});
      if (b.y - a.y >= cellHeight_ / 2) down.push_back({fromTop(b.y), fromTop(a.y), 1});
    }
  }
  down_ = LayOut(window.height, cellHeight_, std::max(1, rows - 2), down);

  boxWidth_ = static_cast<int>(std::ceil(across_.cells.back() - kCellTolerance)) + 2;
  boxHeight_ = static_cast<int>(std::ceil(down_.cells.back() - kCellTolerance)) + 2;
}

CellRect CellProjection::Box() const {
  CellRect box;
  box.width = boxWidth_;
  box.height = boxHeight_;
  box.column = std::max(0, (columns_ - boxWidth_) / 2) - scrollColumn_;
  box.row = std::max(0, (rows_ - boxHeight_) / 2) - scrollRow_;
  return box;
}

CellRect CellProjection::Inside() const {
  CellRect box = Box();
  return CellRect{box.column + 1, box.row + 1, std::max(0, box.width - 2), std::max(0, box.height - 2)};
}

CellRect CellProjection::Project(Rect desktop) const {
  const CellRect inside = Inside();
  const double left = desktop.x - window_.x;
  const double fromTop = window_.Top() - desktop.Top();
  CellRect cells;
  cells.column = inside.column + Cells(across_.At(left + kLeftSide));
  cells.row = inside.row + Cells(down_.At(fromTop));
  const int right = inside.column + Cells(across_.At(left + desktop.width));
  const int bottom = inside.row + Cells(down_.At(fromTop + desktop.height));
  cells.width = desktop.width > 0 ? std::max(1, right - cells.column) : 0;
  cells.height = desktop.height > 0 ? std::max(1, bottom - cells.row) : 0;
  return cells;
}

int CellProjection::MiddleRow(Rect desktop) const {
  const double fromTop = window_.Top() - desktop.Top() + desktop.height / 2.0;
  return Inside().row + static_cast<int>(std::floor(down_.At(fromTop)));
}

void CellProjection::ScrollToShow(CellRect cells) {
  const int maxColumn = std::max(0, boxWidth_ - columns_);
  const int maxRow = std::max(0, boxHeight_ - rows_);
  // A cell to spare round it, so that a control at the window's edge shows the frame too.
  cells = CellRect{cells.column - 1, cells.row - 1, cells.width + 2, cells.height + 2};
  // Where the rectangle is larger than the screen, its start is what shows.
  int columns = cells.Right() > columns_ ? cells.Right() - columns_ : 0;
  if (cells.column - columns < 0) columns = cells.column;
  int rows = cells.Bottom() > rows_ ? cells.Bottom() - rows_ : 0;
  if (cells.row - rows < 0) rows = cells.row;
  scrollColumn_ += columns;
  scrollRow_ += rows;
  scrollColumn_ = std::clamp(scrollColumn_, 0, maxColumn);
  scrollRow_ = std::clamp(scrollRow_, 0, maxRow);
}

}  // namespace platform
