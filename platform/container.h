#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/window.h"

// The container control in details view (columns over fields of its records) and in tree
// view (records with text and icon, nested). Records belong to the caller; a record that
// is destroyed leaves its container. Selecting a record in code raises kItemDeselected for
// the old record first, then kItemSelected for the new one.
namespace platform {

class Container;

class ContainerRecord {
 public:
  ContainerRecord() = default;
  explicit ContainerRecord(std::string text, int icon = 0) : text_(std::move(text)), icon_(icon) {}
  ContainerRecord(const ContainerRecord&) = delete;
  ContainerRecord& operator=(const ContainerRecord&) = delete;
  virtual ~ContainerRecord();

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  int Icon() const { return icon_; }
  void SetIcon(int icon) { icon_ = icon; }
  Container* InContainer() const { return container_; }

 private:
  friend class Container;
  std::string text_;
  int icon_ = 0;
  Container* container_ = nullptr;
};

struct ContainerColumn {
  std::string heading;
  std::function<std::string(const ContainerRecord&)> field;  // the record's text for this column
  bool separator = false;  // a line after the column
};

class Container : public Window {
 public:
  enum class View { kDetails, kTree };

  Container(int id, Window* parent, Window* owner, Rect bounds, View view = View::kDetails);
  Container(const ControlTemplate& control, Window* parent);  // kind tree: tree view
  ~Container() override;

  View GetView() const { return view_; }
  void SetView(View view) { view_ = view; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  int AddColumn(ContainerColumn column);  // returns its index
  const std::vector<ContainerColumn>& Columns() const { return columns_; }
  void SetColumnHeading(int column, const std::string& heading);
  void SetColumnSeparator(int column, bool separator);

  // As the last child of `parent` (top level when none). A record in another container
  // leaves that one first.
  void Insert(ContainerRecord& record, ContainerRecord* parent = nullptr);
  // Removes the record with everything below it; the selection and cursor go when they
  // were among them (without events).
  void Remove(ContainerRecord& record);
  void RemoveAll();
  bool Contains(const ContainerRecord& record) const;
  std::vector<ContainerRecord*> Records(const ContainerRecord* parent = nullptr) const;  // children in order
  ContainerRecord* ParentOf(const ContainerRecord& record) const;
  std::vector<ContainerRecord*> AllRecords() const;  // depth first in order
  int Count() const;
  int Depth(const ContainerRecord& record) const;    // 0 at the top level

  // The view shows the column texts as of the last Refresh (and of the record's insertion).
  void Refresh();
  std::string CellText(const ContainerRecord& record, int column) const;

  ContainerRecord* Selected() const { return selected_; }
  void Select(ContainerRecord* record);  // null clears the selection
  ContainerRecord* Cursored() const { return cursored_; }
  void SetCursored(ContainerRecord* record) { cursored_ = record; }

  // Tree view layout: every record on its own row, top down in depth-first order; a row is
  // max(16, font line height) high; its rectangle starts at depth x indent, holds a 16-pixel
  // icon, 4 pixels and the text. Rectangles are in the container's own coordinates.
  int Indent() const { return indent_; }
  void SetIndent(int indent) { indent_ = indent; }
  Rect ItemRect(const ContainerRecord& record) const;
  // The records a view shows at once, for page up and page down.
  int RowsShown() const;

 protected:
  // Taking the focus without a cursor or a selection, the cursor goes to the first record.
  // Up, down, home, end, page up and page down move the cursor over the records in the
  // order shown and select the record it comes to; the space bar selects the cursored
  // record; Enter opens it (kEnter with the record), and goes on to the owner (the window's
  // default button) when nothing handles the opening. Other keys go on to the owner.
  bool DefaultProcessing(Event& event) override;

 private:
  struct Entry {
    ContainerRecord* record = nullptr;
    ContainerRecord* parent = nullptr;
    std::vector<std::string> cells;
  };
  friend class ContainerRecord;
  void Forget(ContainerRecord& record);
  const Entry* EntryOf(const ContainerRecord& record) const;
  std::vector<std::string> CellsOf(const ContainerRecord& record) const;
  void CollectBelow(const ContainerRecord* parent, std::vector<ContainerRecord*>& out) const;

  View view_ = View::kDetails;
  std::string title_;
  std::vector<ContainerColumn> columns_;
  std::vector<Entry> entries_;  // in insertion order; order among siblings kept
  ContainerRecord* selected_ = nullptr;
  ContainerRecord* cursored_ = nullptr;
  int indent_ = 0;
};

}  // namespace platform
