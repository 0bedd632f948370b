/*
 * Exercises starting host programs as sessions, end to end, against a temporary machine whose
 * drives are folders on the host. A start goes through a request, optionally with a queue; the
 * child's exit code then comes back through that queue, or directly as the result of a blocking
 * call. Children leave their evidence as files on drive C or D, which the tests read back once the
 * result is in. Queues, session records, the hook and the environment are shared by the whole
 * process, so tests close, clear or restore what they touch. The command processor is reached by
 * the program name cmd.exe like other programs.
 */
#include "platform/sessions.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "support/temp_machine.h"
#include "support/watched_thread.h"

namespace {

namespace fs = std::filesystem;
using platform::kNoError;

// A program that writes each of its arguments on a line of its own into the file named by
// its first argument's environment: the proof that words arrive as data.
const char* kRecorder =
    "out=\"$VELMORAD_DRIVE_C/ARGS.TXT\"\n"
    ": > \"$out\"\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
    "exit 0\n";

// Each recorded line is one argument, so an empty argument shows as an empty line and must survive
// the splitting. An argument that itself held a line break would come back as two.
std::vector<std::string> RecordedArguments(const TempMachine& machine) {
  return platform::SplitLines(machine.ReadFile("C:\\ARGS.TXT"));
}

// Runs a program as a child with a queue and waits for its result, the way the system does.
int RunAndWaitForCode(const std::string& program, const std::vector<std::string>& arguments, int& startResult) {
  platform::QueueHandle queue = -1;
  int rc = platform::CreateQueue("\\QUEUES\\TEST\\RUN.QUE", queue);
  // startResult stays untouched on this path, which is why callers set it to -1 first and check it
  // separately from the returned code.
  if (rc != kNoError) return rc;
  platform::SessionRequest request;
  request.program = program;
  request.arguments = arguments;
  request.queueName = "\\QUEUES\\TEST\\RUN.QUE";
  request.kind = platform::SessionKind::kChild;
  request.minimised = true;
  startResult = platform::StartSessionOnHost(request, queue);
  // A failed start puts nothing in the queue to wait for, so its error doubles as the returned
  // code and the read is skipped. After a good start the read replaces this value with the child's
  // code, or with the read's own error.
  int code = startResult;
  if (startResult == kNoError) {
    int read = platform::ReadQueue(queue, code);
    if (read != kNoError) code = read;
  }
  // Closed after a failed start as well: the name is fixed, so a queue left open would make the
  // next call fail as a duplicate.
  platform::CloseQueue(queue);
  return code;
}

struct SplitCase {
  const char* text;
  std::vector<std::string> words;
};

TEST(SplitArguments, BlanksSeparateQuotesGroup) {
  // Quotes group blanks but do not end a word: a"b c"d is one word, ab cd. An empty pair of quotes
  // still yields a word, an unclosed quote runs to the end of the text, and shell characters such
  // as ; & | are ordinary letters.
  const SplitCase cases[] = {
      {"", {}},
      {"   ", {}},
      {"/C E:\\ZOVINST\\TORKSCAN.EXE", {"/C", "E:\\ZOVINST\\TORKSCAN.EXE"}},
      {"  a \t b  ", {"a", "b"}},
      {"\"two words\" x", {"two words", "x"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\" x", {"", "x"}},
      {"\"unclosed quote", {"unclosed quote"}},
      {"a;b&c|d", {"a;b&c|d"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(platform::SplitArguments(c.text), c.words) << c.text;
}

TEST(Queues, NameInUseIsDuplicateUntilClosed) {
  TempMachine machine;
  platform::QueueHandle first = -1, second = -1;
  ASSERT_EQ(platform::CreateQueue("\\QUEUES\\VQ\\MAKERESP.QUE", first), kNoError);
  EXPECT_TRUE(platform::QueueExists("\\queues\\vq\\makeresp.que"));
  EXPECT_EQ(platform::CreateQueue("\\QUEUES\\VQ\\MAKERESP.QUE", second), platform::kQueueDuplicate);
  // Names are compared ignoring case, so another spelling of an open name is a duplicate too.
  EXPECT_EQ(platform::CreateQueue("\\queues\\vq\\MakeResp.que", second), platform::kQueueDuplicate);
  platform::CloseQueue(first);
  EXPECT_FALSE(platform::QueueExists("\\QUEUES\\VQ\\MAKERESP.QUE"));
  ASSERT_EQ(platform::CreateQueue("\\QUEUES\\VQ\\MAKERESP.QUE", second), kNoError);
  // The name is free again but the handle is a new one, so the closed handle does not come to mean
  // the second queue.
  EXPECT_NE(first, second);
  platform::CloseQueue(second);
}

TEST(Queues, NamesOutsideTheQueueTreeAreInvalid) {
  TempMachine machine;
  platform::QueueHandle queue = -1;
  for (const char* name : {"", "\\QUEUES\\", "MAKERESP.QUE", "\\PIPE\\X"}) {
    EXPECT_EQ(platform::CreateQueue(name, queue), platform::kQueueNameInvalid) << name;
  }
}

TEST(Queues, ReadingAClosedQueueFails) {
  TempMachine machine;
  int code = 0;
  // This test creates no queue, so the read must come back with an error instead of waiting for a
  // result.
  EXPECT_EQ(platform::ReadQueue(12345, code), platform::kInvalidHandle);
}

struct RunCase {
  const char* name;
  const char* body;
  int code;
};

TEST(Sessions, QueueStartAndReadGiveTheChildsCode) {
  TempMachine machine;
  // 200 lies above 127, so it would come back as -56 if the exit status were taken as a signed
  // byte.
  const RunCase cases[] = {{"ok.exe", "exit 0\n", 0}, {"three.exe", "exit 3\n", 3}, {"big.exe", "exit 200\n", 200}};
  for (const RunCase& c : cases) {
    machine.WriteScript(c.name, c.body);
    int start = -1;
    EXPECT_EQ(RunAndWaitForCode(c.name, {}, start), c.code) << c.name;
    EXPECT_EQ(start, kNoError);
    EXPECT_FALSE(platform::QueueExists("\\QUEUES\\TEST\\RUN.QUE"));
  }
}

TEST(Sessions, AProgramThatCannotStartGivesAnErrorAndLeavesNoQueue) {
  TempMachine machine;
  machine.WriteFile("C:\\DATA\\PLAIN.EXE", "not runnable");
  machine.WriteScript("broken.exe", "exit 0\n");
  // Removing the script after it was set up gives a program whose file has since gone, unlike
  // unknown.exe, which was never set up.
  fs::remove(machine.Folder() / "programs" / "broken.exe");
  // In order: a missing folder, a file that is not runnable, a folder, an unknown name, a name
  // whose file has gone, a drive that was not added, and an empty name. They all give the same
  // error.
  const char* programs[] = {"C:\\NOWHERE\\TOOL.EXE", "C:\\DATA\\PLAIN.EXE", "C:\\DATA", "unknown.exe",
                            "broken.exe", "Q:\\TOOL.EXE", ""};
  for (const char* program : programs) {
    int start = -1;
    int code = RunAndWaitForCode(program, {}, start);
    EXPECT_EQ(start, platform::kFileNotFound) << program;
    EXPECT_EQ(code, platform::kFileNotFound) << program;
    EXPECT_FALSE(platform::QueueExists("\\QUEUES\\TEST\\RUN.QUE")) << program;
  }
  auto records = platform::RecordedSessions();
  // Failed starts are recorded too, one for each program and in the order they were tried.
  ASSERT_EQ(records.size(), std::size(programs));
  EXPECT_EQ(records[0].request.program, "C:\\NOWHERE\\TOOL.EXE");
  EXPECT_EQ(records[0].startResult, platform::kFileNotFound);
}

TEST(Sessions, DrivePathsAreFoundIgnoringCase) {
  TempMachine machine;
  machine.WriteScript("C:\\ZOVINST\\TORKSCAN.EXE", "exit 7\n");
  int start = -1;
  EXPECT_EQ(RunAndWaitForCode("c:\\zovinst\\torkscan.exe", {}, start), 7);
  EXPECT_EQ(start, kNoError);
}

TEST(Sessions, AnEmptyProgramEntryDoesNothingAndGivesZero) {
  TempMachine machine;
  // An entry that is present but empty counts as a successful start with result 0, and that result
  // must still reach the queue or the read would not end. A name without an entry gives
  // kFileNotFound instead.
  machine.Set("programs", "waldrom.exe", "");
  int start = -1;
  EXPECT_EQ(RunAndWaitForCode("WALDROM.EXE", {"/x"}, start), 0);
  EXPECT_EQ(start, kNoError);
  EXPECT_EQ(platform::ExecuteOnHost("waldrom.exe", {}), 0);
}

TEST(Sessions, ProgramEntriesAreTakenFromTheDescriptionsFolder) {
  TempMachine machine;
  fs::create_directories(machine.Folder() / "bin");
  // The temporary stream is destroyed at the end of this statement, so the script is flushed and
  // closed before it is made executable and run.
  std::ofstream(machine.Folder() / "bin" / "tool.sh") << "#!/bin/sh\nexit 4\n";
  ::chmod((machine.Folder() / "bin" / "tool.sh").c_str(), 0755);
  // The entry is a relative path, and the file exists only below the machine's folder, so it is
  // found only if resolved from there.
  machine.Set("programs", "tool.exe", "bin/tool.sh");
  EXPECT_EQ(platform::ExecuteOnHost("tool.exe", {}), 4);
}

TEST(Sessions, ArgumentsArriveAsDataNeverThroughAShell) {
  TempMachine machine;
  machine.WriteScript("record.exe", kRecorder);
  // A shell would change many of these: * would expand, the empty word would vanish, and ">
  // not.txt" would redirect. Comparing whole vectors checks count and order as well as text.
  const std::vector<std::string> arguments = {
      "plain", "two words", "a;b", "x&y", "p|q", "\"quoted\"", "$(touch C_PWNED)", "`id`", "*", "", "> not.txt"};
  int start = -1;
  EXPECT_EQ(RunAndWaitForCode("record.exe", arguments, start), 0);
  EXPECT_EQ(RecordedArguments(machine), arguments);
  EXPECT_FALSE(fs::exists(fs::current_path() / "C_PWNED"));
}

TEST(Sessions, TheChildSeesTheMachineAndTheDriveRoots) {
  TempMachine machine;
  machine.AddDrive('E', "CDFS");
  machine.WriteScript("env.exe",
                      "printf '%s\\n' \"$VELMORAD_HOST\" \"$VELMORAD_DRIVE_C\" \"$VELMORAD_DRIVE_E\" "
                      "> \"$VELMORAD_DRIVE_C/ENV.TXT\"\n");
  ASSERT_EQ(platform::ExecuteOnHost("env.exe", {}), 0);
  std::vector<std::string> lines = platform::SplitLines(machine.ReadFile("C:\\ENV.TXT"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], machine.DescriptionFile().string());
  // A child may start in another directory, where a relative path would no longer lead to the
  // description.
  EXPECT_TRUE(fs::path(lines[0]).is_absolute());
  // Compares the folders themselves and not their spelling, so two different paths to one folder
  // still match.
  EXPECT_TRUE(fs::equivalent(lines[1], machine.Root('C')));
  EXPECT_TRUE(fs::equivalent(lines[2], machine.Root('E')));
}

TEST(Sessions, AChildInheritsNoFileThisProgramHasOpen) {
  TempMachine machine;
  platform::OutputFile log;
  ASSERT_EQ(log.Open("C:\\TRACE.LOG"), kNoError);
  // $$ is the shell's own process id, so this lists what each of its open descriptors points to.
  // The final exit 0 keeps a readlink failure from becoming the child's code.
  machine.WriteScript("fds.exe", "readlink /proc/$$/fd/* > \"$VELMORAD_DRIVE_C/FDS.TXT\"\nexit 0\n");
  ASSERT_EQ(platform::ExecuteOnHost("fds.exe", {}), 0);
  std::vector<std::string> open = platform::SplitLines(machine.ReadFile("C:\\FDS.TXT"));
  // Without this an empty listing would pass the loop below without checking anything.
  EXPECT_FALSE(open.empty());
  // The links under /proc show resolved paths, so the log's path must be resolved the same way
  // before comparing.
  const std::string logFile = fs::weakly_canonical(machine.HostPathOf("C:\\TRACE.LOG")).string();
  for (const std::string& target : open) EXPECT_NE(target, logFile);
}

TEST(Sessions, ChildrenStartedOnManyThreadsSeeTheMachineWhileTheEnvironmentChanges) {
  TempMachine machine;
  // The script's exit code is that of its last command: 0 when the variable equals the argument,
  // otherwise not 0.
  machine.WriteScript("check.exe", "[ \"$VELMORAD_HOST\" = \"$1\" ]\n");
  const std::string expected = machine.DescriptionFile().string();
  // Four threads make five runs each, and every run has its own slot: thread 2, run 3 writes slot
  // 13. The vector is sized beforehand and does not grow, so the threads need no lock.
  std::vector<int> codes(4 * 5, -1);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < 4; ++t) {
    // t is copied because the loop goes on changing it; the rest is captured by reference and
    // outlives the threads, which are joined below.
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < 5; ++i) codes[t * 5 + i] = platform::ExecuteOnHost("check.exe", {expected});
    });
  }
  // Runs while the threads start children. The 50 names are each set 40 times, so variables are
  // both added and overwritten during the starts.
  for (int i = 0; i < 2000; ++i) platform::SetEnvironment("VELMORAD_TEST_NOISE_" + std::to_string(i % 50), "x");
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < 50; ++i) platform::UnsetEnvironment("VELMORAD_TEST_NOISE_" + std::to_string(i));
  EXPECT_EQ(codes, std::vector<int>(codes.size(), 0));
}

