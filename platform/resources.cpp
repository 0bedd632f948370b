/*
 * Turns the text form of a resource library into lookup tables and keeps one such library per run
 * behind a mutex. Load hands an empty library to a ResourceParser, which reads a file line by
 * line, recurses into includes and fills the library's tables directly; a malformed line ends the
 * load with an exception. The functions at the end of the chain share one cache: the first call
 * that finds a readable machine description loads the library, later calls reuse the result or the
 * recorded fault, and a registered reset clears both.
 */
#include "platform/resources.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "platform/host_state.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace platform {

namespace {

// Ties a kind to its keyword. inTemplates is false for kinds that have a name but may not be
// written in a dialog template.
struct KindName {
  ControlKind kind;
  const char* name;
  bool inTemplates;
};

// Read in both directions: ControlKindName searches by kind, ParseControlKind by keyword. A kind
// without a row here is named "unknown" and cannot be parsed.
constexpr KindName kKindNames[] = {
    {ControlKind::kPushButton, "pushbutton", true}, {ControlKind::kCheckBox, "checkbox", true},
    {ControlKind::kRadioButton, "radiobutton", true}, {ControlKind::kEntryField, "entryfield", true},
    {ControlKind::kStaticText, "static", true},     {ControlKind::kGroupBox, "groupbox", true},
    {ControlKind::kPicture, "picture", true},       {ControlKind::kListBox, "listbox", true},
    {ControlKind::kDropDown, "dropdown", true},     {ControlKind::kContainer, "container", true},
    {ControlKind::kTree, "tree", true},             {ControlKind::kFrame, "frame", false},
    {ControlKind::kCanvas, "canvas", false},
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "\n" is a line end, "\r" a carriage return and "\\" a backslash; any other backslash
// stays as written, so that drive paths in texts need no doubling.
std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash as the last character sees '\0' here, matches none of the escapes and is kept.
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] == '\\' && (next == 'n' || next == 'r' || next == '\\')) {
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
      // Steps over the escaped character so that it is not looked at again: two backslashes
      // followed by n give one backslash and the letter n, not a line end.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Splits a line into words while keeping where each began, so that a rest-of-line text
// can be taken as written.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= line_.size();
  }
  // Returns an empty view at the end of the line. The views point into the line itself, so they
  // must not outlive it.
  std::string_view Word() {
    SkipBlanks();
    std::size_t start = pos_;
    while (pos_ < line_.size() && !IsBlank(line_[pos_])) ++pos_;
    return line_.substr(start, pos_ - start);
  }
  std::string_view PeekWord() {
    // Saved before the blanks are skipped, so a peek leaves the reader exactly where it was.
    std::size_t saved = pos_;
    std::string_view word = Word();
    pos_ = saved;
    return word;
  }
  // Blanks before the text are dropped, those at its end stay part of it.
  std::string_view Rest() {
    SkipBlanks();
    std::string_view rest = line_.substr(pos_);
    pos_ = line_.size();
    return rest;
  }
  // The text after "text=" to the end of the line, as written.
  std::string_view RestAfter(std::size_t prefix) {
    SkipBlanks();
    // substr throws when it starts past the end, hence the limit to the line's size.
    std::string_view rest = line_.substr(std::min(line_.size(), pos_ + prefix));
    pos_ = line_.size();
    return rest;
  }

 private:
  void SkipBlanks() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
  }
  std::string_view line_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string ControlKindName(ControlKind kind) {
  for (const KindName& entry : kKindNames) {
    if (entry.kind == kind) return entry.name;
  }
  return "unknown";
}

std::optional<ControlKind> ParseControlKind(std::string_view keyword) {
  for (const KindName& entry : kKindNames) {
    if (entry.inTemplates && keyword == entry.name) return entry.kind;
  }
  return std::nullopt;
}

// Fills one library from one root file. The state carried from line to line is the open dialog,
// the bitmap that takes rows and the ids already seen; it is shared across includes, so an id
// repeated in another file is noticed too. An exception leaves this state as it was, so a parser
// is not to be used again after one.
class ResourceParser {
 public:
  explicit ResourceParser(ResourceLibrary& library) : library_(library) {}

