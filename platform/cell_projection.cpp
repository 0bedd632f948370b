#include "platform/cell_projection.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kLargestScale = 2.0;

// Pixels per cell: the font's own, or as many more (up to the largest scale) as fit the
// window into `cells`.
double CellSize(int pixels, int natural, int cells) {
  const double own = std::max(1, natural);
  if (cells <= 0) return own * kLargestScale;
  const double needed = static_cast<double>(pixels) / cells;
  return std::clamp(needed, own, own * kLargestScale);
}

int Cells(double pixels, double cellSize) { return static_cast<int>(std::lround(pixels / cellSize)); }

}  // namespace

CellProjection::CellProjection(Rect window, FontMetrics font, int columns, int rows)
    : window_(window),
      columns_(columns),
      rows_(rows),
      cellWidth_(CellSize(window.width, font.averageCharWidth, columns - 2)),
      cellHeight_(CellSize(window.height, font.LineHeight(), rows - 2)),
      boxWidth_(static_cast<int>(std::ceil(window.width / cellWidth_ - 1e-9)) + 2),
      boxHeight_(static_cast<int>(std::ceil(window.height / cellHeight_ - 1e-9)) + 2) {}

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
  cells.column = inside.column + Cells(left, cellWidth_);
  cells.row = inside.row + Cells(fromTop, cellHeight_);
  const int right = inside.column + Cells(left + desktop.width, cellWidth_);
  const int bottom = inside.row + Cells(fromTop + desktop.height, cellHeight_);
  cells.width = desktop.width > 0 ? std::max(1, right - cells.column) : 0;
  cells.height = desktop.height > 0 ? std::max(1, bottom - cells.row) : 0;
  return cells;
}

int CellProjection::MiddleRow(Rect desktop) const {
  const double fromTop = window_.Top() - desktop.Top() + desktop.height / 2.0;
  return Inside().row + static_cast<int>(std::floor(fromTop / cellHeight_));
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
