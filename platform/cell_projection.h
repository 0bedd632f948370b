#pragma once

#include <functional>
#include <vector>

#include "platform/cell_screen.h"
#include "platform/fonts.h"
#include "platform/resources.h"

// How a window's pixels (origin at the lower left) land on a screen of character cells (rows
// from the top). Columns and rows follow the pixels evenly (a character and a line of the
// window's font, made larger up to twice when the window would not fit the screen), except
// where a control needs more cells than its pixels give (its text, its marks, the lines of a
// wrapped text): the cells there widen, the window up to the screen's size, and beyond that
// room is taken from the gaps between the controls, and then from what a control can show
// in part (a list's items). What still does not fit is reached by scrolling. The window gets a frame of one cell round it, centred on the screen.
namespace platform {

// What a control needs over its rectangle in desktop pixels. Every rectangle given keeps its
// sides apart from those of the others beside it (a column) and round it (a column or a row).
struct CellNeed {
  Rect desktop;
  int columns = 0;
  int rows = 0;
  // The rows it needs in the columns it gets (a text that wraps); none: `rows`.
  std::function<int(int columns)> rowsIn;
  // The fewest columns it can do with when even without gaps the window would not fit the
  // screen (below 0: `columns`), and how it does with them: a text that wraps onto more
  // rows gives its columns before one that is cut (a list's items).
  enum class Giving { kNothing, kWrapping, kCutting };
  int fewestColumns = -1;
  Giving giving = Giving::kNothing;
  // It draws a frame on its sides: what lies inside keeps a blank column off it.
  bool framed = false;
};

class CellProjection {
 public:
  CellProjection(Rect window, FontMetrics font, int columns, int rows, const std::vector<CellNeed>& needs = {});

  double CellWidth() const { return cellWidth_; }    // pixels per column where nothing needs more
  double CellHeight() const { return cellHeight_; }  // pixels per row where nothing needs more
  // The window with its frame, and inside it, where they lie after scrolling.
  CellRect Box() const;
  CellRect Inside() const;
  // A rectangle in desktop pixels; a rectangle without width or height takes no cell.
  CellRect Project(Rect desktop) const;
  // The row of the rectangle's middle: where a control of one line shows, so that controls
  // side by side stay on one row whatever their heights.
  int MiddleRow(Rect desktop) const;
  // The view moves as little as it must so that `cells` (from Project) is on the screen.
  void ScrollToShow(CellRect cells);
  CellPosition Scroll() const { return {scrollColumn_, scrollRow_}; }

  // One axis: the pixel positions of the sides of the rectangles, ascending, and the cell
  // position each of them takes.
  struct Axis {
    std::vector<double> sides;
    std::vector<double> cells;
    double scale = 1;  // pixels a cell beyond the sides
    double At(double pixel) const;  // between two sides in proportion
  };

 private:
  Rect window_;
  int columns_;
  int rows_;
  double cellWidth_;
  double cellHeight_;
  Axis across_;  // pixels from the window's left
  Axis down_;    // pixels from the window's top
  int boxWidth_;
  int boxHeight_;
  int scrollColumn_ = 0;
  int scrollRow_ = 0;
};

}  // namespace platform
