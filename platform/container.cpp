/*
 * Holds records in a flat list of entries, each with its parent and the cell texts computed for
 * it, and shows them as a tree or as rows with columns. The records belong to the caller: each
 * points back to its container, and whichever of the two is destroyed first breaks the link.
 * Display order comes from walking the parent links depth first, and rows, positions and key
 * movement all count in that order. Cell texts are stored copies, so a changed record shows its
 * new texts after Refresh.
 */
#include "platform/container.h"

#include <algorithm>

namespace platform {

ContainerRecord::~ContainerRecord() {
  // Without this the container would keep a pointer to a destroyed record. Records below this one
  // leave the container too, but live on.
  if (container_ != nullptr) container_->Forget(*this);
}

Container::Container(int id, Window* parent, Window* owner, Rect bounds, View view)
    : Window(id, parent, owner, bounds, {}, ControlKind::kContainer), view_(view) {}

Container::Container(const ControlTemplate& control, Window* parent)
    : Window(control, parent, control.kind, {}),
      view_(control.kind == ControlKind::kTree ? View::kTree : View::kDetails),
      title_(control.text) {}

Container::~Container() {
  // Clears the back pointers, so that a record destroyed later doesn't call into a container that
  // is gone.
  for (Entry& entry : entries_) entry.record->container_ = nullptr;
}

int Container::AddColumn(ContainerColumn column) {
  columns_.push_back(std::move(column));
  // Every entry keeps one text per column, so those already inserted are computed again for the
  // longer list.
  for (Entry& entry : entries_) entry.cells = CellsOf(*entry.record);
  return static_cast<int>(columns_.size()) - 1;
}

void Container::SetColumnHeading(int column, const std::string& heading) {
  if (column >= 0 && column < static_cast<int>(columns_.size())) columns_[static_cast<std::size_t>(column)].heading = heading;
}

void Container::SetColumnSeparator(int column, bool separator) {
  if (column >= 0 && column < static_cast<int>(columns_.size())) columns_[static_cast<std::size_t>(column)].separator = separator;
}

std::vector<std::string> Container::CellsOf(const ContainerRecord& record) const {
  std::vector<std::string> cells;
  for (const ContainerColumn& column : columns_) cells.push_back(column.field ? column.field(record) : std::string());
  return cells;
}

// Records are told apart by address, not by content.
const Container::Entry* Container::EntryOf(const ContainerRecord& record) const {
  for (const Entry& entry : entries_) {
    if (entry.record == &record) return &entry;
  }
  return nullptr;
}

void Container::Insert(ContainerRecord& record, ContainerRecord* parent) {
  if (&record == parent) return;
  // A record is in one container at most. Inserting it again, even into this one, first takes it
  // out together with all records below it.
  if (record.container_ != nullptr) record.container_->Remove(record);
  // Tested after the removal, since that may have taken the parent out as well. If B lies below A,
  // inserting A under B removes both, and A then goes to the top level. This keeps the parent
  // links free of cycles, which CollectBelow and Depth need to come to an end.
  if (parent != nullptr && !Contains(*parent)) parent = nullptr;
  entries_.push_back(Entry{&record, parent, CellsOf(record)});
  record.container_ = this;
}

// Each record is followed by everything below it before its next sibling; siblings keep the order
// of insertion. A null parent starts at the top level.
void Container::CollectBelow(const ContainerRecord* parent, std::vector<ContainerRecord*>& out) const {
  for (const Entry& entry : entries_) {
    if (entry.parent == parent) {
      out.push_back(entry.record);
      CollectBelow(entry.record, out);
    }
  }
}

void Container::Remove(ContainerRecord& record) {
  if (!Contains(record)) return;
  std::vector<ContainerRecord*> going{&record};
  // Collected before anything is erased, because the walk needs the entries of the whole branch.
  CollectBelow(&record, going);
  for (ContainerRecord* gone : going) {
    gone->container_ = nullptr;
    // The selection is dropped without a notification, unlike in Select.
    if (selected_ == gone) selected_ = nullptr;
    if (cursored_ == gone) cursored_ = nullptr;
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const Entry& entry) {
                                  return std::find(going.begin(), going.end(), entry.record) != going.end();
                                }),
                 entries_.end());
}

void Container::Forget(ContainerRecord& record) { Remove(record); }

void Container::RemoveAll() {
  for (Entry& entry : entries_) entry.record->container_ = nullptr;
  entries_.clear();
  selected_ = nullptr;
  cursored_ = nullptr;
}

bool Container::Contains(const ContainerRecord& record) const { return EntryOf(record) != nullptr; }

std::vector<ContainerRecord*> Container::Records(const ContainerRecord* parent) const {
  std::vector<ContainerRecord*> records;
  for (const Entry& entry : entries_) {
    if (entry.parent == parent) records.push_back(entry.record);
  }
  return records;
}

