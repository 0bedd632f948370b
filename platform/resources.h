#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The resource library: string table, bitmap sizes and dialog templates from one UTF-8 text
// file (machine description [host] "resources") and the files it includes. One entry a line,
// "#" starts a comment line:
//   string <id> <text to the end of the line; \n is a line end, \r a carriage return,
//          \\ a backslash>
//   bitmap <id> <width> <height>
//     row |<characters>|        the picture, top row first (any number of rows, optional)
//   dialog <id> <x> <y> <width> <height> <title...>
//     control <id> <kind> <x> <y> <width> <height> [group] [tabstop] [masked] [readonly]
//             [multiple] [limit=N] [bitmap=N] [font=<points>.<face>] [text=<rest of the line>]
//             (a face name with blanks is written with "_" for each blank)
//   end
//   include <file, relative to the including file>
// An id given twice counts as first read (files in include order); the later entries are
// listed by Duplicates(), so that a check can find areas that collide.
namespace platform {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;  // pixels, origin at the lower left
  int Right() const { return x + width; }
  int Top() const { return y + height; }
  bool operator==(const Rect&) const = default;
};

enum class ControlKind {
  kPushButton, kCheckBox, kRadioButton, kEntryField, kStaticText, kGroupBox, kPicture,
  kListBox, kDropDown, kContainer, kTree, kFrame,
  kCanvas,  // a plain child window made at run time (never in a template)
};

// The template keyword of a kind ("pushbutton" ... "tree"; "frame", "canvas") and back.
std::string ControlKindName(ControlKind kind);
std::optional<ControlKind> ParseControlKind(std::string_view keyword);  // template kinds only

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
  std::string font;          // the control's own font presentation parameter; empty: none
};

struct DialogTemplate {
  int id = 0;
  std::string title;
  Rect rect;
  std::vector<ControlTemplate> controls;  // in template order
};

struct BitmapSize {
  int width = 0, height = 0;
  std::vector<std::string> rows;  // the small picture in characters, top row first
};

class ResourceLibrary {
 public:
  // Throws std::runtime_error naming file and line for a malformed file (also a missing
  // include and an include cycle).
  static ResourceLibrary Load(const std::string& hostFile);
  std::optional<std::string> String(unsigned id) const;
  const DialogTemplate* Dialog(int id) const;
  std::vector<int> DialogIds() const;
  std::optional<BitmapSize> Bitmap(int id) const;
  // No text, dialog or bitmap at all.
  bool Empty() const { return strings_.empty() && dialogs_.empty() && bitmaps_.empty(); }
  // Every file that was read, the library file first.
  const std::vector<std::filesystem::path>& Files() const { return files_; }
  // "file:line: dialog 500 given again (first at file:line)", one for each ignored entry.
  const std::vector<std::string>& Duplicates() const { return duplicates_; }
 private:
  friend class ResourceParser;
  // Looked up by id: a run asks for thousands of texts and dozens of templates.
  std::unordered_map<unsigned, std::string> strings_;
  std::vector<DialogTemplate> dialogs_;  // in the order given
  std::unordered_map<int, std::size_t> dialogIndex_;
  std::vector<std::pair<int, BitmapSize>> bitmaps_;
  std::vector<std::filesystem::path> files_;
  std::vector<std::string> duplicates_;
};

// The library of this run is read once, on first use after the machine description is
// (UseMachine, ResetMachine): a change to its files shows in the next run.
// Why it cannot be used ("FILE:LINE: what is wrong"; a library that holds nothing cannot
// either), or nullopt when it can.
std::optional<std::string> ResourceLibraryFault();
// The library of this run, shared by all that hold it (it never changes once read); null
// when the file is missing or malformed.
std::shared_ptr<const ResourceLibrary> OpenResourceLibrary();
// One text of the run's library, as OpenResourceLibrary()->String(id) gives it; nullopt
// also when the library cannot be opened.
std::optional<std::string> LibraryString(unsigned id);

}  // namespace platform
