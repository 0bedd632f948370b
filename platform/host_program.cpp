#include "platform/host_program.h"

#include <cstdio>

#include "platform/machine.h"
#include "platform/window_system.h"

namespace platform {

int RunHostProgram(const std::function<int()>& program) {
  try {
    Machine();
  } catch (const MachineError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kMachineFaultExitCode;
  }
  Windows().ChooseDriverForProgram();
  int exitCode = program();
  Windows().EndDriverUse();
  return exitCode;
}

}  // namespace platform
