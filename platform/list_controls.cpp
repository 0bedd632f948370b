/*
 * Keeps the items with their selected marks in one vector and turns keys and calls into changes of
 * it. Select and Deselect call the virtual SelectionChanged only when a mark really changed, and
 * DropDown overrides that to refresh its field before the notices go out. The cursor is held apart
 * from the marks, so a list of several selections can move without selecting, and an open
 * drop-down moves a further cursor of its own until the choice is taken.
 */
#include "platform/list_controls.h"

#include <algorithm>

#include "platform/text.h"

namespace platform {

ListBox::ListBox(int id, Window* parent, Window* owner, Rect bounds, bool multipleSelection)
    : ListBox(id, parent, owner, bounds, multipleSelection, ControlKind::kListBox) {}

// Lets DropDown pass its own kind while sharing the list's set-up.
ListBox::ListBox(int id, Window* parent, Window* owner, Rect bounds, bool multipleSelection, ControlKind kind)
    : Window(id, parent, owner, bounds, {}, kind), multiple_(multipleSelection) {}

ListBox::ListBox(const ControlTemplate& control, Window* parent)
    : Window(control, parent, control.kind, {}), multiple_(control.multipleSelection) {}

std::string ListBox::ItemText(int index) const {
  if (index < 0 || index >= Count()) return {};
  return items_[static_cast<std::size_t>(index)].text;
}

void ListBox::SetItemText(int index, const std::string& text) {
  if (index < 0 || index >= Count()) return;
  items_[static_cast<std::size_t>(index)].text = text;
}

int ListBox::Append(const std::string& text) {
  items_.push_back(Item{text, false});
  return Count() - 1;
}

int ListBox::InsertAtTop(const std::string& text) { return InsertAt(0, text); }

int ListBox::InsertAt(int index, const std::string& text) {
  // An index equal to Count() is valid and appends; in a list of 3, both 7 and -1 become 3.
  if (index < 0 || index > Count()) index = Count();
  items_.insert(items_.begin() + index, Item{text, false});
  return index;
}

// Stops at the first greater item, so the list must already be in order. With "apple", "Bear",
// "cat", the text "BEAR" passes the first two and goes in at 2.
int ListBox::InsertSorted(const std::string& text) {
  const std::string key = ToUpper(text);
  int index = 0;
  while (index < Count() && ToUpper(items_[static_cast<std::size_t>(index)].text) <= key) ++index;
  return InsertAt(index, text);
}

void ListBox::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

void ListBox::RemoveAll() { items_.clear(); }

// A negative `from` starts at the first item; one past the end finds nothing.
int ListBox::Find(const std::string& text, bool ignoreCase, int from) const {
  for (int i = from < 0 ? 0 : from; i < Count(); ++i) {
    const std::string& item = items_[static_cast<std::size_t>(i)].text;
    if (ignoreCase ? EqualsIgnoringCase(item, text) : item == text) return i;
  }
  return -1;
}

int ListBox::Selection() const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<std::size_t>(i)].selected) return i;
  }
  return -1;
}

std::vector<int> ListBox::Selections() const {
  std::vector<int> selected;
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<std::size_t>(i)].selected) selected.push_back(i);
  }
  return selected;
}

bool ListBox::IsSelected(int index) const {
  return index >= 0 && index < Count() && items_[static_cast<std::size_t>(index)].selected;
}

// Only -1 clears, in both kinds of list, and is silent when nothing was selected; other indexes
// out of range are ignored. A valid index moves the cursor even when the item is selected already
// and no notice follows.
void ListBox::Select(int index) {
  if (index < 0 || index >= Count()) {
    if (index == -1 && Selection() != -1) {
      for (Item& item : items_) item.selected = false;
      SelectionChanged();
    }
    return;
  }
  cursor_ = index;
  if (multiple_) {
    if (items_[static_cast<std::size_t>(index)].selected) return;
    items_[static_cast<std::size_t>(index)].selected = true;
  } else {
    if (Selections() == std::vector<int>{index}) return;
    for (Item& item : items_) item.selected = false;
    items_[static_cast<std::size_t>(index)].selected = true;
  }
  SelectionChanged();
}

void ListBox::Deselect(int index) {
  if (!IsSelected(index)) return;
  items_[static_cast<std::size_t>(index)].selected = false;
  SelectionChanged();
}

void ListBox::DeselectAll() { Select(-1); }

int ListBox::Cursor() const {
  if (!multiple_ && Selection() >= 0) return Selection();
  // Removing items leaves cursor_ as it was, so it is checked against the present count before it
  // is given out.
  return cursor_ >= 0 && cursor_ < Count() ? cursor_ : -1;
}

