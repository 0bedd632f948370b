#pragma once

#include <optional>
#include <string>
#include <vector>

// The resource library: string table and dialog templates from one UTF-8 text file
// (machine description [host] "resources").
namespace platform {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;  // pixels, origin at the lower left
};

enum class ControlKind {
  kPushButton, kCheckBox, kRadioButton, kEntryField, kStaticText, kGroupBox, kPicture,
  kListBox, kDropDown, kContainer, kTree, kFrame
};

struct ControlTemplate {
  int id = 0;
  ControlKind kind = ControlKind::kStaticText;
  std::string text;
  Rect rect;
  int limit = 0;             // entry fields: text limit (0: the default of 32)
  bool group = false;        // begins a radio group / tab group
  bool tabStop = false;
  bool masked = false;       // password entry
  bool readOnly = false;
  bool multipleSelection = false;
  int bitmap = 0;            // pictures
};

struct DialogTemplate {
  int id = 0;
  std::string title;
  Rect rect;
  std::vector<ControlTemplate> controls;  // in template order
};

class ResourceLibrary {
 public:
  // Throws std::runtime_error naming file and line for a malformed file.
  static ResourceLibrary Load(const std::string& hostFile);
  std::optional<std::string> String(unsigned id) const;
  const DialogTemplate* Dialog(int id) const;
  std::vector<int> DialogIds() const;
 private:
  std::vector<std::pair<unsigned, std::string>> strings_;
  std::vector<DialogTemplate> dialogs_;
};

// Opens the library of this run (a fresh handle each time, as the host does); nullopt when
// it cannot be had.
std::optional<ResourceLibrary> OpenResourceLibrary();

}  // namespace platform
