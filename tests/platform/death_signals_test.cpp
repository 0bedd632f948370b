// A run that dies by a signal while a file is being written leaves the file as it was and no
// temporary file beside it, and still dies by that signal.
#include "platform/death_signals.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/host_program.h"
#include "support/case_printer.h"
#include "support/paused_write.h"
#include "support/temp_machine.h"

namespace {

using testsupport::PrintTo;

enum class Ending {
  kSentByAnother,  // kill(2) from outside, as a user or the system ends a run
  kRaisedByTheWriter,  // the writer's own fault, as a crash
};

struct Death {
  const char* name;
  int signal;
  Ending ending;
  bool writerThread;  // the write runs in a thread of its own, not in the one that started the run
};

class DeathBySignalTest : public ::testing::TestWithParam<Death> {};

TEST_P(DeathBySignalTest, AWriteUnderWayLeavesNoTemporaryFileAndTheSignalStillEndsTheRun) {
  const Death& death = GetParam();
  TempMachine machine;
  machine.WriteFile("C:\\CONFIG.SYS", "old\n");
  PausedWrite write;
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    write.PauseInChild(death.ending == Ending::kRaisedByTheWriter ? death.signal : 0);
    int code = platform::RunHostProgram([&] {
      auto writes = [] { return platform::WriteFile("C:\\CONFIG.SYS", "new\n"); };
      if (!death.writerThread) return writes();
      int result = -1;
      std::thread writer([&] { result = writes(); });
      writer.join();
      return result;
    });
    ::_exit(code == 0 ? 98 : 97);
  }
  const bool paused = write.Paused();
  if (paused && death.ending == Ending::kSentByAnother) {
    EXPECT_TRUE(HoldsTemporaryFile(machine.Root('C'))) << "the write is not under way";
    ::kill(child, death.signal);
  }
  if (!paused) ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(paused) << "the write never got under way";
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
  EXPECT_EQ(WTERMSIG(status), death.signal);
  EXPECT_FALSE(HoldsTemporaryFile(machine.Root('C')));
  EXPECT_EQ(machine.ReadFile("C:\\CONFIG.SYS"), "old\n");
}

INSTANTIATE_TEST_SUITE_P(
    Signals, DeathBySignalTest,
    ::testing::Values(Death{"Term", SIGTERM, Ending::kSentByAnother, false},
                      Death{"Hup", SIGHUP, Ending::kSentByAnother, false},
                      Death{"Int", SIGINT, Ending::kSentByAnother, false},
                      Death{"Segv", SIGSEGV, Ending::kRaisedByTheWriter, false},
                      Death{"Abrt", SIGABRT, Ending::kRaisedByTheWriter, false},
                      Death{"Bus", SIGBUS, Ending::kRaisedByTheWriter, false},
                      Death{"TermWhileAnotherThreadWrites", SIGTERM, Ending::kSentByAnother, true},
                      Death{"SegvInTheWritingThread", SIGSEGV, Ending::kRaisedByTheWriter, true}),
    [](const ::testing::TestParamInfo<Death>& info) { return std::string(info.param.name); });

bool Ignored(int signal) {
  struct sigaction action {};
  ::sigaction(signal, nullptr, &action);
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
}

bool Default(int signal) {
  struct sigaction action {};
  ::sigaction(signal, nullptr, &action);
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_DFL;
}

// A run started ignoring a hangup (as by nohup) is not ended by one, and the run's end
// gives each signal the action it had before.
TEST(DeathSignals, AnIgnoredSignalStaysIgnoredAndEachSignalGetsItsActionBackAfterTheRun) {
  TempMachine machine;
  EXPECT_EXIT(
      {
        ::signal(SIGHUP, SIG_IGN);
        ::signal(SIGTERM, SIG_DFL);
        bool caughtMeanwhile = false;
        bool ignoredMeanwhile = false;
        platform::RunHostProgram([&] {
          caughtMeanwhile = !Default(SIGTERM);
          ignoredMeanwhile = Ignored(SIGHUP);
          return 0;
        });
        ::_exit(caughtMeanwhile && ignoredMeanwhile && Ignored(SIGHUP) && Default(SIGTERM) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
