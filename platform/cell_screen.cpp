/*
 * Keeps the character cells in one vector, row after row, and draws text, fills, frames and
 * attributes into it; a separate function breaks long text into lines. Write tests each cell with
 * Visible, and Box draws through Write, while Fill cuts its rectangle to the screen and the clip
 * beforehand. Both ways end in Put, which replaces glyph and attributes together. The clip limits
 * drawing but not reading: At, Line and Text see the whole grid. Clear also drops the clip and the
 * cursor, so a caller that needs them sets them again afterwards.
 */
#include "platform/cell_screen.h"

#include <algorithm>

#include "platform/text.h"

namespace platform {

namespace {

// A character is the given ASCII one: its first byte tells, as no longer character begins
// with an ASCII byte.
bool Is(std::string_view character, char ascii) { return character[0] == ascii; }

// A control character shows as a blank.
void Put(Cell& cell, std::string_view character, unsigned attributes) {
  // Unsigned, because where plain char is signed the bytes from 0x80 on would be negative and pass
  // for control characters.
  const unsigned char first = static_cast<unsigned char>(character[0]);
  if (first < 0x20 || first == 0x7f) {
    cell.glyph = " ";
  } else {
    cell.glyph = character;
  }
  cell.attributes = attributes;
}

}  // namespace

// Fills a line until it holds one character more than fits, then cuts it. With width 5 and "ab cd
// ef" the second blank is the sixth character, so "ab cd" goes out and "ef" starts the next line.
// A width of 0 or less gives no lines, nor does an empty text, and a line end at the very end adds
// no empty line.
std::vector<std::string> WrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  // The characters of the line being filled, as views into the text: a long text makes no
  // string of its own per character.
  std::vector<std::string_view> line;
  auto flush = [&](std::size_t count) {
    count = std::min(count, line.size());
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += line[i];
    while (!out.empty() && out.back() == ' ') out.pop_back();
    lines.push_back(std::move(out));
    // The blanks at the break go to neither line; what follows them stays in `line` and begins the
    // next one.
    std::size_t rest = count;
    while (rest < line.size() && Is(line[rest], ' ')) ++rest;
    line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(rest));
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view c = text.substr(at, CharacterSize(text, at));
    at += c.size();
    if (Is(c, '\r')) continue;
    if (Is(c, '\n')) {
      flush(line.size());
      continue;
    }
    // Later lines lose their leading blanks, even after a line end in the text; the first line
    // keeps its indentation.
    if (line.empty() && Is(c, ' ') && !lines.empty()) continue;
    line.push_back(c);
    if (static_cast<int>(line.size()) > width) {
      std::size_t cut = static_cast<std::size_t>(width);
      // The search begins at the one character too many: if that is a blank, the full width before
      // it is used. It stops short of index 0, where a cut would put out an empty line.
      for (std::size_t i = static_cast<std::size_t>(width); i > 0; --i) {
        if (Is(line[i], ' ')) {
          cut = i;
          break;
        }
      }
      flush(cut);
    }
  }
  if (!line.empty()) flush(line.size());
  return lines;
}

// Negative sizes become 0 before the product is taken; converted to size_t they would ask for an
// enormous vector.
CellScreen::CellScreen(int columns, int rows)
    : columns_(std::max(0, columns)), rows_(std::max(0, rows)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

void CellScreen::Clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{});
  cursor_.reset();
  clip_.reset();
}

bool CellScreen::Visible(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
  if (!clip_) return true;
  return column >= clip_->column && column < clip_->Right() && row >= clip_->row && row < clip_->Bottom();
}

int CellScreen::Write(int column, int row, std::string_view text, unsigned attributes, int width) {
  int taken = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view c = text.substr(at, CharacterSize(text, at));
    at += c.size();
    if (Is(c, '\n') || Is(c, '\r')) break;
    if (width >= 0 && taken >= width) break;
    if (Visible(column + taken, row)) {
      Put(CellAt(column + taken, row), c, attributes);
    }
    // Hidden cells count too, so clipped text keeps its place: "abcd" written at column -2 shows
    // "cd" in columns 0 and 1 and returns 4.
    ++taken;
  }
  return taken;
}

void CellScreen::Fill(CellRect rect, std::string_view glyph, unsigned attributes) {
  // The glyph's first character in every visible cell, as writing it cell by cell would
  // put it; the cells are bounded once rather than each on its own.
  if (glyph.empty()) return;
  const std::string_view c = glyph.substr(0, CharacterSize(glyph, 0));
  if (Is(c, '\n') || Is(c, '\r')) return;
  int left = std::max(rect.column, 0);
  int top = std::max(rect.row, 0);
  int right = std::min(rect.Right(), columns_);
  int bottom = std::min(rect.Bottom(), rows_);
  if (clip_) {
    left = std::max(left, clip_->column);
    top = std::max(top, clip_->row);
    right = std::min(right, clip_->Right());
    bottom = std::min(bottom, clip_->Bottom());
  }
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) {
      Put(CellAt(column, row), c, attributes);
    }
  }
}

void CellScreen::Box(CellRect rect, unsigned attributes) {
  if (rect.Empty()) return;
  for (int column = rect.column; column < rect.Right(); ++column) {
    const bool corner = column == rect.column || column == rect.Right() - 1;
    Write(column, rect.row, corner ? "+" : "-", attributes, 1);
    Write(column, rect.Bottom() - 1, corner ? "+" : "-", attributes, 1);
  }
  for (int row = rect.row + 1; row < rect.Bottom() - 1; ++row) {
    Write(rect.column, row, "|", attributes, 1);
    Write(rect.Right() - 1, row, "|", attributes, 1);
  }
}

void CellScreen::AddAttributes(CellRect rect, unsigned attributes) {
  for (int row = rect.row; row < rect.Bottom(); ++row) {
    for (int column = rect.column; column < rect.Right(); ++column) {
      // The bits are added to those already there, where Write and Fill would replace them.
      if (Visible(column, row)) CellAt(column, row).attributes |= attributes;
    }
  }
}

const Cell& CellScreen::At(int column, int row) const {
  // One shared blank stands for every position off the screen, so the returned reference is valid
  // for any column and row.
  static const Cell outside;
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return outside;
  return cells_[Index(column, row)];
}

Cell& CellScreen::CellAt(int column, int row) { return cells_[Index(column, row)]; }

std::size_t CellScreen::Index(int column, int row) const {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
}

std::string CellScreen::Line(int row) const {
  std::string line;
  for (int column = 0; column < columns_; ++column) line += At(column, row).glyph;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string CellScreen::Text() const {
  std::string text;
  for (int row = 0; row < rows_; ++row) text += Line(row) + "\n";
  return text;
}

}  // namespace platform
