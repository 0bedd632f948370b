#include "platform/terminal_restore.h"

#include <curses.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <iterator>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGTERM, SIGHUP};

// What the handler uses, set up beforehand: it may only make calls that are safe in a
// signal handler.
struct SavedTerminal {
  int fd = -1;
  bool known = false;
  termios settings{};
  char leave[256] = {};
  std::size_t leaveLength = 0;
  bool armed = false;
  struct sigaction previous[std::size(kSignals)] = {};
};

SavedTerminal& Saved() {
  static SavedTerminal saved;
  return saved;
}

void RestoreAndDie(int signal) {
  SavedTerminal& saved = Saved();
  if (saved.leaveLength != 0) {
    ssize_t written = ::write(saved.fd, saved.leave, saved.leaveLength);
    (void)written;
  }
  if (saved.known) ::tcsetattr(saved.fd, TCSANOW, &saved.settings);
  // The action was reset on entry and the signal is not blocked, so this ends the program
  // as the signal would have.
  ::raise(signal);
}

void AppendCapability(SavedTerminal& saved, const char* name) {
  const char* text = ::tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return;
  std::size_t length = std::strlen(text);
  if (length > sizeof saved.leave - saved.leaveLength) return;
  std::memcpy(saved.leave + saved.leaveLength, text, length);
  saved.leaveLength += length;
}

}  // namespace

TerminalRestoreOnSignal::TerminalRestoreOnSignal(int fd) {
  SavedTerminal& saved = Saved();
  saved = SavedTerminal{};
  saved.fd = fd;
  saved.known = ::tcgetattr(fd, &saved.settings) == 0;
}

TerminalRestoreOnSignal::~TerminalRestoreOnSignal() {
  SavedTerminal& saved = Saved();
  if (saved.armed) {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &saved.previous[i], nullptr);
  }
  saved = SavedTerminal{};
}

void TerminalRestoreOnSignal::Arm() {
  SavedTerminal& saved = Saved();
  if (saved.armed) return;
  // Keypad mode off, the cursor shown, the screen as it was before the program.
  for (const char* name : {"rmkx", "cnorm", "rmcup"}) AppendCapability(saved, name);
  struct sigaction action{};
  action.sa_handler = RestoreAndDie;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &saved.previous[i]);
  saved.armed = true;
}

}  // namespace platform
