#include "platform/screen_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/buttons.h"
#include "platform/cell_projection.h"
#include "platform/container.h"
#include "platform/entry_field.h"
#include "platform/frame_window.h"
#include "platform/list_controls.h"
#include "platform/static_controls.h"
#include "platform/text.h"
#include "platform/window_system.h"

namespace platform {

namespace {

int Length(std::string_view text) { return static_cast<int>(CharacterCount(text)); }

// The characters of `text` from the `first` one on.
std::string From(std::string_view text, int first) {
  return std::string(text.substr(FirstCharacters(text, static_cast<std::size_t>(std::max(0, first))).size()));
}

// The text as it fits `width` cells: whole, or cut with "…" as its last cell, so that a cut
// never passes for the whole text.
std::string Fitted(std::string_view text, int width) {
  if (Length(text) <= width) return std::string(text);
  if (width <= 0) return {};
  return FirstCharacters(text, static_cast<std::size_t>(width - 1)) + "…";
}

// The small text picture of a bitmap of the resource library, top row first; none when the
// library has no picture for it.
std::vector<std::string> PictureRows(int bitmap) {
  if (bitmap == 0) return {};
  const ResourceLibrary* library = Windows().Resources();
  if (library == nullptr) return {};
  std::optional<BitmapSize> size = library->Bitmap(bitmap);
  return size ? size->rows : std::vector<std::string>{};
}

// The bitmap a picture shows: the one its last paint drew (an animation's frame), else the
// one its template names.
int ShownBitmap(const Picture& picture) {
  const std::vector<DrawItem>& drawn = picture.LastPaint();
  for (auto item = drawn.rbegin(); item != drawn.rend(); ++item) {
    if (item->kind == DrawItem::Kind::kBitmap) return item->bitmap;
  }
  return picture.Bitmap();
}

// A tree row's icon: the first row of its picture and a blank, or nothing.
std::string IconText(int icon) {
  std::vector<std::string> rows = PictureRows(icon);
  return rows.empty() ? std::string() : rows.front() + " ";
}

std::string Padded(std::string_view text, int width, std::string_view pad = " ") {
  std::string out(text);
  for (int n = Length(text); n < width; ++n) out += pad;
  return out;
}

// One line of the text in the middle of a row of `width` cells.
void WriteCentred(CellScreen& screen, CellRect rect, int row, std::string_view text, unsigned attributes) {
  const int length = std::min(Length(text), rect.width);
  screen.Write(rect.column + (rect.width - length) / 2, row, text, attributes, rect.width);
}

// What a container shows: its headings (details view with headings) and a text for each
// record in the order shown; a tree's indented by depth after the record's icon.
struct RecordLines {
  std::string heading;
  std::vector<ContainerRecord*> records;
  std::vector<std::string> rows;
};

RecordLines LinesOf(const Container& container) {
  RecordLines lines;
  const bool tree = container.GetView() == Container::View::kTree;
  lines.records = tree ? container.AllRecords() : container.Records();
  const std::vector<ContainerColumn>& columns = container.Columns();
  std::vector<int> widths;
  if (!tree) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      int width = Length(columns[c].heading);
      for (ContainerRecord* record : lines.records) width = std::max(width, Length(container.CellText(*record, static_cast<int>(c))));
      widths.push_back(width);
    }
  }
  auto line = [&](auto cellText) {
    std::string text;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      text += Padded(cellText(static_cast<int>(c)), widths[c]);
      if (c + 1 < widths.size()) text += columns[c].separator ? " | " : "  ";
    }
    return text;
  };
  bool headings = false;
  for (const ContainerColumn& column : columns) headings = headings || !column.heading.empty();
  if (!tree && headings) lines.heading = line([&](int c) { return columns[static_cast<std::size_t>(c)].heading; });
  for (const ContainerRecord* record : lines.records) {
    if (tree) {
      lines.rows.push_back(std::string(static_cast<std::size_t>(2 * container.Depth(*record)), ' ') +
                           IconText(record->Icon()) + record->Text());
    } else if (columns.empty()) {
      lines.rows.push_back(record->Text());
    } else {
      lines.rows.push_back(line([&](int c) { return container.CellText(*record, c); }));
    }
  }
  return lines;
}

