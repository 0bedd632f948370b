/*
 * Turns an INI text into a checked MachineDescription and shares it across the process.
 * MachineDescription::Load checks each line as it meets it, so the host accessors further down
 * convert stored text without testing it again. Machine() loads on demand under the mutex of
 * MachineState, while UseMachine and ResetMachine replace the description and run the callbacks
 * gathered by RegisterReset. Those callbacks run with none of these mutexes held, since they may
 * call Machine() themselves. The first load takes the environment mutex while holding the state
 * mutex, so code must not take the two in the opposite order.
 */
#include "platform/machine.h"

#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>

#include "platform/host_state.h"
#include "platform/text.h"

extern char** environ;

namespace platform {

namespace {

[[noreturn]] void Malformed(const std::filesystem::path& file, std::size_t line, const std::string& why) {
  throw MachineError(file.string() + ":" + std::to_string(line) + ": " + why);
}

// A ";" at the start of the value or after a blank begins a comment.
std::string WithoutComment(const std::string& value) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    // In "a;b ; c" the first ";" follows a letter and stays, the second follows a blank, so the
    // result is "a;b " and callers strip the blank left over.
    if (value[i] == ';' && (i == 0 || value[i - 1] == ' ' || value[i - 1] == '\t')) {
      return value.substr(0, i);
    }
  }
  return value;
}

// Yields nothing for text that is no integer, for a negative number and for a leading plus, so
// "-5" and "+5" both fail.
std::optional<std::uint64_t> Unsigned(const std::string& text) {
  auto value = ParseInteger(Strip(text));
  if (!value || *value < 0 || Strip(text).front() == '+') return std::nullopt;
  return static_cast<std::uint64_t>(*value);
}

