#include "platform/terminal_restore.h"

#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "platform/death_signals.h"

namespace platform {

namespace {

// What the restore uses, set up beforehand: it runs in a signal handler and may only make
// calls that are safe there.
struct SavedTerminal {
  int fd = -1;
  bool known = false;
  termios settings{};
  char leave[256] = {};
  std::size_t leaveLength = 0;
};

SavedTerminal saved;

void RestoreTerminal() {
  if (saved.leaveLength != 0) {
    ssize_t written = ::write(saved.fd, saved.leave, saved.leaveLength);
    (void)written;
  }
  if (saved.known) ::tcsetattr(saved.fd, TCSANOW, &saved.settings);
}

void AppendCapability(const char* name) {
  const char* text = ::tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return;
  std::size_t length = std::strlen(text);
  if (length > sizeof saved.leave - saved.leaveLength) return;
  std::memcpy(saved.leave + saved.leaveLength, text, length);
  saved.leaveLength += length;
}

}  // namespace

TerminalRestoreOnSignal::TerminalRestoreOnSignal(int fd) {
  detail::SetTerminalRestore(nullptr);
  saved = SavedTerminal{};
  saved.fd = fd;
  saved.known = ::tcgetattr(fd, &saved.settings) == 0;
  detail::YieldInterrupt();
}

TerminalRestoreOnSignal::~TerminalRestoreOnSignal() {
  detail::SetTerminalRestore(nullptr);
  caught_.reset();
  saved = SavedTerminal{};
}

void TerminalRestoreOnSignal::Arm() {
  if (caught_) return;
  // Keypad mode off, the cursor shown, the screen as it was before the program.
  for (const char* name : {"rmkx", "cnorm", "rmcup"}) AppendCapability(name);
  detail::SetTerminalRestore(RestoreTerminal);
  caught_ = std::make_unique<DeathSignalsCaught>();
}

}  // namespace platform