int Longest(const std::vector<std::string>& texts) {
  int longest = 0;
  for (const std::string& text : texts) longest = std::max(longest, Length(text));
  return longest;
}

// A check box's or radio button's mark and the blank after it, before its text.
constexpr int kMarkColumns = 4;

// A text that wraps after `marks` columns: on the rows its pixels give it, or when the window
// has no room for that, on more, down to a line for its longest word.
void Wrapping(CellNeed& need, const std::string& text, int marks, const CellProjection& even) {
  auto lines = [text, marks](int columns) { return static_cast<int>(WrapText(text, std::max(1, columns - marks)).size()); };
  const int rows = std::max(1, even.Project(need.desktop).height);
  const int longestWord = Longest(Words(text)) + marks;
  int narrowest = longestWord, widest = std::max(narrowest, Length(text) + marks);
  while (narrowest < widest) {
    const int middle = (narrowest + widest) / 2;
    if (lines(middle) <= rows) {
      widest = middle;
    } else {
      narrowest = middle + 1;
    }
  }
  need.columns = widest;
  need.fewestColumns = longestWord;
  need.giving = CellNeed::Giving::kWrapping;
  need.rowsIn = lines;
}

// The cells a control needs to show its text whole, as the Painter below draws it: the
// marks round a text, a list's frame and cursor mark, a text that wraps its longest word
// and as many rows as its lines. A field's room, a list's and a drop-down's items can be
// shown in part (cut with "…") when nothing else is left to give; labels, buttons and tree
// entries cannot.
CellNeed NeedOf(const Window& control, const CellProjection& even) {
  CellNeed need;
  need.desktop = control.DesktopBounds();
  constexpr int kFrame = 2, kMarker = 1, kFewestCharacters = 8;
  if (auto* button = dynamic_cast<const PushButton*>(&control)) {
    need.columns = Length(button->Text()) + 4;  // "[ Text ]" or "[>Text<]"
  } else if (dynamic_cast<const CheckBox*>(&control) != nullptr || dynamic_cast<const RadioButton*>(&control) != nullptr) {
    Wrapping(need, control.Text(), kMarkColumns, even);  // "[x] Text"
  } else if (auto* field = dynamic_cast<const EntryField*>(&control)) {
    // The room scrolls its text: it keeps its own width, or less for a short field.
    const int own = static_cast<int>(std::lround(field->Bounds().width / even.CellWidth()));
    need.columns = std::min(own, field->Limit() + 1);
    need.fewestColumns = kFewestCharacters;
    need.giving = CellNeed::Giving::kCutting;
  } else if (auto* drop = dynamic_cast<const DropDown*>(&control)) {
    std::vector<std::string> items{drop->ShownText()};
    for (int i = 0; i < drop->Count(); ++i) items.push_back(drop->ItemText(i));
    need.columns = Longest(items) + 4;  // "[Text v]"
    need.fewestColumns = kFewestCharacters + 4;
    need.giving = CellNeed::Giving::kCutting;
  } else if (auto* list = dynamic_cast<const ListBox*>(&control)) {
    std::vector<std::string> items;
    for (int i = 0; i < list->Count(); ++i) items.push_back(list->ItemText(i));
    const int marks = kMarker + kFrame + (list->IsMultipleSelection() ? 4 : 0);  // "[x] "
    need.columns = Longest(items) + marks;
    need.fewestColumns = kFewestCharacters + marks;
    need.giving = CellNeed::Giving::kCutting;
  } else if (auto* container = dynamic_cast<const Container*>(&control)) {
    const RecordLines lines = LinesOf(*container);
    need.columns = std::max({Longest(lines.rows) + kMarker, Length(lines.heading) + 1, Length(container->Title())}) + kFrame;
    if (container->GetView() != Container::View::kTree) {
      need.fewestColumns = kFewestCharacters + kMarker + kFrame;
      need.giving = CellNeed::Giving::kCutting;
    }
  } else if (auto* picture = dynamic_cast<const Picture*>(&control)) {
    std::vector<std::string> rows = PictureRows(ShownBitmap(*picture));
    need.columns = Longest(rows);
    need.rows = static_cast<int>(rows.size());
  } else if (control.Kind() == ControlKind::kGroupBox) {
    need.columns = control.Text().empty() ? 2 : Length(control.Text()) + 6;  // "+- Text -+"
    need.framed = true;
  } else if (control.Kind() == ControlKind::kStaticText && !control.Text().empty()) {
    Wrapping(need, control.Text(), 0, even);
  }
  return need;
}