bool IsDriveLetter(const std::string& text) {
  return text.size() == 1 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

// The value reads "local|remote, file system, root", then optionally total and free bytes and the
// word nomedium. "c = local, FAT, disks/c, 1000, 400" gives letter C, the root disks/c under the
// description's folder, 1000 bytes in total and 400 free.
DriveDescription ParseDrive(const std::filesystem::path& file, std::size_t line, const std::string& key,
                            const std::string& value) {
  if (!IsDriveLetter(key)) Malformed(file, line, "drive key \"" + key + "\" is not a letter A to Z");
  DriveDescription drive;
  drive.letter = ToUpper(key)[0];
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(value);
  while (std::getline(in, field, ',')) fields.push_back(Strip(field));
  // std::getline gives no field after a final comma. Without this, "local,FAT," would count two
  // fields; with it the third is empty and the message names the missing root.
  if (!value.empty() && value.back() == ',') fields.emplace_back();
  if (fields.size() < 3) Malformed(file, line, "drive " + key + " needs local|remote, file system and root");
  if (EqualsIgnoringCase(fields[0], "local")) {
    drive.local = true;
  } else if (EqualsIgnoringCase(fields[0], "remote")) {
    drive.local = false;
  } else {
    Malformed(file, line, "drive " + key + ": \"" + fields[0] + "\" is neither local nor remote");
  }
  if (fields[1].empty()) Malformed(file, line, "drive " + key + " has no file-system name");
  drive.fileSystem = fields[1];
  if (fields[2].empty()) Malformed(file, line, "drive " + key + " has no root folder");
  drive.root = (file.parent_path() / fields[2]).lexically_normal();
  const std::string rootField = fields[2];
  std::vector<std::uint64_t> figures;
  for (std::size_t i = 3; i < fields.size(); ++i) {
    if (EqualsIgnoringCase(fields[i], "nomedium")) {
      drive.hasMedium = false;
      continue;
    }
    auto number = Unsigned(fields[i]);
    if (fields[i].empty() || !number) Malformed(file, line, "drive " + key + ": bad number \"" + fields[i] + "\"");
    figures.push_back(*number);
  }
  // Counts figures, not fields: "100, nomedium" after the root is still one figure and is refused.
  if (figures.size() == 1 || figures.size() > 2) {
    Malformed(file, line, "drive " + key + " needs both total and free bytes, or neither");
  }
  if (figures.size() == 2) {
    drive.totalBytes = figures[0];
    drive.freeBytes = figures[1];
  }
  // A drive without a medium is never read, so its folder need not be there.
  std::error_code ec;
  // With an error code the test returns false instead of throwing, so a folder that cannot be
  // examined is reported with its line too.
  if (drive.hasMedium && !std::filesystem::is_directory(drive.root, ec)) {
    Malformed(file, line, "drive " + key + ": the root folder \"" + rootField + "\" (" + drive.root.string() +
                              ") is not a folder");
  }
  return drive;
}

// One or two digits make a byte: "1 0A ff" passes, "123" fails, and so does a value with no bytes.
bool ValidHexBytes(const std::string& value) {
  std::vector<std::string> bytes = Words(value);
  if (bytes.empty()) return false;
  for (const std::string& b : bytes) {
    if (b.size() > 2 || !IsHexDigits(b)) return false;
  }
  return true;
}

// What a description may hold; anything else is a mistake of its writer, reported with its
// line rather than ignored.
constexpr const char* kSections[] = {"host", "drives", "devices", "desktop", "programs"};
constexpr const char* kHostKeys[] = {"boot",   "current", "program",   "country", "memory", "screen",
                                     "serialports", "bus", "resources", "help",    "clock",  "random"};

template <std::size_t N>
bool IsOneOf(const std::string& name, const char* const (&names)[N]) {
  for (const char* known : names) {
    if (EqualsIgnoringCase(name, known)) return true;
  }
  return false;
}

template <std::size_t N>
std::string Listed(const char* const (&names)[N]) {
  std::string list;
  for (const char* known : names) list += (list.empty() ? "" : ", ") + std::string(known);
  return list;
}

// Values the stand-in itself reads are checked when the description is loaded, so a
// mistake is reported with its line rather than later as a wrong answer.
void CheckHostValue(const std::filesystem::path& file, std::size_t line, const std::string& key,
                    const std::string& value) {
  std::string k = ToLower(key);
  if (!IsOneOf(key, kHostKeys)) {
    Malformed(file, line, "unknown key \"" + key + "\" in [host] (known: " + Listed(kHostKeys) + ")");
  }
  // program, resources and help have no branch and pass with any text, even an empty one.
  if (k == "boot" || k == "current") {
    if (!IsDriveLetter(value)) Malformed(file, line, key + " must be a drive letter A to Z");
  } else if (k == "country" || k == "memory" || k == "serialports" || k == "random") {
    auto number = Unsigned(value);
    if (value.empty() || !number) Malformed(file, line, key + ": bad number \"" + value + "\"");
    // Each figure must fit the answer it becomes.
    std::uint64_t largest = k == "memory"    ? std::numeric_limits<std::int64_t>::max()
                            : k == "country" ? std::numeric_limits<int>::max()
                                             : std::numeric_limits<std::uint32_t>::max();
    // With a 32-bit int, country = 3000000000 exceeds 2147483647 and is refused, while serialports
    // = 3000000000 passes and is capped later by SerialPortCount.
    if (*number > largest) Malformed(file, line, key + ": number out of range \"" + value + "\"");
  } else if (k == "screen") {
    std::vector<std::string> words = Words(value);
    auto w = words.size() == 2 ? Unsigned(words[0]) : std::nullopt;
    auto h = words.size() == 2 ? Unsigned(words[1]) : std::nullopt;
    // The bounds keep the casts to int in Screen() exact. A count of words other than two leaves w
    // and h empty and ends here too.
    if (!w || !h || *w == 0 || *h == 0 || *w > 100000 || *h > 100000) {
      Malformed(file, line, "screen must be \"width height\"");
    }
  } else if (k == "bus") {
    if (!ValidHexBytes(value)) Malformed(file, line, "bus must be hexadecimal bytes");
  } else if (k == "clock") {
    if (!detail::ParseClock(value)) Malformed(file, line, "clock must be \"YYYY-MM-DD hh:mm:ss.cc\"");
  }
}

void CheckDeviceValue(const std::filesystem::path& file, std::size_t line, const std::string& key,
                      const std::string& value) {
  std::vector<std::string> words = Words(value);
  // "error" is tried first, as it would fail as hexadecimal. "error 65535" is the largest number
  // accepted, and "error 5 6" fails for its third word.
  if (!words.empty() && EqualsIgnoringCase(words[0], "error")) {
    if (words.size() != 2 || !Unsigned(words[1]) || *Unsigned(words[1]) > 0xFFFF) {
      Malformed(file, line, "device " + key + ": \"error N\" needs one number");
    }
    return;
  }
  if (!ValidHexBytes(value)) Malformed(file, line, "device " + key + " must be hexadecimal bytes or \"error N\"");
}

struct MachineState {
  // Guards the fields below. It is not recursive, so code holding it must not call Machine().
  std::mutex mutex;
  std::unique_ptr<MachineDescription> current;
  // Descriptions replaced by a reset stay alive, so a reference taken earlier never dangles.
  std::deque<std::unique_ptr<MachineDescription>> retired;
  std::optional<std::filesystem::path> chosen;
  std::string extendedLibPathBegin;
};

MachineState& State() {
  // Never destroyed: sessions still ending at the program's exit may use it.
  static MachineState& state = *new MachineState;
  return state;
}

std::filesystem::path DescriptionPath() {
  // A variable that is set but empty counts as unset.
  std::optional<std::string> file = GetEnvironment("VELMORAD_HOST");
  return file && !file->empty() ? std::filesystem::path(*file) : std::filesystem::path("host.ini");
}

// The process environment is one table for all threads: a child started on one thread
// reads it while another may change it.
std::mutex& EnvironmentMutex() {
  static std::mutex& mutex = *new std::mutex;
  return mutex;
}

struct ResetRegistry {
  std::mutex mutex;
  std::vector<std::pair<detail::ResetScope, detail::ResetFunction>> functions;
};

ResetRegistry& Registry() {
  static ResetRegistry& registry = *new ResetRegistry;
  return registry;
}

void RunResets(bool everything) {
  // The list is copied so that the mutex is free while callbacks run. One that calls RegisterReset
  // does not deadlock, and its addition waits for the next reset.
  std::vector<std::pair<detail::ResetScope, detail::ResetFunction>> functions;
  {
    ResetRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    functions = registry.functions;
  }
  // The run's state first: a session still running may yet read the description.
  for (const auto& [scope, reset] : functions) {
    if (scope == detail::ResetScope::kEverything && everything) reset();
  }
  for (const auto& [scope, reset] : functions) {
    if (scope == detail::ResetScope::kDescription) reset();
  }
}

std::string HostValue(const std::string& key) {
  return Machine().Value("host", key).value_or("");
}

}  // namespace

