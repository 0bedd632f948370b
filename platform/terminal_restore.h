#pragma once

#include <memory>

// While one lives, a death by a signal that ends the program (see death_signals.h) first
// gives the terminal back the settings it had when the object was made (echo, line
// translation) and ends the full-screen mode; then the signal's default action goes on, so
// whoever waits for the program still sees how it died. Ctrl-C stays the curses library's
// own. One at a time.
namespace platform {

class DeathSignalsCaught;

class TerminalRestoreOnSignal {
 public:
  // Remembers the settings of the terminal on `fd`: made before anything changes them, and
  // before the curses library takes the terminal.
  explicit TerminalRestoreOnSignal(int fd);
  // The terminal is left alone again; the signals get their earlier actions back once
  // nothing else catches them.
  ~TerminalRestoreOnSignal();
  TerminalRestoreOnSignal(const TerminalRestoreOnSignal&) = delete;
  TerminalRestoreOnSignal& operator=(const TerminalRestoreOnSignal&) = delete;

  // Catches the signals; called once the curses library has the terminal, whose own
  // handlers it replaces (its Ctrl-C handler follows the removal of the temporary files),
  // and whose strings that leave full-screen mode it takes.
  void Arm();

 private:
  std::unique_ptr<DeathSignalsCaught> caught_;
};

}  // namespace platform