void CollectNeeds(const Window& parent, const CellProjection& even, std::vector<CellNeed>& needs) {
  for (const Window* child : parent.Children()) {
    if (!child->IsVisible()) continue;
    if (child->Bounds().width > 0 && child->Bounds().height > 0) needs.push_back(NeedOf(*child, even));
    CollectNeeds(*child, even, needs);
  }
}

struct Painter {
  CellScreen& screen;
  const CellProjection& projection;
  Window* focus;
  std::optional<CellPosition> cursor;

  // The row of a control whose text sits on one line: its middle's, the same for controls
  // side by side whatever their heights.
  int LineRow(const Window& control) const { return projection.MiddleRow(control.DesktopBounds()); }

  unsigned StateOf(const Window& control) const { return control.IsEnabled() ? 0u : kCellDim; }
  bool Focused(const Window& control) const { return focus == &control; }

  void Button(const PushButton& button, CellRect cells, bool isDefault) {
    const int row = LineRow(button);
    std::string text = isDefault ? "[>" + button.Text() + "<]" : "[ " + button.Text() + " ]";
    if (Length(text) > cells.width) {
      // Too narrow for the whole label: the brackets stay, the label is cut.
      const std::string label = Fitted(button.Text(), std::max(0, cells.width - 2));
      text = (isDefault ? ">" : "[") + label + (isDefault ? "<" : "]");
    }
    unsigned attributes = StateOf(button) | (isDefault ? kCellBold : 0u) | (Focused(button) ? kCellReverse : 0u);
    WriteCentred(screen, cells, row, text, attributes);
    if (Focused(button)) cursor = CellPosition{cells.column + std::max(0, (cells.width - Length(text)) / 2), row};
  }