// Null means either a top-level record or one that isn't in this container; Contains tells them
// apart.
ContainerRecord* Container::ParentOf(const ContainerRecord& record) const {
  const Entry* entry = EntryOf(record);
  return entry != nullptr ? entry->parent : nullptr;
}

std::vector<ContainerRecord*> Container::AllRecords() const {
  std::vector<ContainerRecord*> records;
  CollectBelow(nullptr, records);
  return records;
}

int Container::Count() const { return static_cast<int>(entries_.size()); }

// Counts the parents above: 0 at the top level, 2 for a grandchild.
int Container::Depth(const ContainerRecord& record) const {
  int depth = 0;
  for (const ContainerRecord* up = ParentOf(record); up != nullptr; up = ParentOf(*up)) ++depth;
  return depth;
}

void Container::Refresh() {
  for (Entry& entry : entries_) entry.cells = CellsOf(*entry.record);
  NotifyObservers();
}

std::string Container::CellText(const ContainerRecord& record, int column) const {
  const Entry* entry = EntryOf(record);
  if (entry == nullptr || column < 0 || column >= static_cast<int>(entry->cells.size())) return {};
  return entry->cells[static_cast<std::size_t>(column)];
}

// Null clears the selection and leaves the cursor where it was. The new selection is in place
// before the first notification, so a handler already sees it.
void Container::Select(ContainerRecord* record) {
  if (record != nullptr && !Contains(*record)) return;
  if (record == selected_) return;
  ContainerRecord* old = selected_;
  selected_ = record;
  if (record != nullptr) cursored_ = record;
  if (old != nullptr) Notify(Notification::kItemDeselected, old);
  // The handler of the deselection may have selected something else or removed the record, so the
  // selection is compared again first.
  if (record != nullptr && selected_ == record) Notify(Notification::kItemSelected, record);
}

Rect Container::ItemRect(const ContainerRecord& record) const {
  std::vector<ContainerRecord*> rows = AllRecords();
  auto it = std::find(rows.begin(), rows.end(), &record);
  if (it == rows.end()) return {};
  const int row = static_cast<int>(it - rows.begin());
  const int rowHeight = std::max(16, Metrics().LineHeight());
  Rect rect;
  rect.height = rowHeight;
  // Pixels count from the lower left, so the first row has the highest y. In a height of 100 with
  // rows of 16, row 0 lies at 84 and row 5 at 4; row 6 would lie at -12, below the bottom edge.
  rect.y = Bounds().height - (row + 1) * rowHeight;
  if (view_ == View::kTree) {
    rect.x = Depth(record) * indent_;
    rect.width = 16 + 4 + TextWidth(Font(), record.Text());
  } else {
    rect.x = 0;
    rect.width = Bounds().width;
  }
  return rect;
}

int Container::RowsShown() const {
  const int row = std::max(16, Metrics().LineHeight());
  // Counts whole rows only, 6 for a height of 100 and rows of 16, and at least 1, so paging still
  // moves in a very low container.
  return std::max(1, Bounds().height / row);
}

bool Container::DefaultProcessing(Event& event) {
  // Taking the focus, a container shows where its keys begin.
  if (event.kind == EventKind::kFocus && event.gaining && cursored_ == nullptr && selected_ == nullptr) {
    std::vector<ContainerRecord*> records = AllRecords();
    if (!records.empty()) cursored_ = records.front();
  }
  if (event.kind != EventKind::kCharacter) return Window::DefaultProcessing(event);
  ContainerRecord* current = cursored_ != nullptr ? cursored_ : selected_;
  if (event.key == Key::kEnter) {
    // As in a list: the record opens, or else the window's default button is pressed.
    if (current != nullptr && Notify(Notification::kEnter, current)) return true;
    return Window::DefaultProcessing(event);
  }
  // A blank is consumed even when there is no record to select.
  if (event.key == Key::kNone && event.character == ' ') {
    if (current != nullptr) Select(current);
    return true;
  }
  std::vector<ContainerRecord*> records = AllRecords();
  auto found = std::find(records.begin(), records.end(), current);
  // With no current record `at` is -1, which tells CursorAfterKey that there is no starting
  // position.
  const int at = found == records.end() ? -1 : static_cast<int>(found - records.begin());
  const int to = CursorAfterKey(event.key, at, static_cast<int>(records.size()), RowsShown());
  if (to < 0) return Window::DefaultProcessing(event);
  ContainerRecord* record = records[static_cast<std::size_t>(to)];
  // Set separately, because Select returns early for a record already selected and would leave the
  // cursor behind.
  SetCursored(record);
  Select(record);
  return true;
}

}  // namespace platform
