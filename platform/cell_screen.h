#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A screen of character cells, as a terminal shows it: columns from the left, rows from the
// top, each cell one character (UTF-8) with its attributes. The terminal driver copies it to
// the terminal; tests read it.
namespace platform {

inline constexpr unsigned kCellReverse = 0x01;    // the focus, a selected item
inline constexpr unsigned kCellBold = 0x02;       // the default push button, titles
inline constexpr unsigned kCellDim = 0x04;        // a disabled control
inline constexpr unsigned kCellUnderline = 0x08;  // the room of an entry field

struct CellRect {
  int column = 0, row = 0, width = 0, height = 0;
  int Right() const { return column + width; }
  int Bottom() const { return row + height; }
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const CellRect&) const = default;
};

struct Cell {
  std::string glyph = " ";
  unsigned attributes = 0;
};

struct CellPosition {
  int column = 0, row = 0;
  bool operator==(const CellPosition&) const = default;
};

class CellScreen {
 public:
  CellScreen(int columns, int rows);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  void Clear();

  // Drawing stays inside the clip (the whole screen when none); nothing is drawn outside
  // the screen.
  void SetClip(std::optional<CellRect> clip) { clip_ = clip; }

  // The characters of `text` from (column, row) on, one cell each, at most `width` cells
  // when width >= 0; a line end ends the text. Returns the cells the text took.
  int Write(int column, int row, std::string_view text, unsigned attributes = 0, int width = -1);
  void Fill(CellRect rect, std::string_view glyph, unsigned attributes = 0);
  // A frame of "+", "-" and "|" round the rectangle's edge.
  void Box(CellRect rect, unsigned attributes = 0);
  // Every cell of the rectangle gets these attributes as well.
  void AddAttributes(CellRect rect, unsigned attributes);

  const Cell& At(int column, int row) const;
  // One row as text, trailing blanks left out; the whole screen, rows joined by line ends.
  std::string Line(int row) const;
  std::string Text() const;

  // Where the terminal's cursor stands (the focus); none: hidden.
  void SetCursor(std::optional<CellPosition> cursor) { cursor_ = cursor; }
  std::optional<CellPosition> Cursor() const { return cursor_; }

 private:
  bool Visible(int column, int row) const;
  // A cell on the screen (column and row within it).
  Cell& CellAt(int column, int row);
  std::size_t Index(int column, int row) const;
  int columns_;
  int rows_;
  std::vector<Cell> cells_;
  std::optional<CellRect> clip_;
  std::optional<CellPosition> cursor_;
};

// A text broken into lines of at most `width` characters, after the last blank that fits
// (a word too long is cut); line ends in the text begin new lines.
std::vector<std::string> WrapText(std::string_view text, int width);

}  // namespace platform
