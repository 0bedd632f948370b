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

 protected:
  ListBox(int id, Window* parent, Window* owner, Rect bounds, bool multipleSelection, ControlKind kind);
  virtual void SelectionChanged();

 private:
  struct Item {
    std::string text;
    bool selected = false;
  };
  std::vector<Item> items_;
  bool multiple_ = false;
};

// A drop-down list: a list and, separately, the text shown in its field. Selecting an item
// shows its text; setting the shown text leaves the selection as it is.
class DropDown : public ListBox {
 public:
  DropDown(int id, Window* parent, Window* owner, Rect bounds);
  DropDown(const ControlTemplate& control, Window* parent);
  const std::string& ShownText() const { return Text(); }
  void SetShownText(const std::string& text) { SetText(text); }
 protected:
  void SelectionChanged() override;
};

}  // namespace platform
