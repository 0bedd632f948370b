/*
 * Counts live probes under a mutex, because threads share the one host setting.
 */
#include "core/hard_errors_off.h"

#include <mutex>

#include "platform/files.h"

namespace {

struct ProbeState {
  std::mutex mutex;
  int depth = 0;
  bool wasEnabled = true;
};

ProbeState& State() {
  static ProbeState state;
  return state;
}

}  // namespace

HardErrorsOff::HardErrorsOff() {
  ProbeState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // Only the step from 0 to 1 saves the setting; a nested probe would record the "off" just set.
  if (state.depth++ == 0) {
    state.wasEnabled = platform::HardErrorsEnabled();
    platform::EnableHardErrors(false);
  }
}

HardErrorsOff::~HardErrorsOff() {
  ProbeState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (--state.depth == 0) platform::EnableHardErrors(state.wasEnabled);
}