namespace detail {

bool RegisterReset(ResetScope scope, ResetFunction reset) {
  ResetRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.functions.emplace_back(scope, reset);
  return true;
}

std::vector<std::string> EnvironmentEntries() {
  std::lock_guard<std::mutex> lock(EnvironmentMutex());
  std::vector<std::string> entries;
  // Copies are made under the lock because a later change may free or move the strings. environ
  // itself can be null, for instance after clearenv.
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) entries.emplace_back(*entry);
  return entries;
}

// A failed load is not remembered: the next call tries the file again. Exceptions other than
// MachineError pass through.
const MachineDescription* MachineIfReadable() {
  try {
    return &Machine();
  } catch (const MachineError&) {
    return nullptr;
  }
}

}  // namespace detail

MachineDescription MachineDescription::Load(const std::filesystem::path& file) {
  MachineDescription description;
  std::error_code ec;
  // Fixing the path now keeps relative roots right when the current folder changes later. If it
  // cannot be made absolute, the given path is used.
  std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  description.file_ = (ec ? file : absolute).lexically_normal();
  std::optional<std::string> content = detail::ReadOwnFile(description.file_);
  if (!content) {
    std::error_code ec;
    const char* why = std::filesystem::exists(description.file_, ec) ? "cannot be read" : "does not exist";
    throw MachineError(description.file_.string() + ":0: the machine description " + why +
                       " (VELMORAD_HOST names it; the default is host.ini in the current folder)");
  }
  std::vector<std::string> lines = SplitLines(*content);

  std::string section;  // as first given; empty before the first section line
  IniSections::Entries* entries = nullptr;
  // The lines that name the boot and current drives (the later one of a key given twice),
  // checked against the drives once all are read.
  std::vector<std::pair<std::string, std::size_t>> driveNames;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::size_t lineNumber = n + 1;
    std::string line = Strip(lines[n]);
    // A "#" begins a comment only at the start of a line; after a value it stays part of the
    // value.
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      std::string rest = Strip(WithoutComment(line));
      if (rest.size() < 3 || rest.back() != ']') Malformed(description.file_, lineNumber, "malformed section line");
      std::string name = Strip(rest.substr(1, rest.size() - 2));
      if (name.empty() || name.find_first_of("[]") != std::string::npos) {
        Malformed(description.file_, lineNumber, "malformed section line");
      }
      if (!IsOneOf(name, kSections)) {
        Malformed(description.file_, lineNumber, "unknown section [" + name + "] (known: " + Listed(kSections) + ")");
      }
      section = name;
      // Taken afresh at each section line, so no pointer from before the sections grew is used
      // again.
      entries = &description.sections_.Section(name);
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) Malformed(description.file_, lineNumber, "expected \"key = value\"");
    std::string key = Strip(line.substr(0, eq));
    std::string value = Strip(WithoutComment(line.substr(eq + 1)));
    if (key.empty()) Malformed(description.file_, lineNumber, "a key is missing before \"=\"");
    if (entries == nullptr) Malformed(description.file_, lineNumber, "\"key = value\" outside a section");
    if (EqualsIgnoringCase(section, "drives")) {
      DriveDescription drive = ParseDrive(description.file_, lineNumber, key, value);
      // Unlike other keys a drive may not be repeated, and since letters are stored in upper case
      // "c" and "C" clash.
      if (description.drives_.count(drive.letter) != 0) {
        Malformed(description.file_, lineNumber, std::string("drive ") + drive.letter + " is listed twice");
      }
      description.drives_[drive.letter] = drive;
    } else if (EqualsIgnoringCase(section, "host")) {
      CheckHostValue(description.file_, lineNumber, key, value);
      if (EqualsIgnoringCase(key, "boot") || EqualsIgnoringCase(key, "current")) {
        // Of boot = C followed later by BOOT = D only the second stays, so the final check reports
        // the line whose value counts.
        std::erase_if(driveNames, [&](const auto& named) { return EqualsIgnoringCase(named.first, key); });
        driveNames.emplace_back(key, lineNumber);
      }
    } else if (EqualsIgnoringCase(section, "devices")) {
      CheckDeviceValue(description.file_, lineNumber, key, value);
    }
    IniSections::Set(*entries, key, value);
  }
  // A run on a drive that does not exist would fail far from the line that is wrong.
  for (const auto& [key, lineNumber] : driveNames) {
    // The value exists and is a single letter, since only a boot or current line that passed
    // CheckHostValue is noted. Waiting until here lets [drives] stand after [host].
    const std::string letter = ToUpper(*description.sections_.Value("host", key));
    if (description.drives_.count(letter[0]) == 0) {
      Malformed(description.file_, lineNumber, key + " " + letter + " is not a drive of [drives]");
    }
  }
  return description;
}

