/*
 * Starts small shell scripts as programs on a temporary machine and compares the launcher's
 * results with the sessions the platform layer recorded. RunAndWait ties a child session to a
 * named queue and returns its result code, the two session starters report only whether the start
 * worked, and ExecuteProgram takes its arguments from a block with embedded NULs. The session
 * record and the session hook are shared by the whole process, so the fixture resets them around
 * each test. File lookup and two text helpers are checked with tables at the end.
 */
#include "core/launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/sessions.h"
#include "support/temp_machine.h"

namespace {

// The RunAndWait calls below share this name, so a queue left behind by one call would make a
// later one fail with kQueueDuplicate.
const char kQueue[] = "\\QUEUES\\VQ\\TORKSCAN.QUE";

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ClearRecordedSessions(); }
  // Independent sessions outlive the call that started them, so they are waited for first, while
  // the machine's folder still exists. The hook goes next, or it would answer for the sessions of
  // later tests.
  void TearDown() override {
    platform::WaitForIndependentSessions();
    platform::SetSessionHook(nullptr);
    platform::ClearRecordedSessions();
  }
  TempMachine machine;
};

TEST_F(LauncherTest, RunAndWaitReturnsTheChildsResultCode) {
  machine.WriteScript("exit3.exe", "exit 3\n");
  EXPECT_EQ(RunAndWait("exit3.exe", "Detection", "", kQueue), 3);
  EXPECT_FALSE(platform::QueueExists(kQueue));

  std::vector<platform::SessionRecord> sessions = platform::RecordedSessions();
  ASSERT_EQ(sessions.size(), 1u);
  const platform::SessionRequest& request = sessions[0].request;
  EXPECT_EQ(request.program, "exit3.exe");
  EXPECT_EQ(request.title, "Detection");
  EXPECT_EQ(request.kind, platform::SessionKind::kChild);
  EXPECT_TRUE(request.minimised);
  EXPECT_EQ(request.queueName, kQueue);
  EXPECT_TRUE(request.arguments.empty());
}

TEST_F(LauncherTest, RunAndWaitReturnsZeroForASuccessfulChild) {
  machine.WriteScript("ok.exe", "exit 0\n");
  EXPECT_EQ(RunAndWait("ok.exe", "", "", kQueue), 0);
}

TEST_F(LauncherTest, RunAndWaitSplitsTheArgumentsIntoWords) {
  // The script writes a bar after each argument, which keeps the word boundaries visible in the
  // file.
  machine.WriteScript("args.exe", "for a in \"$@\"; do printf '%s|' \"$a\"; done > \"$VELMORAD_DRIVE_C/args.txt\"\n");
  // The double blank yields no empty word, and the quotes join two words and are then dropped, so
  // four arguments arrive.
  EXPECT_EQ(RunAndWait("args.exe", "", "/C  first \"two words\" last", kQueue), 0);
  EXPECT_EQ(machine.ReadFile("C:\\args.txt"), "/C|first|two words|last|");
  std::vector<platform::SessionRecord> sessions = platform::RecordedSessions();
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].request.arguments, (std::vector<std::string>{"/C", "first", "two words", "last"}));
}

TEST_F(LauncherTest, ProgramThatCannotStartGivesTheHostsErrorAndLeavesNoQueue) {
  int rc = RunAndWait("C:\\NO\\SUCH.EXE", "", "", kQueue);
  EXPECT_NE(rc, 0);
  std::vector<platform::SessionRecord> sessions = platform::RecordedSessions();
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_NE(sessions[0].startResult, 0);
  // A failed start is cut to its low sixteen bits, just like a child's result code.
  EXPECT_EQ(rc, sessions[0].startResult & 0xFFFF);
  EXPECT_FALSE(platform::QueueExists(kQueue));

  // The same queue name serves the next call.
  machine.WriteScript("exit3.exe", "exit 3\n");
  EXPECT_EQ(RunAndWait("exit3.exe", "", "", kQueue), 3);
  EXPECT_FALSE(platform::QueueExists(kQueue));
}

TEST_F(LauncherTest, QueueNameInUseStartsNothing) {
  machine.WriteScript("exit3.exe", "exit 3\n");
  platform::QueueHandle held = -1;
  ASSERT_EQ(platform::CreateQueue(kQueue, held), platform::kNoError);
  EXPECT_EQ(RunAndWait("exit3.exe", "", "", kQueue), platform::kQueueDuplicate);
  // Nothing recorded means that the queue is claimed before a session is requested.
  EXPECT_TRUE(platform::RecordedSessions().empty());
  // The other holder's queue is left alone.
  EXPECT_TRUE(platform::QueueExists(kQueue));
  platform::CloseQueue(held);
  EXPECT_EQ(RunAndWait("exit3.exe", "", "", kQueue), 3);
}

TEST_F(LauncherTest, ResultCodeIsKeptToSixteenBits) {
  // The hook supplies the result, so no such program has to exist. 0x12345 & 0xFFFF leaves 0x2345.
  platform::SetSessionHook([](const platform::SessionRequest&) -> std::optional<int> { return 0x12345; });
  EXPECT_EQ(RunAndWait("anything.exe", "", "", kQueue), 0x2345);
  EXPECT_FALSE(platform::QueueExists(kQueue));
}

