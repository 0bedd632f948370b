/*
 * Builds a throw-away machine in a fresh host folder: a lower-case subfolder for each drive, the
 * scripts, and host.ini, to which VELMORAD_HOST points while the object lives. The description
 * itself is kept in sections_; Set and Unset change it there, and Flush then writes it out whole
 * and hands it to the platform again. File calls take drive paths, which HostPathOf turns into
 * host paths, matching existing names without regard to case. The variable belongs to the whole
 * process, so machines that overlap must end in the reverse order of their making for it to come
 * back right.
 */
#include "support/temp_machine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/files.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

// Lower case makes 'C' and 'c' the same folder; the cast is needed because tolower is undefined
// for negative char values.
std::string RootName(char letter) {
  return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
}

std::string DriveLine(const std::string& fileSystem, bool local, char letter,
                      std::optional<std::uint64_t> totalBytes, std::optional<std::uint64_t> freeBytes) {
  std::string line = std::string(local ? "local" : "remote") + ", " + fileSystem + ", " + RootName(letter);
  // One size given alone serves for both: a total of 1000 without a free size gives "local, QAPL,
  // d, 1000, 1000". With neither, the line ends after the folder name.
  if (totalBytes || freeBytes) {
    std::uint64_t total = totalBytes ? *totalBytes : *freeBytes;
    std::uint64_t free = freeBytes ? *freeBytes : *totalBytes;
    line += ", " + std::to_string(total) + ", " + std::to_string(free);
  }
  return line;
}

// Folders made read-only by a test must not stop the clean-up.
void MakeRemovable(const fs::path& folder) {
  std::error_code ec;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  // The iterator opens a subfolder only when it moves on, so the rights added in the body come in
  // time for the descent. Links are passed over because fs::permissions follows them and would
  // change a folder outside this tree.
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
}

}  // namespace

TempMachine::TempMachine() {
  std::string pattern = (fs::temp_directory_path() / "velmorad-machine-XXXXXX").string();
  // mkdtemp puts the chosen name over the X's in place, so it needs a writable buffer ending in a
  // null character.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a temporary machine folder");
  folder_ = fs::path(name.data());
  // This must be read before the next line overwrites it; the destructor puts it back.
  previousHost_ = platform::GetEnvironment("VELMORAD_HOST");
  platform::SetEnvironment("VELMORAD_HOST", DescriptionFile().string());
  sections_.Section("host") = {{"boot", "C"},
                               {"current", "C"},
                               {"resources", TestResourceFile().string()},
                               {"clock", "2026-12-27 10:00:00.00"},
                               {"random", "1"}};
  sections_.Section("drives") = {{"C", DriveLine("QAPL", true, 'C', 2000000000ull, 900000000ull)}};
  for (const char* section : {"devices", "desktop", "programs"}) sections_.Section(section);
  fs::create_directories(folder_ / "c");
  Flush();
}

TempMachine::~TempMachine() {
  // A variable that was not set before is unset again, not left as empty text.
  if (previousHost_) {
    platform::SetEnvironment("VELMORAD_HOST", *previousHost_);
  } else {
    platform::UnsetEnvironment("VELMORAD_HOST");
  }
  platform::ResetMachine();
  MakeRemovable(folder_);
  // Failures to delete are dropped through the error code, since an exception leaving a destructor
  // would end the test process.
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

fs::path TempMachine::AddDrive(char letter, const std::string& fileSystem, bool local,
                               std::optional<std::uint64_t> totalBytes, std::optional<std::uint64_t> freeBytes) {
  // The description's key is the upper-case letter, while the folder on the host is lower-case. A
  // folder that exists already keeps its files; only the drive's line is replaced.
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  fs::path root = Root(letter);
  fs::create_directories(root);
  Set("drives", std::string(1, letter), DriveLine(fileSystem, local, letter, totalBytes, freeBytes));
  return root;
}

// Only the line in the description goes; the folder and its files stay, and a later AddDrive of
// the same letter finds them again.
void TempMachine::RemoveDrive(char letter) {
  Unset("drives", std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))));
}

