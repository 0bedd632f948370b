#include "platform/host_program.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/death_signals.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/resources.h"
#include "platform/window_system.h"

namespace platform {

int RunHostProgram(const std::function<int()>& program) {
  DeathSignalsCaught caught;
  try {
    Machine();
  } catch (const MachineError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kMachineFaultExitCode;
  }
  // Every window's texts and templates come from the library the description names: one
  // that cannot be used is told with its file and line before any window, as the
  // description's own faults are, instead of windows without a word in them.
  if (std::optional<std::string> fault = ResourceLibraryFault()) {
    std::fprintf(stderr, "%s\n", fault->c_str());
    return kMachineFaultExitCode;
  }
  Windows().ChooseDriverForProgram();
  int exitCode = program();
  Windows().EndDriverUse();
  return exitCode;
}

void EndProgramAtOnce(int exitCode) {
  std::fflush(nullptr);
  AbandonWritesInProgress();
  std::_Exit(exitCode);
}

}  // namespace platform
