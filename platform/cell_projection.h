#pragma once

#include "platform/cell_screen.h"
#include "platform/fonts.h"
#include "platform/resources.h"

// How a window's pixels (origin at the lower left) land on a screen of character cells (rows
// from the top): one cell is a character of the window's font, made wider and taller (up to
// twice) when the window would not fit the screen; what still does not fit is reached by
// scrolling. The window gets a frame of one cell round its pixels, centred on the screen.
namespace platform {

class CellProjection {
 public:
  CellProjection(Rect window, FontMetrics font, int columns, int rows);

  double CellWidth() const { return cellWidth_; }    // pixels per column
  double CellHeight() const { return cellHeight_; }  // pixels per row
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

 private:
  Rect window_;
  int columns_;
  int rows_;
  double cellWidth_;
  double cellHeight_;
  int boxWidth_;
  int boxHeight_;
  int scrollColumn_ = 0;
  int scrollRow_ = 0;
};

}  // namespace platform