  // The mark, and the text after it on as many lines as it wraps to.
  void Mark(const Window& control, CellRect cells, const std::string& mark) {
    std::vector<std::string> lines = WrapText(control.Text(), std::max(1, cells.width - kMarkColumns));
    if (lines.empty()) lines.emplace_back();
    const int row = lines.size() == 1 ? LineRow(control) : cells.row;
    unsigned attributes = StateOf(control) | (Focused(control) ? kCellReverse : 0u);
    int taken = screen.Write(cells.column, row, mark + " ", attributes, cells.width);
    const int room = cells.width - taken;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const bool cut = i + 1 < lines.size() && row + static_cast<int>(i) + 1 >= cells.Bottom();
      screen.Write(cells.column + taken, row + static_cast<int>(i), Fitted(cut ? lines[i] + " …" : lines[i], room),
                   attributes, room);
      if (cut) break;
    }
    if (Focused(control)) cursor = CellPosition{cells.column + 1, row};
  }

  void Entry(const EntryField& field, CellRect cells) {
    const int row = LineRow(field);
    const std::string shown = field.DisplayText();
    const int caret = std::clamp(field.Caret(), 0, Length(shown));
    // The room scrolls so that the caret stays in it.
    const int first = std::max(0, caret - cells.width + 1);
    unsigned attributes = StateOf(field) | kCellUnderline | (Focused(field) ? kCellReverse : 0u);
    screen.Write(cells.column, row, Padded(From(shown, first), cells.width, field.IsReadOnly() ? " " : "_"), attributes,
                 cells.width);
    if (Focused(field)) cursor = CellPosition{cells.column + caret - first, row};
  }

  void Static(const Window& control, CellRect cells) {
    if (control.Text().empty()) {
      // A line of no height is a separator.
      if (cells.height <= 1 && control.Bounds().height <= 4) screen.Fill(cells, "-", kCellDim);
      return;
    }
    std::vector<std::string> lines = WrapText(control.Text(), cells.width);
    // A word wider than the cells is broken: the text is cut.
    const bool broken = Longest(Words(control.Text())) > cells.width;
    int row = lines.size() == 1 ? LineRow(control) : cells.row;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Text that the cells' rows cannot hold goes on below while the room there is empty.
      const bool last = i + 1 == lines.size();
      const bool roomBelow = row + 1 < cells.Bottom() || Blank(cells.column, row + 1, Length(lines[i + (last ? 0 : 1)]) + 1);
      std::string line = lines[i];
      if ((!last && !roomBelow) || (last && broken)) line = Fitted(line + " …", cells.width);
      screen.Write(cells.column, row++, line, StateOf(control), cells.width);
      if (!last && !roomBelow) break;
    }
  }

  bool Blank(int column, int row, int width) const {
    const CellRect inside = projection.Inside();
    if (row >= inside.Bottom() || row >= screen.Rows()) return false;
    for (int c = column; c < column + width && c < inside.Right(); ++c) {
      if (screen.At(c, row).glyph != " ") return false;
    }
    return true;
  }

  void Group(const Window& box, CellRect cells) {
    screen.Box(cells, StateOf(box));
    if (!box.Text().empty()) {
      screen.Write(cells.column + 2, cells.row, Fitted(" " + box.Text() + " ", cells.width - 4), StateOf(box) | kCellBold,
                   cells.width - 4);
    }
  }

  // The bitmap's text picture in the middle of the picture's cells; where they are fewer than
  // its rows, the middle rows show.
  void PictureBox(const Picture& picture, CellRect cells) {
    std::vector<std::string> rows = PictureRows(ShownBitmap(picture));
    const int count = static_cast<int>(rows.size());
    const int skipped = std::max(0, (count - cells.height) / 2);
    int row = cells.row + std::max(0, (cells.height - count) / 2);
    for (int i = skipped; i < count && row < cells.Bottom(); ++i) {
      const std::string& line = rows[static_cast<std::size_t>(i)];
      const int column = cells.column + std::max(0, (cells.width - Length(line)) / 2);
      screen.Write(column, row++, line, StateOf(picture), cells.Right() - column);
    }
  }

  // The rows of a list, inside a frame where it has room for one.
  CellRect Rows(const Window& control, CellRect cells) {
    if (cells.height >= 3 && cells.width >= 4) {
      screen.Box(cells, StateOf(control) | (Focused(control) ? kCellBold : 0u));
      return CellRect{cells.column + 1, cells.row + 1, cells.width - 2, cells.height - 2};
    }
    return cells;
  }

  void Row(const Window& control, CellRect rows, int row, const std::string& text, bool selected, bool cursored) {
    const bool focused = Focused(control);
    // The selection of the control with the focus stands out; elsewhere it is underlined.
    unsigned attributes = StateOf(control) | (selected ? (focused ? kCellReverse : kCellUnderline) : 0u);
    std::string marker = cursored && focused ? ">" : " ";
    screen.Write(rows.column, row, Padded(Fitted(marker + text, rows.width), rows.width), attributes, rows.width);
    if (cursored && focused) cursor = CellPosition{rows.column, row};
  }

  static int FirstShown(int cursorIndex, int count, int room) {
    if (room <= 0 || cursorIndex < room) return 0;
    return std::min(cursorIndex - room + 1, std::max(0, count - room));
  }

  void List(const ListBox& list, CellRect cells) {
    CellRect rows = Rows(list, cells);
    const int first = FirstShown(std::max(0, list.Cursor()), list.Count(), rows.height);
    for (int i = first; i < list.Count() && i - first < rows.height; ++i) {
      std::string text = list.IsMultipleSelection() ? std::string(list.IsSelected(i) ? "[x] " : "[ ] ") + list.ItemText(i)
                                                    : list.ItemText(i);
      Row(list, rows, rows.row + i - first, text, list.IsSelected(i) && !list.IsMultipleSelection(), i == list.Cursor());
    }
    if (Focused(list) && !cursor) cursor = CellPosition{rows.column, rows.row};
  }

  void Drop(const DropDown& drop, CellRect cells) {
    const int row = LineRow(drop);
    unsigned attributes = StateOf(drop) | (Focused(drop) ? kCellReverse : 0u);
    const int room = std::max(0, cells.width - 4);
    screen.Write(cells.column, row, "[" + Padded(Fitted(drop.ShownText(), room), room), attributes, 1 + room);
    // A read-only drop-down offers no list.
    screen.Write(cells.column + 1 + room, row, drop.IsReadOnly() ? "  ]" : " v]", attributes, cells.width - 1 - room);
    if (Focused(drop)) cursor = CellPosition{cells.column + 1, row};
    if (drop.IsListOpen()) openList = std::make_pair(&drop, CellRect{cells.column, row, cells.width, 1});
  }

  // An open drop-down's list lies over the window below its field (above it where the
  // screen has no room below), as wide as the field or its longest item.
  void OpenList(const DropDown& drop, CellRect field) {
    const int count = drop.Count();
    const int rows = std::min(count, DropDown::kListRows);
    int width = field.width;
    for (int i = 0; i < count; ++i) width = std::max(width, Length(drop.ItemText(i)) + 3);
    width = std::min(width, screen.Columns());
    int top = field.Bottom();
    if (top + rows + 2 > screen.Rows()) top = std::max(0, field.row - rows - 2);
    CellRect box{std::clamp(field.column, 0, std::max(0, screen.Columns() - width)), top, width, rows + 2};
    screen.Fill(box, " ");
    screen.Box(box, kCellBold);
    const CellRect inside{box.column + 1, box.row + 1, box.width - 2, rows};
    const int at = drop.ListCursor();
    const int first = FirstShown(std::max(0, at), count, rows);
    for (int i = first; i < count && i - first < rows; ++i) {
      const int row = inside.row + i - first;
      screen.Write(inside.column, row, Padded((i == at ? ">" : " ") + drop.ItemText(i), inside.width),
                   i == at ? kCellReverse : 0u, inside.width);
      if (i == at) cursor = CellPosition{inside.column, row};
    }
  }

  void Records(const Container& container, CellRect cells) {
    CellRect rows = Rows(container, cells);
    int row = rows.row;
    if (!container.Title().empty() && rows.height > 1) {
      screen.Write(rows.column, row++, Fitted(container.Title(), rows.width), StateOf(container) | kCellBold, rows.width);
    }
    const RecordLines lines = LinesOf(container);
    if (!lines.heading.empty() && rows.height > 1) {
      screen.Write(rows.column + 1, row++, Fitted(lines.heading, rows.width - 1), StateOf(container) | kCellBold,
                   rows.width - 1);
    }
    CellRect body{rows.column, row, rows.width, rows.Bottom() - row};
    ContainerRecord* cursored = container.Cursored() != nullptr ? container.Cursored() : container.Selected();
    auto at = std::find(lines.records.begin(), lines.records.end(), cursored);
    const int cursorIndex = at == lines.records.end() ? 0 : static_cast<int>(at - lines.records.begin());
    const int count = static_cast<int>(lines.records.size());
    const int first = FirstShown(cursorIndex, count, body.height);
    for (int i = first; i < count && i - first < body.height; ++i) {
      const ContainerRecord* record = lines.records[static_cast<std::size_t>(i)];
      Row(container, body, body.row + i - first, lines.rows[static_cast<std::size_t>(i)], record == container.Selected(),
          record == cursored);
    }
    if (Focused(container) && !cursor) cursor = CellPosition{body.column, body.row};
  }

  void Control(Window& control, const CellProjection& projection, const FrameWindow& frame) {
    CellRect cells = projection.Project(control.DesktopBounds());
    if (!cells.Empty()) {
      if (auto* button = dynamic_cast<PushButton*>(&control)) {
        Button(*button, cells, button == frame.DefaultButton());
      } else if (auto* box = dynamic_cast<CheckBox*>(&control)) {
        Mark(control, cells, box->IsChecked() ? "[x]" : "[ ]");
      } else if (auto* radio = dynamic_cast<RadioButton*>(&control)) {
        Mark(control, cells, radio->IsChecked() ? "(*)" : "( )");
      } else if (auto* field = dynamic_cast<EntryField*>(&control)) {
        Entry(*field, cells);
      } else if (auto* drop = dynamic_cast<DropDown*>(&control)) {
        Drop(*drop, cells);
      } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
        List(*list, cells);
      } else if (auto* container = dynamic_cast<Container*>(&control)) {
        Records(*container, cells);
      } else if (auto* picture = dynamic_cast<Picture*>(&control)) {
        PictureBox(*picture, cells);
      } else if (control.Kind() == ControlKind::kGroupBox) {
        Group(control, cells);
      } else if (control.Kind() == ControlKind::kStaticText) {
        texts.emplace_back(&control, cells);  // after the rest, to know where room is left
      }
    }
    for (Window* child : control.Children()) {
      if (child->IsVisible()) Control(*child, projection, frame);
    }
  }

  void Texts() {
    for (const auto& [control, cells] : texts) Static(*control, cells);
  }

  std::vector<std::pair<Window*, CellRect>> texts;
  std::optional<std::pair<const DropDown*, CellRect>> openList;
};