  void ParseFile(const std::filesystem::path& file, const std::string& includedFrom) {
    std::filesystem::path normal = file.lexically_normal();
    // open_ holds only the chain of files being read now, so a file included twice one after the
    // other is no cycle; its entries are then noted as given again. The comparison is of
    // normalized paths: "a/../b" and "b" count as the same file.
    if (std::find(open_.begin(), open_.end(), normal) != open_.end()) {
      throw std::runtime_error(includedFrom + ": include of " + file.string() + " makes a cycle");
    }
    std::optional<std::string> content = detail::ReadOwnFile(file);
    if (!content) {
      if (includedFrom.empty()) throw std::runtime_error(file.string() + ": cannot be read");
      throw std::runtime_error(includedFrom + ": included file " + file.string() + " cannot be read");
    }
    // Added before the lines are parsed, so a file stands ahead of those it includes.
    library_.files_.push_back(normal);
    open_.push_back(normal);
    std::vector<std::string> lines = SplitLines(*content);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ParseLine(file, static_cast<int>(i + 1), lines[i]);
    }
    // An include inside a dialog is refused, so a dialog has to end in the file that began it.
    if (dialog_ && dialogFile_ == file) {
      Fail(file, dialogLine_, "dialog " + std::to_string(dialog_->id) + " has no end line");
    }
    open_.pop_back();
  }

 private:
  [[noreturn]] static void Fail(const std::filesystem::path& file, int line, const std::string& problem) {
    throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + problem);
  }

  static long Number(const std::filesystem::path& file, int line, std::string_view word,
                     const char* what, long low, long high) {
    // The range is checked on the 64-bit value, before it is narrowed for the caller.
    std::optional<std::int64_t> value = ParseInteger(word);
    if (!value || *value < low || *value > high) {
      Fail(file, line, std::string("bad ") + what + " \"" + std::string(word) + "\"");
    }
    return static_cast<long>(*value);
  }

  static Rect ReadRect(const std::filesystem::path& file, int line, LineReader& reader) {
    Rect rect;
    // Each Word() moves the reader on, so these statements must stay in the order of the fields on
    // the line. x and y may be negative, the sizes may not.
    rect.x = static_cast<int>(Number(file, line, reader.Word(), "x", -100000, 100000));
    rect.y = static_cast<int>(Number(file, line, reader.Word(), "y", -100000, 100000));
    rect.width = static_cast<int>(Number(file, line, reader.Word(), "width", 0, 100000));
    rect.height = static_cast<int>(Number(file, line, reader.Word(), "height", 0, 100000));
    return rect;
  }

  void ParseLine(const std::filesystem::path& file, int line, const std::string& text) {
    LineReader reader(text);
    if (reader.AtEnd()) return;
    // front() needs a word that is not empty, which the AtEnd test before it ensures.
    if (reader.PeekWord().front() == '#') return;
    std::string_view keyword = reader.Word();
    // Blank and comment lines have returned by now, so they may stand between the rows of a
    // bitmap; another entry ends the rows.
    if (keyword != "row") rowsOf_ = nullptr;
    if (keyword == "row") {
      if (rowsOf_ == nullptr) Fail(file, line, "row outside a bitmap");
      std::string_view row = reader.Rest();
      // A lone "|" is both front and back, so the length is tested as well; without that, size() -
      // 2 below would wrap round. "|ab|" has 4 characters and yields the 2 from position 1, "ab".
      if (row.size() < 2 || row.front() != '|' || row.back() != '|') Fail(file, line, "a row stands between two \"|\"");
      rowsOf_->push_back(std::string(row.substr(1, row.size() - 2)));
    } else if (keyword == "string") {
      unsigned id = static_cast<unsigned>(Number(file, line, reader.Word(), "string id", 0, 4294967295L));
      std::string text = Unescape(reader.Rest());
      if (Duplicate(strings_, id, "string", file, line)) return;
      library_.strings_.emplace(id, std::move(text));
    } else if (keyword == "bitmap") {
      int id = static_cast<int>(Number(file, line, reader.Word(), "bitmap id", 0, 65535));
      BitmapSize size;
      size.width = static_cast<int>(Number(file, line, reader.Word(), "width", 0, 100000));
      size.height = static_cast<int>(Number(file, line, reader.Word(), "height", 0, 100000));
      if (!reader.AtEnd()) Fail(file, line, "unexpected \"" + std::string(reader.Rest()) + "\"");
      if (Duplicate(bitmaps_, static_cast<unsigned>(id), "bitmap", file, line)) {
        // The rows of a repeated bitmap are still checked but go to a list nobody reads, so they
        // neither fail as stray rows nor join the first bitmap.
        rowsOf_ = &ignoredRows_;
        return;
      }
      library_.bitmaps_.emplace_back(id, size);
      // Points into the last element of a vector that may move its elements when it grows. It
      // stays valid because another bitmap line clears it before adding its own.
      rowsOf_ = &library_.bitmaps_.back().second.rows;
    } else if (keyword == "dialog") {
      if (dialog_) Fail(file, line, "dialog inside dialog " + std::to_string(dialog_->id));
      DialogTemplate dialog;
      dialog.id = static_cast<int>(Number(file, line, reader.Word(), "dialog id", 0, 65535));
      dialog.rect = ReadRect(file, line, reader);
      dialog.title = Unescape(reader.Rest());
      // A repeated dialog is still parsed up to its end line, so mistakes in its controls are
      // reported; only the storing is left out.
      ignoreDialog_ = Duplicate(dialogs_, static_cast<unsigned>(dialog.id), "dialog", file, line);
      dialog_ = std::move(dialog);
      dialogFile_ = file;
      dialogLine_ = line;
    } else if (keyword == "control") {
      if (!dialog_) Fail(file, line, "control outside a dialog");
      dialog_->controls.push_back(ParseControl(file, line, reader));
    } else if (keyword == "end") {
      if (!dialog_) Fail(file, line, "end outside a dialog");
      if (!reader.AtEnd()) Fail(file, line, "unexpected \"" + std::string(reader.Rest()) + "\"");
      if (!ignoreDialog_) {
        // The size before push_back is the position the dialog is about to get: 0 for the first
        // one. Swapping these two lines would make the index point one too far.
        library_.dialogIndex_.emplace(dialog_->id, library_.dialogs_.size());
        library_.dialogs_.push_back(std::move(*dialog_));
      }
      // Moving from the optional's value does not empty the optional; without the reset the next
      // dialog line would be refused as nested.
      dialog_.reset();
      ignoreDialog_ = false;
    } else if (keyword == "include") {
      if (dialog_) Fail(file, line, "include inside dialog " + std::to_string(dialog_->id));
      std::string_view name = reader.Rest();
      if (name.empty()) Fail(file, line, "include without a file");
      // The host would open the name only up to its NUL: another file than the one named.
      if (name.find('\0') != std::string_view::npos) Fail(file, line, "include of a name holding a NUL");
      // The name is taken relative to the including file's directory; an absolute name replaces
      // that directory. The "file:line" passed on is what a cycle or a missing file is reported
      // against.
      ParseFile(file.parent_path() / std::string(name), file.string() + ":" + std::to_string(line));
    } else {
      Fail(file, line, "unknown entry \"" + std::string(keyword) + "\"");
    }
  }

  static ControlTemplate ParseControl(const std::filesystem::path& file, int line, LineReader& reader) {
    ControlTemplate control;
    control.id = static_cast<int>(Number(file, line, reader.Word(), "control id", 0, 65535));
    std::string_view kindWord = reader.Word();
    std::optional<ControlKind> kind = ParseControlKind(kindWord);
    if (!kind) Fail(file, line, "unknown control kind \"" + std::string(kindWord) + "\"");
    control.kind = *kind;
    control.rect = ReadRect(file, line, reader);
    while (!reader.AtEnd()) {
      // Only peeked at, because RestAfter counts the 5 characters of "text=" from the start of the
      // word. The text runs to the end of the line, so styles have to stand before it.
      std::string_view word = reader.PeekWord();
      if (word.substr(0, 5) == "text=") {
        control.text = Unescape(reader.RestAfter(5));
        break;
      }
      reader.Word();
      if (word == "group") {
        control.group = true;
      } else if (word == "tabstop") {
        control.tabStop = true;
      } else if (word == "masked") {
        control.masked = true;
      } else if (word == "readonly") {
        control.readOnly = true;
      } else if (word == "multiple") {
        control.multipleSelection = true;
      } else if (word.substr(0, 6) == "limit=") {
        control.limit = static_cast<int>(Number(file, line, word.substr(6), "limit", 0, 65535));
      } else if (word.substr(0, 5) == "font=") {
        std::string font(word.substr(5));
        // The points and the face are not checked further than a dot and three characters.
        // "12.Some_Face" passes and is stored as "12.Some Face".
        if (font.find('.') == std::string::npos || font.size() < 3) Fail(file, line, "bad font \"" + font + "\"");
        std::replace(font.begin(), font.end(), '_', ' ');
        control.font = font;
      } else if (word.substr(0, 7) == "bitmap=") {
        control.bitmap = static_cast<int>(Number(file, line, word.substr(7), "bitmap", 0, 65535));
      } else {
        Fail(file, line, "unknown control style \"" + std::string(word) + "\"");
      }
    }
    return control;
  }

  // Where each id was first given; a later entry is noted and ignored.
  bool Duplicate(std::map<unsigned, std::string>& seen, unsigned id, const char* what,
                 const std::filesystem::path& file, int line) {
    const std::string here = file.string() + ":" + std::to_string(line);
    // emplace leaves an existing entry alone, so a third entry with the same id also names the
    // first place.
    auto [it, inserted] = seen.emplace(id, here);
    if (inserted) return false;
    library_.duplicates_.push_back(here + ": " + what + " " + std::to_string(id) + " given again (first at " +
                                   it->second + ")");
    return true;
  }

  ResourceLibrary& library_;
  std::vector<std::filesystem::path> open_;
  // One map for each sort of entry: string 5 and dialog 5 do not collide.
  std::map<unsigned, std::string> strings_;
  std::map<unsigned, std::string> dialogs_;
  std::map<unsigned, std::string> bitmaps_;
  bool ignoreDialog_ = false;
  // The bitmap that `row` lines belong to (none after any other entry).
  std::vector<std::string>* rowsOf_ = nullptr;
  std::vector<std::string> ignoredRows_;
  std::optional<DialogTemplate> dialog_;
  std::filesystem::path dialogFile_;
  int dialogLine_ = 0;
};