std::optional<std::string> MachineDescription::Value(const std::string& section, const std::string& key) const {
  return sections_.Value(section, key);
}

std::vector<std::pair<std::string, std::string>> MachineDescription::Section(const std::string& section) const {
  const IniSections::Entries* entries = sections_.Find(section);
  return entries != nullptr ? *entries : IniSections::Entries{};
}

// drives_ is keyed by upper-case letters, so a lower-case one is converted first. The pointer
// lives as long as this description; null means no such drive.
const DriveDescription* MachineDescription::Drive(char letter) const {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  auto it = drives_.find(letter);
  return it == drives_.end() ? nullptr : &it->second;
}

const MachineDescription& Machine() {
  MachineState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // The lock stays held during the load, so two threads arriving first load once. When Load
  // throws, current stays null and the next call tries again.
  if (!state.current) {
    std::filesystem::path file = state.chosen ? *state.chosen : DescriptionPath();
    state.current = std::make_unique<MachineDescription>(MachineDescription::Load(file));
  }
  return *state.current;
}

void ResetMachine() {
  // Runs before the lock, as a callback may call Machine() and would block on the mutex, and
  // before the description is retired, so sessions still ending see the old one.
  RunResets(true);
  MachineState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // Moving the pointer leaves the object at its address, so old references stay good, and leaves
  // current null, so the next Machine() loads.
  if (state.current) state.retired.push_back(std::move(state.current));
  state.chosen.reset();
  state.extendedLibPathBegin.clear();
}

