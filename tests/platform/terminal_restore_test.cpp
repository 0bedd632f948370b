// A program that dies by a signal while the terminal driver has the terminal gives the
// terminal its settings back first, and still dies by that signal.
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

#include "platform/terminal_driver.h"

namespace {

struct Death {
  int signal;
  const char* name;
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

  const int signal = GetParam().signal;
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setsid();
    ::ioctl(terminal, TIOCSCTTY, 0);
    for (int fd = 0; fd < 3; ++fd) ::dup2(terminal, fd);
    ::setenv("TERM", "xterm", 1);
    platform::TerminalDriver driver;
    ::raise(signal);
    ::_exit(99);
  }

  // The child's drawing is read away so that it never waits on a full terminal.
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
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
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
  EXPECT_EQ(WTERMSIG(status), signal);
  termios after{};
  ASSERT_EQ(::tcgetattr(terminal, &after), 0);
  EXPECT_EQ(after.c_iflag & kInput, kInput);
  EXPECT_EQ(after.c_oflag & kOutput, kOutput);
  EXPECT_EQ(after.c_lflag & kLocal, kLocal);
  ::close(master);
  ::close(terminal);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalRestoreTest,
                         ::testing::Values(Death{SIGSEGV, "Segv"}, Death{SIGABRT, "Abrt"}, Death{SIGTERM, "Term"},
                                           Death{SIGHUP, "Hup"}),
                         [](const ::testing::TestParamInfo<Death>& info) { return info.param.name; });

}  // namespace
