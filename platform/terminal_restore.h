#pragma once

// While one lives, a death by SIGSEGV, SIGABRT, SIGTERM or SIGHUP first gives the terminal
// back the settings it had when the object was made (echo, line translation) and ends the
// full-screen mode; then the signal's default action goes on, so whoever waits for the
// program still sees how it died. Ctrl-C stays the curses library's own. One at a time.
namespace platform {

class TerminalRestoreOnSignal {
 public:
  // Remembers the settings of the terminal on `fd`: made before anything changes them.
  explicit TerminalRestoreOnSignal(int fd);
  // The signals' earlier actions again.
  ~TerminalRestoreOnSignal();
  TerminalRestoreOnSignal(const TerminalRestoreOnSignal&) = delete;
  TerminalRestoreOnSignal& operator=(const TerminalRestoreOnSignal&) = delete;

  // Catches the signals; called once the curses library has the terminal, whose own
  // handlers it replaces, and whose strings that leave full-screen mode it takes.
  void Arm();
};

}  // namespace platform