// A pop-up of the given size in the middle of the screen, with its title.
CellRect PopUp(CellScreen& screen, int width, int height, const std::string& title) {
  width = std::min(width, screen.Columns());
  height = std::min(height, screen.Rows());
  CellRect box{(screen.Columns() - width) / 2, (screen.Rows() - height) / 2, width, height};
  screen.Fill(box, " ");
  screen.Box(box, kCellBold);
  if (!title.empty()) WriteCentred(screen, box, box.row, " " + title + " ", kCellBold);
  return CellRect{box.column + 2, box.row + 1, std::max(0, width - 4), std::max(0, height - 2)};
}

}  // namespace

std::string AnswerLabel(int answer) {
  switch (answer) {
    case kAnswerOk: return "OK";
    case kAnswerCancel: return "Cancel";
    case kAnswerAbort: return "Abort";
    case kAnswerRetry: return "Retry";
    case kAnswerIgnore: return "Ignore";
    case kAnswerYes: return "Yes";
    case kAnswerNo: return "No";
  }
  return AnswerName(answer);
}

void ScreenPainter::PaintWindow(CellScreen& screen, FrameWindow& window) {
  std::vector<CellNeed> needs;
  CellNeed title;
  title.desktop = window.DesktopBounds();
  title.columns = Length(window.Title()) + 2;
  needs.push_back(title);
  const CellProjection even(window.DesktopBounds(), window.Metrics(), screen.Columns(), screen.Rows());
  CollectNeeds(window, even, needs);
  CellProjection projection(window.DesktopBounds(), window.Metrics(), screen.Columns(), screen.Rows(), needs);
  Window* focus = Windows().Focus();
  if (focus != nullptr && focus->IsDescendantOf(window)) {
    projection.ScrollToShow(projection.Project(focus->DesktopBounds()));
  }
  CellRect box = projection.Box();
  screen.Fill(box, " ");
  screen.Box(box, kCellBold);
  WriteCentred(screen, box, box.row, " " + window.Title() + " ", kCellBold);
  Painter painter{screen, projection, focus, std::nullopt, {}, std::nullopt};
  screen.SetClip(projection.Inside());
  for (Window* child : window.Children()) {
    if (child->IsVisible()) painter.Control(*child, projection, window);
  }
  painter.Texts();
  screen.SetClip(std::nullopt);
  if (painter.openList) painter.OpenList(*painter.openList->first, painter.openList->second);
  screen.SetCursor(painter.cursor);
}

