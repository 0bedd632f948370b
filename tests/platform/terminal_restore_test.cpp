// A program that dies by a signal while the terminal driver has the terminal gives the
// terminal its settings back first, removes the temporary file of a write under way, and
// still dies by that signal; Ctrl-C ends it as the curses library does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/host_program.h"
#include "platform/terminal_driver.h"
#include "support/case_printer.h"
#include "support/paused_write.h"
#include "support/temp_machine.h"

namespace {

using testsupport::PrintTo;

enum class Ending {
  kRaised,   // by the program itself
  kSent,     // kill(2) from outside
  kTyped,    // Ctrl-C at the terminal
};

struct Death {
  const char* name;
  int signal;
  Ending ending;
  bool writing;  // a write is under way in a whole run when the signal comes
  int exitCode;  // the code it exits with; -1: it dies by the signal
};

class TerminalRestoreTest : public ::testing::TestWithParam<Death> {};

// The settings a person's shell relies on.
constexpr tcflag_t kInput = ICRNL;
constexpr tcflag_t kOutput = OPOST | ONLCR;
constexpr tcflag_t kLocal = ECHO | ICANON;

TEST_P(TerminalRestoreTest, TheTerminalGetsItsSettingsBackAndTheSignalStillEndsTheProgram) {
  int master = -1;
  int terminal = -1;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, &size), 0);
  termios before{};
  ASSERT_EQ(::tcgetattr(terminal, &before), 0);
  ASSERT_EQ(before.c_iflag & kInput, kInput);
  ASSERT_EQ(before.c_oflag & kOutput, kOutput);
  ASSERT_EQ(before.c_lflag & kLocal, kLocal);

  const Death& death = GetParam();
  TempMachine machine;
  machine.WriteFile("C:\\CONFIG.SYS", "old\n");
  PausedWrite write;
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setsid();
    ::ioctl(terminal, TIOCSCTTY, 0);
    for (int fd = 0; fd < 3; ++fd) ::dup2(terminal, fd);
    ::setenv("TERM", "xterm", 1);
    if (!death.writing) {
      platform::TerminalDriver driver;
      ::raise(death.signal);
      ::_exit(99);
    }
    write.PauseInChild(death.ending == Ending::kRaised ? death.signal : 0);
    platform::RunHostProgram([] {
      platform::TerminalDriver driver;
      return platform::WriteFile("C:\\CONFIG.SYS", "new\n");
    });
    ::_exit(99);
  }

  // The child's drawing is read away so that it never waits on a full terminal.
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  if (death.writing) {
    if (!write.Paused(std::chrono::seconds(20), master)) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      FAIL() << "the write never got under way";
    }
    // The writer that raises the signal itself may be gone already.
    if (death.ending != Ending::kRaised) {
      EXPECT_TRUE(HoldsTemporaryFile(machine.Root('C'))) << "the write is not under way";
    }
    if (death.ending == Ending::kSent) ::kill(child, death.signal);
    if (death.ending == Ending::kTyped) {
      ASSERT_EQ(::write(master, "\x03", 1), 1);
    }
  }
  int status = 0;
  pid_t ended = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    pollfd wait{master, POLLIN, 0};
    ::poll(&wait, 1, 20);
    char buffer[4096];
    while (::read(master, buffer, sizeof buffer) > 0) {
    }
  }
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "the program did not end";
  }
  if (death.exitCode < 0) {
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), death.signal);
  } else {
    ASSERT_TRUE(WIFEXITED(status)) << "exit status " << status;
    EXPECT_EQ(WEXITSTATUS(status), death.exitCode);
  }
  EXPECT_FALSE(HoldsTemporaryFile(machine.Root('C')));
  EXPECT_EQ(machine.ReadFile("C:\\CONFIG.SYS"), "old\n");
  termios after{};
  ASSERT_EQ(::tcgetattr(terminal, &after), 0);
  EXPECT_EQ(after.c_iflag & kInput, kInput);
  EXPECT_EQ(after.c_oflag & kOutput, kOutput);
  EXPECT_EQ(after.c_lflag & kLocal, kLocal);
  ::close(master);
  ::close(terminal);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, TerminalRestoreTest,
    ::testing::Values(Death{"Segv", SIGSEGV, Ending::kRaised, false, -1}, Death{"Abrt", SIGABRT, Ending::kRaised, false, -1},
                      Death{"Term", SIGTERM, Ending::kRaised, false, -1}, Death{"Hup", SIGHUP, Ending::kRaised, false, -1},
                      Death{"TermWhileWriting", SIGTERM, Ending::kSent, true, -1},
                      Death{"HupWhileWriting", SIGHUP, Ending::kSent, true, -1},
                      Death{"SegvWhileWriting", SIGSEGV, Ending::kRaised, true, -1},
                      // The curses library's own end of a Ctrl-C.
                      Death{"CtrlCWhileWriting", SIGINT, Ending::kTyped, true, 1}),
    [](const ::testing::TestParamInfo<Death>& info) { return std::string(info.param.name); });

}  // namespace
