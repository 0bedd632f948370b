/*
 * Hands the whole program to VelmoradMain inside the host runner.
 */
#include "core/main_flow.h"
#include "platform/host_program.h"

int main(int argc, char** argv) {
  return platform::RunHostProgram([&] { return VelmoradMain(argc, argv); });
}
