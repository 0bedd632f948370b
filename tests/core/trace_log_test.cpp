/*
 * Checks the one trace log that the whole process shares, reached through traceLog(). Open creates
 * dump.out on the machine's current drive and empties an earlier one; lines reach the file at once
 * while the log is open and are dropped while it is closed. Since the log outlives a test, the
 * fixture resets it before and after each one.
 */
#include "core/trace_log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/temp_machine.h"

namespace {

class TraceLogTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTraceLog(); }
  // Runs before the machine member is destroyed, so no log is left open on a machine that is gone.
  void TearDown() override { ResetTraceLog(); }
  TempMachine machine;
};

TEST_F(TraceLogTest, WritesEachLineWithNewlineToDumpOutOnCurrentDrive) {
  ASSERT_EQ(traceLog().Open(), 0);
  traceLog().WriteLine("In VELMORAD.EXE");
  // The pieces, text and numbers alike, are joined into one line with a single line end.
  traceLog().Write("*** ", 5, " *** Could not initialize configdata");
  // Flushed as written: the file holds the lines before the log is closed.
  EXPECT_EQ(machine.ReadFile("C:\\dump.out"), "In VELMORAD.EXE\n*** 5 *** Could not initialize configdata\n");
  traceLog().Close();
  EXPECT_EQ(machine.ReadFile("C:\\dump.out"), "In VELMORAD.EXE\n*** 5 *** Could not initialize configdata\n");
}

TEST_F(TraceLogTest, FollowsTheCurrentDrive) {
  machine.AddDrive('D');
  machine.Set("host", "current", "D");
  ASSERT_EQ(traceLog().Open(), 0);
  traceLog().WriteLine("x");
  traceLog().Close();
  EXPECT_EQ(machine.ReadFile("D:\\dump.out"), "x\n");
  EXPECT_FALSE(machine.Exists("C:\\dump.out"));
}

TEST_F(TraceLogTest, EachStartReplacesTheEarlierContent) {
  machine.WriteFile("C:\\dump.out", "left from an earlier run\n");
  ASSERT_EQ(traceLog().Open(), 0);
  traceLog().WriteLine("In VELMORAD.EXE");
  traceLog().Close();
  EXPECT_EQ(machine.ReadFile("C:\\dump.out"), "In VELMORAD.EXE\n");
}

// Lines written too early are not saved up for the later Open; only the middle one reaches the
// file.
TEST_F(TraceLogTest, LinesWrittenWhileClosedGoNowhere) {
  traceLog().WriteLine("before");
  EXPECT_FALSE(traceLog().IsOpen());
  ASSERT_EQ(traceLog().Open(), 0);
  EXPECT_TRUE(traceLog().IsOpen());
  traceLog().WriteLine("during");
  traceLog().Close();
  traceLog().WriteLine("after");
  EXPECT_EQ(machine.ReadFile("C:\\dump.out"), "during\n");
}

// Each Write call must put out its line as a unit. The 4 threads write 50 lines each, so exactly
// 200 lines must come back, each with its own beginning and middle part.
TEST_F(TraceLogTest, LinesFromSeveralThreadsStayWhole) {
  ASSERT_EQ(traceLog().Open(), 0);
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < 50; ++i) traceLog().Write("thread ", t, " line ", i);
    });
  }
  for (auto& writer : writers) writer.join();
  traceLog().Close();
  std::string text = machine.ReadFile("C:\\dump.out");
  int lines = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // Must stop the test: with no line end found, end + 1 would wrap round to 0 and the loop would
    // start over without end.
    ASSERT_NE(end, std::string::npos);
    std::string line = text.substr(start, end - start);
    EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
    EXPECT_NE(line.find(" line "), std::string::npos) << line;
    ++lines;
    start = end + 1;
  }
  EXPECT_EQ(lines, 200);
}

TEST_F(TraceLogTest, ResetForgetsTheOpenLog) {
  ASSERT_EQ(traceLog().Open(), 0);
  traceLog().WriteLine("one");
  // Resetting an open log keeps what was already written, but the line after it has nowhere to go.
  ResetTraceLog();
  EXPECT_FALSE(traceLog().IsOpen());
  traceLog().WriteLine("two");
  EXPECT_EQ(machine.ReadFile("C:\\dump.out"), "one\n");
}

}  // namespace
