#pragma once

#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/window.h"

// List boxes and drop-down lists. Indexes count from 0; -1 stands for none. A change of the
// selection raises kSelected, in code as by the user (as the host's list does); selecting
// what is selected already raises nothing.
namespace platform {

class ListBox : public Window {
 public:
  ListBox(int id, Window* parent, Window* owner, Rect bounds, bool multipleSelection = false);
  ListBox(const ControlTemplate& control, Window* parent);

  int Count() const { return static_cast<int>(items_.size()); }
  std::string ItemText(int index) const;  // empty when there is no such item
  void SetItemText(int index, const std::string& text);
  int Append(const std::string& text);          // returns its index
  int InsertAtTop(const std::string& text);     // 0
  int InsertAt(int index, const std::string& text);  // index out of range: at the end
  // Ascending ignoring case, after the items that compare equal.
  int InsertSorted(const std::string& text);
  void Remove(int index);
  void RemoveAll();
  // The first item whose text equals `text` (exactly, or ignoring case), from `from` on; -1.
  int Find(const std::string& text, bool ignoreCase = false, int from = 0) const;

  bool IsMultipleSelection() const { return multiple_; }
  // Single selection: the selected item; multiple: the first selected one; -1 when none.
  int Selection() const;
  std::vector<int> Selections() const;
  bool IsSelected(int index) const;
  // Single selection: `index` becomes the selection (-1 clears it). Multiple: adds it.
  void Select(int index);
  void Deselect(int index);
  void DeselectAll();

  // The item the keys are on (-1: none): a single-selection list's selection where it has
  // one; in a list of several selections the arrows move it and the space bar selects or
  // deselects its item. A list that takes the focus without one gets it on its first item.
  int Cursor() const;
  // The items a row of the list shows at once, for page up and page down.
  int RowsShown() const;

 protected:
  ListBox(int id, Window* parent, Window* owner, Rect bounds, bool multipleSelection, ControlKind kind);
  virtual void SelectionChanged();
  // Up, down, home, end, page up and page down move the cursor (and a single selection);
  // the space bar selects; Enter opens the selected item (kEnter), and goes on to the owner
  // (the window's default button) when nothing handles the opening. Other keys go on to the
  // owner.
  bool DefaultProcessing(Event& event) override;
  // The item that `key` moves the cursor to; -1 when the key moves nothing.
  int CursorAfter(Key key) const;

 private:
  struct Item {
    std::string text;
    bool selected = false;
  };
  std::vector<Item> items_;
  bool multiple_ = false;
  int cursor_ = -1;
};

// A drop-down list: a list and, separately, the text shown in its field. Selecting an item
// shows its text; setting the shown text leaves the selection as it is.
class DropDown : public ListBox {
 public:
  DropDown(int id, Window* parent, Window* owner, Rect bounds);
  DropDown(const ControlTemplate& control, Window* parent);
  const std::string& ShownText() const { return Text(); }
  void SetShownText(const std::string& text) { SetText(text); }
  // A read-only drop-down keeps its items, selection and shown text against the user's
  // keys and choices; code still changes them.
  bool IsReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  // Its list, open over the window (not while read-only or empty), with a cursor of its own.
  bool IsListOpen() const { return open_; }
  int ListCursor() const { return open_ ? listCursor_ : -1; }
  // The rows the open list shows at once (page up and page down move by them).
  static constexpr int kListRows = 8;

 protected:
  void SelectionChanged() override;
  // Closed: the arrows, home and end choose the item shown (not while read-only); the space
  // bar, Alt-Down and F4 open the list on the item shown; Enter goes on to the owner. Open:
  // the arrows, home, end, page up and page down move its cursor, Enter, F4 and Alt-Up take
  // the item under it, Esc closes it unchanged, and Tab and back-tab close it unchanged and
  // go on; other keys do nothing but F1. The list closes when the focus leaves.
  bool DefaultProcessing(Event& event) override;

 private:
  void OpenList();
  void CloseList();
  bool readOnly_ = false;
  bool open_ = false;
  int listCursor_ = -1;
};

}  // namespace platform