TEST(Sessions, AChildStartsInTheCurrentDirectoryOfTheCurrentDrive) {
  TempMachine machine;
  machine.AddDrive('D');
  machine.MakeDirectory("D:\\WORK");
  // The relative file name makes the output land wherever the child was started.
  machine.WriteScript("here.exe", "echo here > HERE.TXT\n");
  ASSERT_EQ(platform::SetCurrentDrive('D'), kNoError);
  ASSERT_EQ(platform::SetCurrentDirectory("D:\\work"), kNoError);
  EXPECT_EQ(platform::ExecuteOnHost("here.exe", {}), 0);
  EXPECT_EQ(machine.ReadFile("D:\\WORK\\HERE.TXT"), "here\n");
}

struct CommandCase {
  std::vector<std::string> words;  // after "/C"
  int code;
  // A null path means the case checks only the code; content is then null too.
  const char* drivePath;            // the file the command leaves
  const char* content;
};

TEST(CommandProcessor, RunsProgramsAndItsOwnCommands) {
  TempMachine machine;
  machine.AddDrive('D', "FAT");
  machine.WriteScript("C:\\ZOVINST\\TORKSCAN.EXE", "echo \"found $1\"\nexit 5\n");
  machine.WriteScript("D:\\GIRNDEL.CMD", "echo \"drive $1\"\nexit 0\n");
  machine.WriteFile("C:\\NIFS\\A.NIF", "a\n");
  machine.WriteFile("C:\\NIFS\\b.nif", "b\n");
  machine.WriteFile("C:\\NIFS\\C.TXT", "c\n");
  machine.WriteFile("C:\\README", "line one\r\nline two");
  machine.MakeDirectory("D:\\TARGET");
  // The order matters, since cases share files: the first writes SNIFFER.OUT, the second appends
  // to it and the third replaces it. The redirection sign may stand alone, start a word, end one
  // or sit inside it: x>>D:\SNIFF2.OUT passes x and appends to the file. A redirection without a
  // usable target gives 1, not the program's 5. Several matches cannot be copied to one file name,
  // and an empty destination means the current directory.
  const CommandCase cases[] = {
      {{"C:\\ZOVINST\\TORKSCAN.EXE", "NE2000", ">", "D:\\SNIFFER.OUT"}, 5, "D:\\SNIFFER.OUT", "found NE2000\n"},
      {{"C:\\ZOVINST\\TORKSCAN.EXE", "again", ">>", "D:\\SNIFFER.OUT"}, 5, "D:\\SNIFFER.OUT",
       "found NE2000\nfound again\n"},
      {{"C:\\ZOVINST\\TORKSCAN.EXE", "new", ">d:\\sniffer.out"}, 5, "D:\\SNIFFER.OUT", "found new\n"},
      {{"C:\\ZOVINST\\TORKSCAN.EXE>", "D:\\SNIFF2.OUT"}, 5, "D:\\SNIFF2.OUT", "found \n"},
      {{"C:\\ZOVINST\\TORKSCAN.EXE", "x>>D:\\SNIFF2.OUT"}, 5, "D:\\SNIFF2.OUT", "found \nfound x\n"},
      {{"D:\\GIRNDEL.CMD", "D", ">>D:\\LOG.TXT"}, 0, "D:\\LOG.TXT", "drive D\n"},
      {{"type", "C:\\README", ">", "D:\\TYPED.TXT"}, 0, "D:\\TYPED.TXT", "line one\r\nline two"},
      {{"copy", "C:\\NIFS\\*.NIF", "D:\\TARGET"}, 0, "D:\\TARGET\\b.nif", "b\n"},
      {{"COPY", "C:\\NIFS\\C.TXT", "D:\\TARGET\\RENAMED.TXT"}, 0, "D:\\TARGET\\RENAMED.TXT", "c\n"},
      {{"copy", "C:\\NIFS\\?.TXT", "D:\\TARGET\\"}, 0, "D:\\TARGET\\C.TXT", "c\n"},
      {{"copy", "C:\\NIFS\\*.XYZ", "D:\\TARGET"}, 1, nullptr, nullptr},
      {{"copy", "C:\\NIFS\\*.NIF", "D:\\TARGET\\ONE.NIF"}, 1, nullptr, nullptr},
      {{"copy", "C:\\NIFS\\C.TXT", "D:\\NOFOLDER\\"}, 1, nullptr, nullptr},
      {{"copy", "C:\\NIFS\\C.TXT", "D:/NOFOLDER/"}, 1, nullptr, nullptr},
      {{"copy", "C:\\NIFS\\C.TXT", ""}, 0, "C:\\C.TXT", "c\n"},
      {{"type", "C:\\MISSING.TXT", ">", "D:\\EMPTY.TXT"}, 1, "D:\\EMPTY.TXT", ""},
      {{"C:\\NOWHERE.EXE"}, platform::kFileNotFound, nullptr, nullptr},
      {{"C:\\ZOVINST\\TORKSCAN.EXE", ">", "Q:\\OUT.TXT"}, 1, nullptr, nullptr},
      {{"C:\\ZOVINST\\TORKSCAN.EXE", ">", "D:\\NO\\SUCH\\OUT.TXT"}, 1, nullptr, nullptr},
      {{"C:\\ZOVINST\\TORKSCAN.EXE", ">"}, 1, nullptr, nullptr},
  };
  for (const CommandCase& c : cases) {
    std::vector<std::string> arguments{"/C"};
    arguments.insert(arguments.end(), c.words.begin(), c.words.end());
    std::string shown = c.words.empty() ? "" : c.words[0];
    int start = -1;
    EXPECT_EQ(RunAndWaitForCode("cmd.exe", arguments, start), c.code) << shown;
    // The command processor itself starts in every case, so a failure inside it shows only in the
    // code: C:\NOWHERE.EXE gives a good start and kFileNotFound as the result.
    EXPECT_EQ(start, kNoError);
    if (c.drivePath != nullptr) {
      EXPECT_TRUE(machine.Exists(c.drivePath)) << shown;
      EXPECT_EQ(machine.ReadFile(c.drivePath), c.content) << shown;
    }
  }
  // The wildcard copy matched two files, but its case could name only b.nif, so the other is
  // checked here.
  EXPECT_EQ(machine.ReadFile("D:\\TARGET\\A.NIF"), "a\n");
  EXPECT_FALSE(machine.Exists("D:\\TARGET\\C.NIF"));
  EXPECT_FALSE(machine.Exists("D:\\NO"));
  EXPECT_FALSE(machine.Exists("D:\\NOFOLDER"));  // a folder that is not there is not made a file
}