TEST_F(LauncherTest, IndependentSessionsAreStartedAndNotWaitedFor) {
  // The exit code 9 reaches no caller: the starters return true because the session began,
  // whatever its outcome.
  machine.WriteScript("shutdown.exe", "exit 9\n");
  struct {
    bool background;
    platform::SessionKind kind;
  } cases[] = {{false, platform::SessionKind::kForeground}, {true, platform::SessionKind::kBackground}};
  for (const auto& c : cases) {
    platform::ClearRecordedSessions();
    bool started = c.background ? StartBackgroundSession("shutdown.exe", "Title", "C D")
                                : StartSession("shutdown.exe", "Title", "C D");
    EXPECT_TRUE(started);
    std::vector<platform::SessionRecord> sessions = platform::RecordedSessions();
    ASSERT_EQ(sessions.size(), 1u);
    const platform::SessionRequest& request = sessions[0].request;
    EXPECT_EQ(request.kind, c.kind);
    EXPECT_FALSE(request.minimised);
    EXPECT_EQ(request.queueName, "");
    EXPECT_EQ(request.title, "Title");
    EXPECT_EQ(request.arguments, (std::vector<std::string>{"C", "D"}));
    platform::WaitForIndependentSessions();
  }
  EXPECT_FALSE(StartSession("C:\\NO\\SUCH.EXE", "", ""));
  EXPECT_FALSE(StartBackgroundSession("C:\\NO\\SUCH.EXE", "", ""));
}

TEST_F(LauncherTest, ExecuteProgramRunsWithTheArgumentBlock) {
  machine.WriteScript("tool.exe", "for a in \"$@\"; do printf '%s|' \"$a\"; done > \"$VELMORAD_DRIVE_C/args.txt\"\nexit 4\n");
  // The block holds the program name, a NUL, the argument text, a NUL and a closing NUL. The NULs
  // are added as characters because a string built from one literal would stop at the first of
  // them.
  std::string block = std::string("tool.exe") + '\0' + "-l 3 \"x y\"" + '\0' + '\0';
  EXPECT_EQ(ExecuteProgram("tool.exe", block), 4);
  EXPECT_EQ(machine.ReadFile("C:\\args.txt"), "-l|3|x y|");
}

TEST_F(LauncherTest, ExecuteProgramReadsNoFurtherThanTheBlock) {
  machine.WriteScript("tool.exe", "for a in \"$@\"; do printf '%s|' \"$a\"; done > \"$VELMORAD_DRIVE_C/args.txt\"\n");
  // With no closing NUL the argument text runs to the end of the string. The empty block further
  // down gives no arguments, so the script's loop leaves an empty file.
  EXPECT_EQ(ExecuteProgram("tool.exe", std::string("tool.exe") + '\0' + "unterminated"), 0);
  EXPECT_EQ(machine.ReadFile("C:\\args.txt"), "unterminated|");
  EXPECT_EQ(ExecuteProgram("tool.exe", ""), 0);
  EXPECT_EQ(machine.ReadFile("C:\\args.txt"), "");
  EXPECT_NE(ExecuteProgram("C:\\NO\\SUCH.EXE", std::string("x") + '\0' + '\0'), 0);
}

TEST_F(LauncherTest, FileExistsAsksTheHostWithPopUpsOff) {
  machine.WriteFile("C:\\INFO\\VQ", "cd");
  machine.AddDrive('E', "CDFS");
  // Drive E: exists without a medium and Q: is not added at all; both must give false.
  machine.SetNoMedium('E');
  // Switched on beforehand so that the check after each call shows the setting restored, also for
  // paths that fail.
  platform::EnableHardErrors(true);
  struct {
    const char* path;
    bool expected;
  } cases[] = {
      {"C:\\INFO\\VQ", true}, {"c:\\info\\vq", true},   {"C:\\INFO", true},  {"C:\\INFO\\NONE", false},
      {"C:\\NONE\\VQ", false}, {"E:\\INFO\\VQ", false}, {"Q:\\INFO\\VQ", false}, {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileExists(c.path), c.expected) << c.path;
    EXPECT_TRUE(platform::HardErrorsEnabled()) << c.path;
  }
}

// Positions count from 1, which leaves 0 free for no match: \tcpip\bin starts at the third
// character of C:\TCPIP\BIN. An empty part counts as not found.
TEST(IndexOfIgnoringCaseTest, GivesTheOneBasedPositionOrZero) {
  struct {
    const char* text;
    const char* part;
    std::size_t expected;
  } cases[] = {
      {"C:\\TCPIP\\BIN", "\\tcpip\\bin", 3}, {"netbeui.nif", "NETBEUI", 1}, {"abc", "C", 3},
      {"abc", "abcd", 0},                   {"abc", "x", 0},             {"", "x", 0},
      {"abc", "", 0},                       {"aAa", "AA", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(IndexOfIgnoringCase(c.text, c.part), c.expected) << c.text << " / " << c.part;
}

// Each question mark takes exactly one character, so ten fail on the eleven of NETBEUI.NIF and
// eleven match. Square brackets are ordinary characters. The last row has ten stars and no c in
// the text; a matcher that tried every split between the stars would take extremely long to say
// no.
TEST(MatchWildcardTest, MatchesTheWholeTextIgnoringCase) {
  struct {
    const char* text;
    const char* pattern;
    bool expected;
  } cases[] = {
      {"NETBEUI.NIF", "netbeui.nif", true},
      {"NETBEUI.NIF", "*.NIF", true},
      {"NETBEUI.NIF", "NET?EUI.NIF", true},
      {"NETBEUI.NIF", "NETBEUI", false},
      {"NETBEUI.NIF", "*", true},
      {"", "*", true},
      {"", "?", false},
      {"", "", true},
      {"A", "", false},
      {"NETBEUI.NIF", "N*I*F", true},
      {"NETBEUI.NIF", "*.NI", false},
      {"NETBEUI.NIF", "??????????", false},
      {"NETBEUI.NIF", "???????????", true},
      {"[file]", "[file*]", true},
      {"[FILE_A]", "[file*]", true},
      {"yes", "YES", true},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*c", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchWildcard(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
}

}  // namespace