void ScreenPainter::PaintWindows(CellScreen& screen, const std::vector<FrameWindow*>& windows) {
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const bool innermost = i + 1 == windows.size();
    if (!innermost && !windows[i]->IsVisible()) continue;
    if (i > 0) {
      screen.AddAttributes(CellRect{0, 0, screen.Columns(), screen.Rows()}, kCellDim);
      screen.SetCursor(std::nullopt);
    }
    PaintWindow(screen, *windows[i]);
  }
}

void ScreenPainter::PaintMessageBox(CellScreen& screen, const MessageBoxRecord& box, int focused) {
  const int width = std::clamp(Length(box.text) + 6, 30, std::max(30, screen.Columns() * 3 / 4));
  std::vector<std::string> lines = WrapText(box.text, width - 4);
  CellRect inside = PopUp(screen, width, static_cast<int>(lines.size()) + 5, box.title);
  int row = inside.row + 1;
  for (const std::string& line : lines) {
    if (row >= inside.Bottom() - 2) break;
    screen.Write(inside.column, row++, line, 0, inside.width);
  }
  std::vector<int> answers = MessageBoxAnswers(box.buttons);
  std::string labels;
  std::vector<int> starts;
  for (int answer : answers) {
    if (!labels.empty()) labels += "  ";
    starts.push_back(Length(labels));
    labels += "[ " + AnswerLabel(answer) + " ]";
  }
  const int left = inside.column + std::max(0, (inside.width - Length(labels)) / 2);
  const int buttonRow = inside.Bottom() - 1;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const bool isFocused = static_cast<int>(i) == focused;
    screen.Write(left + starts[i], buttonRow, "[ " + AnswerLabel(answers[i]) + " ]", isFocused ? kCellReverse : 0u);
    if (isFocused) screen.SetCursor(CellPosition{left + starts[i], buttonRow});
  }
}