void TempMachine::SetNoMedium(char letter) {
  std::string key(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  std::optional<std::string> line = sections_.Value("drives", key);
  if (line) {
    // The word is added once, however often this is called: "local, QAPL, c, 2000000000,
    // 900000000, nomedium".
    if (line->find("nomedium") == std::string::npos) Set("drives", key, *line + ", nomedium");
    return;
  }
  throw std::runtime_error("SetNoMedium: drive " + key + " is not listed");
}

void TempMachine::Set(const std::string& section, const std::string& key, const std::string& value) {
  sections_.Set(section, key, value);
  Flush();
}

void TempMachine::Unset(const std::string& section, const std::string& key) {
  std::erase_if(sections_.Section(section),
                [&](const auto& entry) { return platform::EqualsIgnoringCase(entry.first, key); });
  Flush();
}

void TempMachine::WriteFile(const std::string& drivePath, const std::string& content) {
  WriteFiles({{drivePath, content}});
}

void TempMachine::WriteFiles(const std::vector<std::pair<std::string, std::string>>& files) {
  // Shared by all files of this call, so that a folder is read from disk once and not again for
  // each new name in it.
  FolderNames listed;
  for (const auto& [drivePath, content] : files) {
    fs::path host = HostPathOf(drivePath, &listed);
    fs::create_directories(host.parent_path());
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("TempMachine::WriteFile: cannot write " + host.string());
    // The folders listed before know the names this write made in them.
    fs::path root = Root(drivePath[0]);
    // Climbs from the file to the drive's root. Without this, writing C:\Dir\a and then C:\DIR\b
    // to an empty drive would make two folders: the root was listed before Dir existed, and DIR
    // would not be found in that list. Folders not listed yet need nothing, as they are read from
    // disk when first asked for.
    for (fs::path made = host; made != root && made.has_parent_path(); made = made.parent_path()) {
      auto folder = listed.find(made.parent_path());
      if (folder != listed.end()) folder->second.emplace(platform::ToUpper(made.filename().string()), made.filename().string());
    }
  }
}

void TempMachine::MakeDirectory(const std::string& drivePath) { fs::create_directories(HostPathOf(drivePath)); }

std::string TempMachine::ReadFile(const std::string& drivePath) const {
  std::ifstream in(HostPathOf(drivePath), std::ios::binary);
  // A missing file and an empty one both give empty text; Exists tells them apart.
  if (!in) return {};
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool TempMachine::Exists(const std::string& drivePath) const {
  std::error_code ec;
  return fs::exists(HostPathOf(drivePath), ec);
}

fs::path TempMachine::HostPathOf(const std::string& drivePath) const { return HostPathOf(drivePath, nullptr); }

fs::path TempMachine::HostPathOf(const std::string& drivePath, FolderNames* listed) const {
  std::string text = platform::ReplaceChar(drivePath, '/', '\\');
  if (text.size() < 2 || text[1] != ':') throw std::runtime_error("TempMachine: \"" + drivePath + "\" has no drive");
  // Existing names are matched ignoring case, as the stand-in does: the exact name first,
  // else the first in ascending order.
  fs::path host = Root(text[0]);
  // Turns false at the first part without a match; the parts after it cannot exist either and are
  // added as spelt, which gives new files their names.
  bool existing = true;
  std::istringstream in(text.substr(2));
  std::string part;
  while (std::getline(in, part, '\\')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") throw std::runtime_error("TempMachine: \"" + drivePath + "\" leaves its root");
    std::string name = part;
    std::error_code ec;
    // An exact match needs no listing, so folders are read only for names that differ in case or
    // are new.
    if (existing && !fs::exists(host / part, ec)) {
      FolderNames once;
      FolderNames& folders = listed != nullptr ? *listed : once;
      auto folder = folders.find(host);
      if (folder == folders.end()) {
        folder = folders.emplace(host, std::map<std::string, std::string>{}).first;
        // A folder that cannot be read leaves its list empty, so the part counts as new.
        for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
          std::string entry = it->path().filename().string();
          auto [known, added] = folder->second.emplace(platform::ToUpper(entry), entry);
          // The directory gives its entries in no set order, so the smallest is kept: with "abc"
          // and "Abc" both there, "ABC" finds "Abc".
          if (!added && entry < known->second) known->second = entry;
        }
      }
      auto match = folder->second.find(platform::ToUpper(part));
      existing = match != folder->second.end();
      if (existing) name = match->second;
    }
    host /= name;
  }
  return host;
}

fs::path TempMachine::Root(char letter) const { return folder_ / RootName(letter); }

fs::path TempMachine::WriteScript(const std::string& drivePathOrName, const std::string& body) {
  fs::path host;
  // A drive path gets a file on that drive and no entry in the description; a bare name goes to
  // the programs folder and is entered under [programs] once the file is ready.
  bool onDrive = drivePathOrName.size() >= 2 && drivePathOrName[1] == ':';
  if (onDrive) {
    WriteFile(drivePathOrName, "#!/bin/sh\n" + body);
    host = HostPathOf(drivePathOrName);
  } else {
    host = folder_ / "programs" / drivePathOrName;
    fs::create_directories(host.parent_path());
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out << "#!/bin/sh\n" << body;
  }
  ::chmod(host.c_str(), 0755);
  if (!onDrive) Set("programs", drivePathOrName, host.string());
  return host;
}

void TempMachine::Flush() {
  std::string text = sections_.Text();
  fs::path file = DescriptionFile();
  // Written beside the real file and then renamed over it, so host.ini is never seen half written.
  fs::path temporary = folder_ / "host.ini.new";
  {
    // The enclosing block closes the stream, and with it writes out what is still buffered, before
    // the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("TempMachine: cannot write " + temporary.string());
  }
  fs::rename(temporary, file);
  platform::UseMachine(file);
}

fs::path SourceDir() { return fs::path(VELMORAD_SOURCE_DIR); }
fs::path ProgramBinary() { return fs::path(VELMORAD_BINARY); }
fs::path TestResourceFile() { return SourceDir() / "resources" / "vqres.txt"; }
