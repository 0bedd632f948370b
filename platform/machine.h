#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ini_sections.h"

// The machine a run sees, read from the INI text named by VELMORAD_HOST (default
// "host.ini" in the current directory). Built on first use; tests reset it.
namespace platform {

// A malformed machine description; the text names the file and line.
class MachineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DriveDescription {
  char letter = 0;                    // 'A'..'Z'
  bool local = true;
  std::string fileSystem;             // "QAPL", "FAT", "CDFS", "LAN" ...
  std::filesystem::path root;         // absolute
  std::optional<std::uint64_t> totalBytes;
  std::optional<std::uint64_t> freeBytes;
  bool hasMedium = true;              // "nomedium" in the description: queries fail with kNotReady
};

class MachineDescription {
 public:
  // Throws MachineError naming the file and line of the first malformed line
  // ("<file>:<line>: <what>"; line 0 for a file that cannot be read): a line that is no
  // section, no "key = value", blank or comment; a section other than host, drives,
  // devices, desktop and programs; an unknown [host] key; a bad drive line, or a drive with
  // a medium whose root folder is not a folder; a bad number or letter among the [host]
  // values the stand-in reads; a [devices] value that is neither hex bytes nor "error N".
  // A ";" at the start of a value or after a blank begins a comment. A key given twice
  // keeps the later value.
  static MachineDescription Load(const std::filesystem::path& file);

  const std::filesystem::path& file() const { return file_; }
  // Folder of the description file; relative paths in it are taken from here.
  std::filesystem::path folder() const { return file_.parent_path(); }

  // Raw access: section and key names ignore case; the value is stripped, comments removed.
  std::optional<std::string> Value(const std::string& section, const std::string& key) const;
  // Keys of a section in the order they stand.
  std::vector<std::pair<std::string, std::string>> Section(const std::string& section) const;

  const std::map<char, DriveDescription>& drives() const { return drives_; }
  const DriveDescription* Drive(char letter) const;

 private:
  std::filesystem::path file_;
  IniSections sections_;
  std::map<char, DriveDescription> drives_;
};

// The description of this run; loads it from VELMORAD_HOST on first use (throws MachineError).
const MachineDescription& Machine();
// Tests: forget the loaded description (and every stand-in state built on it: current
// drive and directories, the fixed clock and random source, device handles, the extended
// library path, the session log and hook, the queues; independent sessions and children
// still running are waited for first). The next use reads VELMORAD_HOST again.
void ResetMachine();
// Tests and tools: load this description now (throws MachineError) and use it instead of
// VELMORAD_HOST until ResetMachine. What was taken from the old description (current drive
// and directories, clock, random source, device handles) is forgotten; the session log,
// hook and queues stay.
void UseMachine(const std::filesystem::path& file);
// Tests and fuzzing, once nothing holds a reference into an earlier description: frees the
// descriptions that ResetMachine and UseMachine replaced, which are otherwise kept so that
// such a reference never dangles. The description in use stays.
void ReleaseReplacedMachines();

// Host facts, from [host] of the description.
char BootDrive();                         // "boot"
std::string ProgramPath();                // "program": argument 0 as the system sees it
int CountryCode();                        // "country", default 1
std::uint64_t PhysicalMemory();           // "memory", default 16777216
struct ScreenSize { int width = 1024; int height = 768; };
ScreenSize Screen();                      // "screen"
int SerialPortCount();                    // "serialports", default 0
bool DesktopObjectExists(const std::string& id);   // keys of [desktop]
std::filesystem::path ResourceFile();     // "resources", relative to the description
std::filesystem::path HelpFile();         // "help", relative to the description; empty when absent

// The process environment (the system sees the real one; tests set it).
std::optional<std::string> GetEnvironment(const std::string& name);
void SetEnvironment(const std::string& name, const std::string& value);
void UnsetEnvironment(const std::string& name);

// The extended library path that the host puts before LIBPATH.
std::string ExtendedLibraryPathBegin();
void SetExtendedLibraryPathBegin(const std::string& path);

}  // namespace platform
