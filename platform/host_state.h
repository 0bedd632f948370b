#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

// Inside the stand-in only. Each facility registers how it forgets the state it built on a
// machine description, so ResetMachine and UseMachine can give a test a fresh machine.
namespace platform {
class MachineDescription;
class RemovedOnDeath;
}

namespace platform::detail {

enum class ResetScope {
  kDescription,  // state taken from the description: UseMachine and ResetMachine forget it
  kEverything,   // state of the run (sessions, queues): only ResetMachine forgets it
};

using ResetFunction = void (*)();
// Returns true, so a facility can register from a namespace-scope initialiser.
bool RegisterReset(ResetScope scope, ResetFunction reset);

// The description of this run, or null when it cannot be read: a facility that still
// answers without one (no drive, no device, the real clock) asks this instead of Machine().
const MachineDescription* MachineIfReadable();

// The process environment as "NAME=value" entries, read while no other thread changes it.
std::vector<std::string> EnvironmentEntries();

// A new file in `folder` whose name is `prefix` and six characters that make it unique,
// open for reading and writing: its descriptor (`path` gets its name), or -1 with errno set.
// `held`, where given, holds the name from before the file is made.
int CreateUniqueFile(const std::filesystem::path& folder, const std::string& prefix, std::string& path,
                     RemovedOnDeath* held = nullptr);
// For tests: called by every write whole once its temporary file holds all of it and is
// closed, before it takes the target's place; null for none.
void SetWholeWriteHook(void (*hook)());
// All of `data` to `fd`; false with errno set when the host refuses a part.
bool WriteAll(int fd, std::string_view data);
// The whole of one of the stand-in's own files (a script, a description, a library), by its
// Linux path; nullopt when it cannot be read, a folder too.
std::optional<std::string> ReadOwnFile(const std::filesystem::path& file);

// The whole of a file on the machine by its Linux path, by the drives' rules: nullopt for a
// folder and for a file its owner may not read, whoever asks.
std::optional<std::string> ReadMachineFile(const std::filesystem::path& file);

// A fixed clock as the description gives it, "YYYY-MM-DD hh:mm:ss" with ".cc" optional;
// nullopt unless it is a real date and time.
std::optional<DateTime> ParseClock(std::string_view text);

}  // namespace platform::detail