ResourceLibrary ResourceLibrary::Load(const std::string& hostFile) {
  ResourceLibrary library;
  ResourceParser parser(library);
  parser.ParseFile(hostFile, {});
  return library;
}

std::optional<std::string> ResourceLibrary::String(unsigned id) const {
  auto found = strings_.find(id);
  if (found == strings_.end()) return std::nullopt;
  return found->second;
}

// The pointer leads into the library's own vector and is good only as long as that library is. The
// index stores positions, not pointers, so it survives the vector growing and the library being
// copied or moved.
const DialogTemplate* ResourceLibrary::Dialog(int id) const {
  auto found = dialogIndex_.find(id);
  return found == dialogIndex_.end() ? nullptr : &dialogs_[found->second];
}

std::vector<int> ResourceLibrary::DialogIds() const {
  std::vector<int> ids;
  for (const DialogTemplate& dialog : dialogs_) ids.push_back(dialog.id);
  return ids;
}

std::optional<BitmapSize> ResourceLibrary::Bitmap(int id) const {
  for (const auto& [number, size] : bitmaps_) {
    if (number == id) return size;
  }
  return std::nullopt;
}

namespace {

// The run's library, read once for the machine description: its files are the program's
// own, which no step of a run changes, and a check of them on every text looked up was
// most of a run's time. UseMachine and ResetMachine forget it.
struct LibraryCache {
  std::mutex mutex;
  // True after a failed attempt too, so a malformed library is not parsed again on every call.
  bool read = false;
  std::shared_ptr<const ResourceLibrary> library;
  std::string fault;  // why it cannot be used, when it cannot
};

// Made on first use, so it is ready whenever it is first asked for, even while other static
// objects are still being set up.
LibraryCache& Cache() {
  static LibraryCache cache;
  return cache;
}

// The run's library; null when it cannot be opened. Called with the cache's lock held.
const ResourceLibrary* CurrentLibrary(LibraryCache& cache) {
  if (!cache.read) {
    // Without a description there is no library yet; one may be given later.
    if (detail::MachineIfReadable() == nullptr) return nullptr;
    cache.read = true;
    std::filesystem::path path = ResourceFile();
    if (path.empty()) {
      cache.fault = Machine().file().string() + ":0: the machine description names no resource library ([host] resources)";
      return nullptr;
    }
    try {
      cache.library = std::make_shared<const ResourceLibrary>(ResourceLibrary::Load(path.string()));
    } catch (const std::runtime_error& error) {
      cache.fault = error.what();  // a malformed library: the caller says that it cannot be opened
    }
  }
  return cache.library.get();
}

// Drops only the cache's share: a caller that still holds the library keeps it. It takes the lock
// itself, so it must not be called with the lock held.
void ForgetLibrary() {
  LibraryCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.read = false;
  cache.library.reset();
  cache.fault.clear();
}

// Its initialization registers the reset at program start; the value itself is not needed.
[[maybe_unused]] const bool kLibraryResetRegistered = detail::RegisterReset(detail::ResetScope::kDescription, ForgetLibrary);

}  // namespace

std::optional<std::string> ResourceLibraryFault() {
  LibraryCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  const ResourceLibrary* library = CurrentLibrary(cache);
  if (library == nullptr) return cache.fault;
  // An empty library is a fault only here; OpenResourceLibrary still hands it out.
  if (library->Empty()) return ResourceFile().string() + ":0: the resource library holds no text, dialog or bitmap";
  return std::nullopt;
}

std::shared_ptr<const ResourceLibrary> OpenResourceLibrary() {
  LibraryCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  // Called for its effect of filling the cache. The shared pointer is copied before the lock is
  // released, so a reset cannot take the library from the caller.
  CurrentLibrary(cache);
  return cache.library;
}

std::optional<std::string> LibraryString(unsigned id) {
  LibraryCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  const ResourceLibrary* library = CurrentLibrary(cache);
  if (library == nullptr) return std::nullopt;
  // The text is copied while the lock is held, because the raw pointer is good only until a reset.
  return library->String(id);
}

}  // namespace platform