void UseMachine(const std::filesystem::path& file) {
  // Loaded before anything is touched: if this throws, the description in use and its state stay
  // as they were.
  auto loaded = std::make_unique<MachineDescription>(MachineDescription::Load(file));
  {
    MachineState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.current) state.retired.push_back(std::move(state.current));
    state.current = std::move(loaded);
    state.chosen = state.current->file();
  }
  // After the swap and outside the lock, so state rebuilt from here on comes from the new
  // description.
  RunResets(false);
}

void ReleaseReplacedMachines() {
  MachineState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.retired.clear();
}

char BootDrive() {
  std::string value = HostValue("boot");
  return value.empty() ? 'C' : ToUpper(value)[0];
}

std::string ProgramPath() { return HostValue("program"); }

int CountryCode() {
  auto value = Machine().Value("host", "country");
  // Load has refused text that is no number or exceeds int, so neither the dereference nor the
  // cast needs a test.
  return value ? static_cast<int>(*ParseInteger(*value)) : 1;
}

std::uint64_t PhysicalMemory() {
  auto value = Machine().Value("host", "memory");
  return value ? static_cast<std::uint64_t>(*ParseInteger(*value)) : 16777216u;
}

ScreenSize Screen() {
  ScreenSize size;
  auto value = Machine().Value("host", "screen");
  if (value) {
    std::vector<std::string> words = Words(*value);
    size.width = static_cast<int>(*ParseInteger(words[0]));
    size.height = static_cast<int>(*ParseInteger(words[1]));
  }
  return size;
}

int SerialPortCount() {
  auto value = Machine().Value("host", "serialports");
  if (!value) return 0;
  auto number = *ParseInteger(*value);
  // Compared before the cast, as the stored number may exceed int: 3000000000 gives 255.
  return number > 255 ? 255 : static_cast<int>(number);
}

bool DesktopObjectExists(const std::string& id) {
  return Machine().Value("desktop", id).has_value();
}

std::filesystem::path ResourceFile() {
  const MachineDescription& machine = Machine();
  auto value = machine.Value("host", "resources");
  // Joining an empty value would give the folder itself, so an empty path is returned instead.
  if (!value || value->empty()) return {};
  return (machine.folder() / *value).lexically_normal();
}

std::filesystem::path HelpFile() {
  const MachineDescription& machine = Machine();
  auto value = machine.Value("host", "help");
  if (!value || value->empty()) return {};
  return (machine.folder() / *value).lexically_normal();
}

std::optional<std::string> GetEnvironment(const std::string& name) {
  std::lock_guard<std::mutex> lock(EnvironmentMutex());
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  // The copy is made under the lock, since a later setenv or unsetenv may invalidate what getenv
  // points to.
  return std::string(value);
}

void SetEnvironment(const std::string& name, const std::string& value) {
  if (name.empty() || name.find('=') != std::string::npos) return;
  std::lock_guard<std::mutex> lock(EnvironmentMutex());
  ::setenv(name.c_str(), value.c_str(), 1);
}

void UnsetEnvironment(const std::string& name) {
  if (name.empty() || name.find('=') != std::string::npos) return;
  std::lock_guard<std::mutex> lock(EnvironmentMutex());
  ::unsetenv(name.c_str());
}

std::string ExtendedLibraryPathBegin() {
  MachineState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.extendedLibPathBegin;
}

void SetExtendedLibraryPathBegin(const std::string& path) {
  MachineState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // Survives UseMachine, but ResetMachine clears it.
  state.extendedLibPathBegin = path;
}

}  // namespace platform
