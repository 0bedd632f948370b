#include "platform/host_program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/files.h"
#include "platform/machine.h"
#include "platform/resources.h"
#include "platform/window_system.h"

namespace platform {

int RunHostProgram(const std::function<int()>& program) {
  try {
    Machine();
  } catch (const MachineError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kMachineFaultExitCode;
  }
  // Every window's texts and templates come from the library the description names: one
  // that cannot be used is told with its file and line before any window, as the
  // description's own faults are, instead of windows without a word in them.
  const std::filesystem::path library = ResourceFile();
  if (library.empty()) {
    std::fprintf(stderr, "%s:0: the machine description names no resource library ([host] resources)\n",
                 Machine().file().string().c_str());
    return kMachineFaultExitCode;
  }
  try {
    if (ResourceLibrary::Load(library.string()).Empty()) {
      std::fprintf(stderr, "%s:0: the resource library holds no text, dialog or bitmap\n", library.string().c_str());
      return kMachineFaultExitCode;
    }
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s\n", error.what());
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