TEST(CommandProcessor, WordsWithShellCharactersAreData) {
  TempMachine machine;
  machine.WriteScript("C:\\TOOLS\\RECORD.EXE", kRecorder);
  machine.WriteScript("C:\\TOOLS\\A;B&C.EXE", kRecorder);
  // These include "<input", which is passed on as a word and not taken as a redirection.
  const std::vector<std::string> data = {"a;rm -rf x", "b&&c", "d|e", "'single'", "\"double\"", "two words",
                                         "$HOME", "<input", "`id`"};
  std::vector<std::string> arguments{"/C", "C:\\TOOLS\\RECORD.EXE"};
  arguments.insert(arguments.end(), data.begin(), data.end());
  EXPECT_EQ(platform::ExecuteOnHost("cmd.exe", arguments), 0);
  EXPECT_EQ(RecordedArguments(machine), data);

  // The program name itself is data too.
  EXPECT_EQ(platform::ExecuteOnHost("cmd.exe", {"/C", "C:\\TOOLS\\A;B&C.EXE", "one"}), 0);
  // The recorder empties its file before writing, so the words of the earlier run are gone.
  EXPECT_EQ(RecordedArguments(machine), std::vector<std::string>{"one"});
  // The whole word is looked up as one program name. Splitting it at the semicolon would have run
  // RECORD.EXE and returned 0.
  EXPECT_EQ(platform::ExecuteOnHost("cmd.exe", {"/C", "C:\\TOOLS\\RECORD.EXE;touch PWNED"}),
            platform::kFileNotFound);
  EXPECT_FALSE(fs::exists(fs::current_path() / "PWNED"));
}

