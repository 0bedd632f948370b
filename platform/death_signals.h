#pragma once

#include <string>

// A death by SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT or SIGBUS while the signals are caught
// first removes the files held for it (the temporary files of the writes under way) and
// gives the terminal back its settings; then the signal's default action goes on, so
// whoever waits for the program still sees how it died. One handler serves them all; a
// sanitizer's own handler of a crash gives way to it. A signal the process was started
// ignoring stays ignored. Ctrl-C that the curses library catches for itself keeps that
// library's handling, once the files are gone.
namespace platform {

// While one lives, the signals are caught.
class DeathSignalsCaught {
 public:
  DeathSignalsCaught();
  // The signals' earlier actions again when the last one goes.
  ~DeathSignalsCaught();
  DeathSignalsCaught(const DeathSignalsCaught&) = delete;
  DeathSignalsCaught& operator=(const DeathSignalsCaught&) = delete;
};

// A file that a death by a caught signal removes while it is held. Hold its name before the
// file is made, so that no moment of its life goes uncovered.
class RemovedOnDeath {
 public:
  RemovedOnDeath() = default;
  ~RemovedOnDeath() { Release(); }
  RemovedOnDeath(const RemovedOnDeath&) = delete;
  RemovedOnDeath& operator=(const RemovedOnDeath&) = delete;
  // Holds `path` in place of any held before. The handler may not allocate, so the paths
  // wait in a fixed table: false when every place is taken or the path is longer than a
  // place (longer than the host opens). That file is then not covered; whoever makes it
  // goes on all the same.
  bool Hold(const std::string& path);
  void Release();

 private:
  int place_ = -1;
};

namespace detail {

// The terminal's part of a death: a function that makes only calls safe in a signal
// handler, or null. Not called for a Ctrl-C that the curses library handles.
void SetTerminalRestore(void (*restore)());
// Before the curses library takes the terminal: Ctrl-C gets its default action back for a
// moment, since the library catches only a signal it finds so. The next DeathSignalsCaught
// takes the library's handler as what follows the removal of the files.
void YieldInterrupt();

}  // namespace detail

}  // namespace platform