// Both limits of 1 matter: the first prevents a division by zero, the second keeps a page from
// being no rows. A height of 100 with lines of 16 gives 6.
int ListBox::RowsShown() const {
  const int line = std::max(1, Metrics().LineHeight());
  return std::max(1, Bounds().height / line);
}

int ListBox::CursorAfter(Key key) const { return CursorAfterKey(key, Cursor(), Count(), RowsShown()); }

bool ListBox::DefaultProcessing(Event& event) {
  // Taking the focus, a list shows where its keys begin.
  if (event.kind == EventKind::kFocus && event.gaining && Cursor() < 0 && Count() > 0) cursor_ = 0;
  if (event.kind != EventKind::kCharacter) return Window::DefaultProcessing(event);
  const int to = CursorAfter(event.key);
  if (to >= 0) {
    // Moving in a list of several selections changes no mark, so observers are told but kSelected
    // is not raised.
    if (multiple_) {
      cursor_ = to;
      NotifyObservers();
    } else {
      Select(to);
    }
    return true;
  }
  // The space bar is taken even when there is no item under the cursor. In a single selection it
  // can only select, never clear.
  if (event.key == Key::kNone && event.character == ' ') {
    const int at = Cursor();
    if (at >= 0 && multiple_ && IsSelected(at)) {
      Deselect(at);
    } else if (at >= 0) {
      Select(at);
    }
    return true;
  }
  // Enter opens the selected item; where nothing opens it, Enter is the window's, which
  // presses its default button.
  if (event.key == Key::kEnter && Selection() >= 0 && Notify(Notification::kEnter)) return true;
  return Window::DefaultProcessing(event);
}

void ListBox::SelectionChanged() {
  NotifyObservers();
  Notify(Notification::kSelected);
}

DropDown::DropDown(int id, Window* parent, Window* owner, Rect bounds)
    : ListBox(id, parent, owner, bounds, false, ControlKind::kDropDown) {}

DropDown::DropDown(const ControlTemplate& control, Window* parent) : ListBox(control, parent) {}

void DropDown::SetReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  NotifyObservers();
}

void DropDown::OpenList() {
  open_ = true;
  // Starts on the selected item, or on the first when Selection() is -1; the caller has made sure
  // that there is one.
  listCursor_ = std::max(0, Selection());
  NotifyObservers();
}

void DropDown::CloseList() {
  if (!open_) return;
  open_ = false;
  NotifyObservers();
}

// Hands unused events straight to Window, past ListBox's handling, because the space bar and Enter
// mean something else here.
bool DropDown::DefaultProcessing(Event& event) {
  if (event.kind == EventKind::kFocus && !event.gaining) CloseList();
  if (event.kind != EventKind::kCharacter) return Window::DefaultProcessing(event);
  if (open_) {
    switch (event.key) {
      case Key::kEnter:
      case Key::kF4:
      case Key::kAltUp: {
        const int taken = listCursor_;
        // The list closes before the choice is made, so a handler of kSelected finds it closed.
        CloseList();
        Select(taken);
        return true;
      }
      case Key::kEscape: CloseList(); return true;
      case Key::kTab:
      case Key::kBackTab: CloseList(); return Window::DefaultProcessing(event);
      case Key::kF1: return Window::DefaultProcessing(event);
      // Other keys are swallowed even when the cursor stays, so they do not reach the window
      // behind the open list.
      default: {
        const int to = CursorAfterKey(event.key, listCursor_, Count(), kListRows);
        if (to >= 0 && to != listCursor_) {
          listCursor_ = to;
          NotifyObservers();
        }
        return true;
      }
    }
  }
  const bool opens = event.key == Key::kF4 || event.key == Key::kAltDown || (event.key == Key::kNone && event.character == ' ');
  if (opens && !readOnly_ && Count() > 0) {
    OpenList();
    return true;
  }
  // Page up and page down move only the open list; closed, they go on to Window.
  if (event.key != Key::kPageUp && event.key != Key::kPageDown) {
    const int to = CursorAfter(event.key);
    if (to >= 0) {
      // Read-only, the key is still taken but selects nothing.
      if (!readOnly_) Select(to);
      return true;
    }
  }
  return Window::DefaultProcessing(event);
}

void DropDown::SelectionChanged() {
  int selected = Selection();
  // The field is set before the notices, so a handler reads the new text. Clearing the selection
  // leaves the shown text standing.
  if (selected >= 0) Window::SetText(ItemText(selected));
  ListBox::SelectionChanged();
}

}  // namespace platform