// Sets an environment variable for one test and puts the old value back however it ends.
class EnvironmentValue {
 public:
  // The old value is read in the initialiser list, before the body overwrites it.
  EnvironmentValue(const std::string& name, const std::string& value)
      : name_(name), saved_(platform::GetEnvironment(name)) {
    platform::SetEnvironment(name, value);
  }
  ~EnvironmentValue() {
    // No saved value means the variable was not set before, so it is removed again and not left
    // behind as an empty one.
    if (saved_) {
      platform::SetEnvironment(name_, *saved_);
    } else {
      platform::UnsetEnvironment(name_);
    }
  }

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

TEST(CommandProcessor, ARedirectionWorksWhenTheTemporaryFolderIsMissing) {
  TempMachine machine;
  machine.WriteFile("C:\\IN.TXT", "text\n");
  int code = -1;
  {
    // The folder is named but not created. The inner scope ends before the checks, so TMPDIR is
    // already restored when they run.
    EnvironmentValue missing("TMPDIR", (machine.Folder() / "missing").string());
    code = platform::ExecuteOnHost("cmd.exe", {"/C", "type", "C:\\IN.TXT", ">", "C:\\OUT.TXT"});
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(machine.ReadFile("C:\\OUT.TXT"), "text\n");
}

TEST(CommandProcessor, NeedsSlashC) {
  TempMachine machine;
  EXPECT_EQ(platform::ExecuteOnHost("cmd.exe", {}), 1);
  EXPECT_EQ(platform::ExecuteOnHost("cmd.exe", {"/K", "type", "C:\\X"}), 1);
  // The switch is accepted in either case, and with no command after it there is nothing to do,
  // which counts as success.
  EXPECT_EQ(platform::ExecuteOnHost("CMD.EXE", {"/c"}), 0);
}

// Two independent sessions, one started directly and one through the command processor,
// each held until the test writes its release file and then writing its own mark (its
// process id). The wait must outlast both, whichever ends first.
struct IndependentCase {
  const char* name;
  bool directEndsFirst;
};

// GoogleTest finds this overload by argument lookup and uses it to show the parameter by name.
void PrintTo(const IndependentCase& c, std::ostream* out) { *out << c.name; }

class IndependentSessionsTest : public ::testing::TestWithParam<IndependentCase> {
 protected:
  // The process id a session wrote as its mark, once it is there.
  static pid_t MarkOf(const TempMachine& machine, const std::string& mark) {
    // Tries for at least 60 seconds, one millisecond apart, before reporting a failure.
    for (int i = 0; i < 60000; ++i) {
      std::optional<std::string> text = platform::ReadFile("C:\\" + mark);
      // The file can be seen while still empty or half written. The line break that echo puts last
      // shows that the number is complete.
      if (text && !text->empty() && text->back() == '\n') return static_cast<pid_t>(std::stol(*text));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << mark << " never written under " << machine.Folder();
    return 0;
  }
  // Until the process has gone (ended and been waited for), or a while has passed.
  static void WaitUntilGone(pid_t pid) {
    // Signal 0 delivers nothing and only asks whether the process exists. An ended process still
    // counts until its parent has waited for it. After 5000 tries this returns without failing the
    // test.
    for (int i = 0; i < 5000 && ::kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

TEST_P(IndependentSessionsTest, TheWaitOutlastsBoth) {
  TempMachine machine;
  // The first argument names both the release file and the mark. The loop gives up after 6000
  // sleeps of 0.01 seconds, about a minute, so a failed test does not leave the script running for
  // good.
  machine.WriteScript("held.exe",
                      "n=0\nwhile [ ! -e \"$VELMORAD_DRIVE_C/$1.GO\" ] && [ $n -lt 6000 ]; do sleep 0.01; n=$((n+1)); done\n"
                      "echo $$ > \"$VELMORAD_DRIVE_C/$1.TXT\"\n");
  platform::SessionRequest direct;
  direct.program = "held.exe";
  direct.arguments = {"DIRECT"};
  direct.kind = platform::SessionKind::kForeground;
  ASSERT_EQ(platform::StartSessionOnHost(direct), kNoError);
  platform::SessionRequest viaCmd;
  viaCmd.program = "cmd.exe";
  viaCmd.arguments = {"/C", "held.exe", "VIACMD"};
  viaCmd.kind = platform::SessionKind::kBackground;
  ASSERT_EQ(platform::StartSessionOnHost(viaCmd), kNoError);

  // The wait blocks its caller, so it runs on a thread of its own while the test releases the
  // sessions one by one.
  WatchedThread waiting([] { platform::WaitForIndependentSessions(); });
  EXPECT_TRUE(waiting.SeenBlocked()) << "the wait returned while both sessions ran";
  const std::string first = GetParam().directEndsFirst ? "DIRECT" : "VIACMD";
  const std::string second = GetParam().directEndsFirst ? "VIACMD" : "DIRECT";
  machine.WriteFile("C:\\" + first + ".GO", "");
  // The mark is written just before the script ends, so seeing it is not enough. Only when the
  // process has gone does the next check show that one ended session does not release the wait.
  WaitUntilGone(MarkOf(machine, first + ".TXT"));
  EXPECT_TRUE(waiting.SeenBlocked()) << "the wait returned while " << second << " ran";
  // The second session writes its mark only when released, so a missing file confirms that it was
  // still held.
  EXPECT_FALSE(fs::exists(machine.Root('C') / (second + ".TXT")));
  machine.WriteFile("C:\\" + second + ".GO", "");
  waiting.Join();
  EXPECT_NE(MarkOf(machine, second + ".TXT"), 0);
  EXPECT_TRUE(fs::exists(machine.Root('C') / (first + ".TXT")));
  platform::WaitForIndependentSessions();  // nothing left: returns at once
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, IndependentSessionsTest,
                         ::testing::Values(IndependentCase{"DirectEndsFirst", true},
                                           IndependentCase{"ThroughTheCommandProcessorEndsFirst", false}),
                         [](const ::testing::TestParamInfo<IndependentCase>& info) { return std::string(info.param.name); });

TEST(Sessions, AHookAnswersStartsAndEveryStartIsRecorded) {
  TempMachine machine;
  std::vector<std::string> seen;
  // A returned number stands in for the program's exit code and nothing is run; no value lets the
  // start go on as usual. The hook answers cmd.exe with 9, while missing.exe passes through and
  // fails in the real lookup.
  platform::SetSessionHook([&](const platform::SessionRequest& request) -> std::optional<int> {
    seen.push_back(request.program);
    if (platform::EqualsIgnoringCase(request.program, "cmd.exe")) return 9;
    return std::nullopt;
  });
  int start = -1;
  EXPECT_EQ(RunAndWaitForCode("cmd.exe", {"/C", "anything"}, start), 9);
  EXPECT_EQ(start, kNoError);
  EXPECT_EQ(platform::ExecuteOnHost("cmd.exe", {"/C", "x"}), 9);
  EXPECT_EQ(RunAndWaitForCode("missing.exe", {"a"}, start), platform::kFileNotFound);
  // Both ways of starting pass through the hook, the queued start and the direct call.
  EXPECT_EQ(seen, (std::vector<std::string>{"cmd.exe", "cmd.exe", "missing.exe"}));

  auto records = platform::RecordedSessions();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].request.program, "cmd.exe");
  EXPECT_EQ(records[0].request.arguments, (std::vector<std::string>{"/C", "anything"}));
  EXPECT_EQ(records[0].request.queueName, "\\QUEUES\\TEST\\RUN.QUE");
  EXPECT_TRUE(records[0].request.minimised);
  EXPECT_EQ(records[0].startResult, kNoError);
  EXPECT_EQ(records[2].startResult, platform::kFileNotFound);
  platform::ClearRecordedSessions();
  EXPECT_TRUE(platform::RecordedSessions().empty());

  // The hook holds a reference to the local vector, so it must be gone before the test returns.
  // The 1 below comes from typing a missing file; the hook would have given 9.
  platform::ResetMachine();
  EXPECT_EQ(platform::ExecuteOnHost("cmd.exe", {"/C", "type", "C:\\NONE"}), 1);  // hook gone
}

TEST(Sessions, ManyChildrenAtOnce) {
  TempMachine machine;
  machine.WriteScript("code.exe", "exit \"$1\"\n");
  std::vector<platform::QueueHandle> queues(6);
  for (std::size_t i = 0; i < queues.size(); ++i) {
    ASSERT_EQ(platform::CreateQueue("\\QUEUES\\TEST\\Q" + std::to_string(i), queues[i]), kNoError);
    platform::SessionRequest request;
    request.program = "code.exe";
    // Each child gets a different code, 10 to 15, so a result delivered to the wrong queue would
    // be noticed.
    request.arguments = {std::to_string(10 + i)};
    ASSERT_EQ(platform::StartSessionOnHost(request, queues[i]), kNoError);
  }
  // Reads in reverse order of starting, so the first child's result has to stay in its queue until
  // it is read last. The index is unsigned: testing before the decrement enters the body with 5
  // down to 0 and then stops.
  for (std::size_t i = queues.size(); i-- > 0;) {
    int code = -1;
    ASSERT_EQ(platform::ReadQueue(queues[i], code), kNoError);
    EXPECT_EQ(code, static_cast<int>(10 + i));
    platform::CloseQueue(queues[i]);
  }
}

}  // namespace