void ScreenPainter::PaintHelpPanel(CellScreen& screen, const HelpPanel& panel, int& firstLine) {
  // The help file breaks its lines where its writer did; the pop-up breaks them anew.
  std::string text;
  std::vector<std::string> lines = WrapText(panel.text, 1 << 20);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += lines[i].empty() || lines[i - 1].empty() ? "\n" : " ";
    text += lines[i];
  }
  const int width = std::max(20, screen.Columns() * 3 / 4);
  lines = WrapText(text, width - 4);
  const int height = std::min(screen.Rows(), static_cast<int>(lines.size()) + 5);
  CellRect inside = PopUp(screen, width, height, panel.title);
  const int room = std::max(1, inside.height - 3);
  firstLine = std::clamp(firstLine, 0, std::max(0, static_cast<int>(lines.size()) - room));
  int row = inside.row + 1;
  for (int i = firstLine; i < static_cast<int>(lines.size()) && row < inside.row + 1 + room; ++i) {
    screen.Write(inside.column, row++, lines[static_cast<std::size_t>(i)], 0, inside.width);
  }
  const int count = static_cast<int>(lines.size());
  if (count > room && inside.height >= 4) {
    // A panel longer than the pop-up: which part shows, and how to see the rest.
    const std::string where = "lines " + std::to_string(firstLine + 1) + "-" + std::to_string(firstLine + room) +
                              " of " + std::to_string(count) + ", Up and Down scroll";
    WriteCentred(screen, inside, inside.Bottom() - 2, Fitted(where, inside.width), kCellDim);
  }
  WriteCentred(screen, inside, inside.Bottom() - 1, "[ OK ]", kCellReverse);
  screen.SetCursor(CellPosition{inside.column + (inside.width - 6) / 2, inside.Bottom() - 1});
}

void ScreenPainter::PaintWaitMessage(CellScreen& screen, const std::string& text) {
  const int width = std::clamp(Length(text) + 6, 30, std::max(30, screen.Columns() * 3 / 4));
  std::vector<std::string> lines = WrapText(text, width - 4);
  CellRect inside = PopUp(screen, width, static_cast<int>(lines.size()) + 4, "");
  int row = inside.row + 1;
  for (const std::string& line : lines) {
    if (row >= inside.Bottom()) break;
    screen.Write(inside.column, row++, line, 0, inside.width);
  }
}

}  // namespace platform
