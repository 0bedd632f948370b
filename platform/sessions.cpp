/*
 * Runs programs as sessions on a POSIX host and carries the result codes of children back through
 * in-process queues. A start asks the test hook first, then resolves the name to nothing, a host
 * executable or the built-in command processor, and is recorded with its start result. Host
 * programs go through posix_spawn; the command processor runs as a function, on its own thread
 * when started as a session. A waiter thread posts a child's code, and a reader blocks until it
 * comes or the queue is closed. One mutex guards the shared state and is released before a join, a
 * process wait or a hook call, since those may need it again.
 */
#include "platform/sessions.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/host_state.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

struct Queue {
  std::string name;
  std::deque<int> elements;
};

// The mutex guards the other members; posted is shared by the queues, so a woken reader has to
// look again at its own queue.
struct SessionState {
  std::mutex mutex;
  std::condition_variable posted;
  std::map<QueueHandle, Queue> queues;
  // Handles count up from 1 and are not handed out again when a queue closes, so a late result
  // cannot land in a newer queue. Negative values stay free to mean "no queue".
  QueueHandle nextQueue = 1;
  std::vector<SessionRecord> records;
  SessionHook hook;
  std::vector<std::thread> childWaiters;      // children whose end goes to a queue
  std::vector<std::thread> independentRuns;   // command processors run independently
  // Started but not waited for; WaitForIndependentSessions takes the ids out and reaps them.
  std::vector<pid_t> independentProcesses;

  ~SessionState() {
    // The program's exit: a command processor runs inside this process, so it is waited
    // for; independent host programs run on after it.
    for (std::thread& t : childWaiters) {
      if (t.joinable()) t.join();
    }
    for (std::thread& t : independentRuns) {
      if (t.joinable()) t.join();
    }
  }
};

// A function-local static is built on first use, so the state is ready even for a call made while
// other static objects are being set up.
SessionState& State() {
  static SessionState state;
  return state;
}

// The regular-file test matters because a folder usually carries the execute permission too and
// would pass access() alone.
bool IsExecutableFile(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool IsCommandProcessor(const std::string& program) { return EqualsIgnoringCase(program, "cmd.exe"); }

// How a program name is run.
struct Program {
  enum Kind { kNothing, kHostFile, kCommandProcessor } kind = kNothing;
  fs::path file;
};

// The order decides who wins: "cmd.exe" first, then the machine description, then the drive path.
// On kNoError the kind is set, and file as well for a host program.
int ResolveProgram(const std::string& name, Program& program) {
  if (IsCommandProcessor(name)) {
    program.kind = Program::kCommandProcessor;
    return kNoError;
  }
  // Only a name without drive or separators is looked up in the description; "E:\TOOLS\SCAN.EXE"
  // goes straight to HostPath.
  bool plainName = name.find(':') == std::string::npos && name.find('\\') == std::string::npos &&
                   name.find('/') == std::string::npos;
  const MachineDescription* machine = detail::MachineIfReadable();
  if (plainName && machine != nullptr) {
    if (auto value = machine->Value("programs", name)) {
      // A program listed with an empty value is known but runs nothing: it counts as started and
      // ends with code 0.
      if (value->empty()) {
        program.kind = Program::kNothing;
        return kNoError;
      }
      // The listed path is taken relative to the description's folder. If it is not executable the
      // search ends here, with no second try as a drive path.
      fs::path file = (machine->folder() / *value).lexically_normal();
      if (!IsExecutableFile(file)) return kFileNotFound;
      program.kind = Program::kHostFile;
      program.file = file;
      return kNoError;
    }
  }
  if (name.empty()) return kFileNotFound;
  auto host = HostPath(name);
  if (!host || !IsExecutableFile(*host)) return kFileNotFound;
  program.kind = Program::kHostFile;
  program.file = *host;
  return kNoError;
}

// Inherited VELMORAD_HOST and VELMORAD_DRIVE_ entries are dropped before the current ones are
// added. Otherwise a child could see two values for one name, or a drive that the present
// description no longer has.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  for (std::string& entry : detail::EnvironmentEntries()) {
    if (entry.rfind("VELMORAD_HOST=", 0) == 0 || entry.rfind("VELMORAD_DRIVE_", 0) == 0) continue;
    env.push_back(std::move(entry));
  }
  if (const MachineDescription* machine = detail::MachineIfReadable()) {
    env.push_back("VELMORAD_HOST=" + machine->file().string());
    for (const auto& [letter, drive] : machine->drives()) {
      env.push_back(std::string("VELMORAD_DRIVE_") + letter + "=" + drive.root.string());
    }
  }
  return env;
}

// The pointers borrow the strings' storage, so texts must outlive the result and stay unchanged
// meanwhile. The closing null is the end mark that posix_spawn expects of both argv and the
// environment.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts a host program with an argument vector; its standard output goes to `outputFd`
// when that is not negative.
int Spawn(const fs::path& file, const std::vector<std::string>& arguments, int outputFd, pid_t& pid) {
  // By convention the first argument is the program itself; the caller's words follow it.
  std::vector<std::string> argv{file.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env = ChildEnvironment();
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envPointers = Pointers(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order they are added: the output has to be duplicated onto descriptor
  // 1 before the action below closes everything from 3 upwards, outputFd included.
  if (outputFd >= 0) posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  // The child gets standard input, output and error only: not the trace log, nor a file
  // that another thread is writing at the moment.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // A child starts in the current directory of the current drive, as on the host.
  std::string current = std::string(1, CurrentDrive()) + ":" + CurrentDirectory(CurrentDrive());
  std::optional<fs::path> folder = HostPath(current);
  std::error_code ec;
  // When the drive folder has no host folder behind it, the action is left out and the child
  // inherits this process's own directory.
  if (folder && fs::is_directory(*folder, ec)) posix_spawn_file_actions_addchdir_np(&actions, folder->c_str());
  // posix_spawn returns the error number itself and does not report through errno.
  int rc = ::posix_spawn(&pid, file.c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc == 0) return kNoError;
  return rc == ENOENT ? kFileNotFound : kFileNotExecutable;
}

// Turns a wait status into one code: the exit code, or 128 plus the signal number, so a child
// ended by signal 9 gives 137. 255 stands for a wait that failed. A wait interrupted by a signal
// is simply repeated.
int WaitForProcess(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 255;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 255;
}

// A message the host refuses to take is lost: there is nowhere else to say it.
void WriteOut(int fd, const std::string& text) { detail::WriteAll(fd, text); }

// A TMPDIR that names no folder must not stop a command: the host's own folder serves then.
fs::path TemporaryFolder() {
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : folder;
}

// A temporary host file that takes a program's output before it goes to its drive path.
struct Capture {
  std::string path;
  int fd = -1;
  Capture() { fd = detail::CreateUniqueFile(TemporaryFolder(), "velmorad-out-", path); }
  ~Capture() {
    if (fd >= 0) ::close(fd);
    if (!path.empty()) ::unlink(path.c_str());
  }
  // Writing leaves the file offset at the end, also when a child wrote through its duplicate,
  // because duplicated descriptors share one offset. Hence the rewind before reading.
  std::string Content() const {
    std::string content;
    if (fd < 0) return content;
    ::lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) content.append(buffer, static_cast<std::size_t>(n));
    return content;
  }
};

// Declared ahead because the two call each other: RunToEnd may meet "cmd.exe", and the command
// processor runs its command through RunToEnd.
int RunCommandProcessor(const std::vector<std::string>& arguments, int outputFd);

// Runs a program to its end: the start error, or kNoError and its exit code.
int RunToEnd(const std::string& name, const std::vector<std::string>& arguments, int outputFd, int& exitCode) {
  Program program;
  int rc = ResolveProgram(name, program);
  if (rc != kNoError) return rc;
  switch (program.kind) {
    case Program::kNothing:
      exitCode = 0;
      return kNoError;
    case Program::kCommandProcessor:
      exitCode = RunCommandProcessor(arguments, outputFd);
      return kNoError;
    case Program::kHostFile: {
      pid_t pid = 0;
      rc = Spawn(program.file, arguments, outputFd, pid);
      if (rc != kNoError) return rc;
      exitCode = WaitForProcess(pid);
      return kNoError;
    }
  }
  return kFileNotFound;
}

// The command processor's own "copy SRC DST": SRC may hold wildcards in its last name;
// DST is a folder or a file.
int BuiltinCopy(const std::vector<std::string>& words, std::string& output, std::string& errors) {
  // The command word itself is counted, so three words are "copy", the source and the target.
  if (words.size() != 3) {
    errors += "The syntax of the command is incorrect.\n";
    return 1;
  }
  std::string source = FullDrivePath(words[1]);
  std::string target = FullDrivePath(words[2]);
  if (source.empty() || target.empty()) {
    errors += "The system cannot find the drive specified.\n";
    return 1;
  }
  // FindFiles yields bare names, so the folder part is kept with its separator to rebuild each
  // source path: "E:\IN\*.TXT" gives "E:\IN\".
  std::size_t cut = source.rfind('\\');
  std::string sourceFolder = source.substr(0, cut + 1);
  std::vector<FoundEntry> found;
  int rc = FindFiles(source, FindFilter::kFiles, found);
  if (rc != kNoError) {
    errors += "The system cannot find the file specified.\n";
    output += "        0 file(s) copied.\n";
    return 1;
  }
  // A target written with a separator at its end names a folder, also one that is missing.
  FileInfo info;
  const char last = words[2].empty() ? '\0' : words[2].back();
  bool targetIsFolder = last == '\\' || last == '/' || (QueryPathInfo(target, info) == kNoError && info.isDirectory);
  // Refused before the first copy; otherwise each file would replace the one before it.
  if (!targetIsFolder && found.size() > 1) {
    errors += "Several files cannot be copied to one file.\n";
    output += "        0 file(s) copied.\n";
    return 1;
  }
  std::size_t copied = 0;
  int result = 0;
  for (const FoundEntry& entry : found) {
    std::string to = target;
    if (targetIsFolder) to = (target.back() == '\\' ? target : target + "\\") + entry.name;
    // A failed file does not stop the others. With three found and one failing, the output counts
    // 2 copied and the result is 1.
    if (CopyFile(sourceFolder + entry.name, to) == kNoError) {
      ++copied;
    } else {
      errors += "Cannot copy " + sourceFolder + entry.name + ".\n";
      result = 1;
    }
  }
  output += "        " + std::to_string(copied) + " file(s) copied.\n";
  return result;
}

// Like BuiltinCopy, it fills output and errors instead of writing them, so that the caller can
// redirect the output and still send the errors to standard error.
int BuiltinType(const std::vector<std::string>& words, std::string& output, std::string& errors) {
  if (words.size() != 2) {
    errors += "The syntax of the command is incorrect.\n";
    return 1;
  }
  auto content = ReadFile(words[1]);
  if (!content) {
    errors += "The system cannot find the file specified.\n";
    return 1;
  }
  output += *content;
  return 0;
}

// "cmd.exe /C program arguments [> file | >> file]": the words are data, nothing is handed to
// a shell; a ">" or ">>" in a word, as in "TOOL.EXE> OUT", redirects the output to a drive path.
int RunCommandProcessor(const std::vector<std::string>& arguments, int outputFd) {
  int errorFd = STDERR_FILENO;
  // A negative descriptor means no choice by the caller; only output follows outputFd, while
  // messages go to standard error in any case.
  if (outputFd < 0) outputFd = STDOUT_FILENO;
  if (arguments.empty() || !EqualsIgnoringCase(arguments[0], "/C")) {
    WriteOut(errorFd, "cmd.exe: only \"/C\" and a command are understood.\n");
    return 1;
  }
  std::vector<std::string> words;
  std::optional<std::string> redirect;
  bool append = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    std::size_t at = word.find('>');
    if (at == std::string::npos) {
      words.push_back(word);
      continue;
    }
    // "TOOL.EXE> OUT" arrives as two words: the ">" is at position 8, "TOOL.EXE" becomes the
    // command word, and as nothing follows the ">", the next word "OUT" is taken as the file.
    if (at > 0) words.push_back(word.substr(0, at));
    // compare stops at the end of the word, so a single ">" in last place is not mistaken for
    // ">>".
    append = word.compare(at, 2, ">>") == 0;
    std::string file = word.substr(at + (append ? 2 : 1));
    if (file.empty()) {
      if (i + 1 >= arguments.size()) {
        WriteOut(errorFd, "The syntax of the command is incorrect.\n");
        return 1;
      }
      file = arguments[++i];
    }
    // With several redirections the last one wins, both its file and its append mode.
    redirect = file;
  }
  // With no command left nothing runs, and a redirection standing alone does not create its file.
  if (words.empty()) return 0;
  // Checked before the command runs, so that a program does not do its work only to have its
  // output turned away afterwards.
  if (redirect) {
    auto host = HostPath(*redirect);
    std::error_code ec;
    if (!host || !fs::is_directory(host->parent_path(), ec) || fs::is_directory(*host, ec)) {
      WriteOut(errorFd, "The system cannot find the path specified.\n");
      return 1;
    }
  }
  Capture capture;
  if (redirect && capture.fd < 0) {
    WriteOut(errorFd, "cmd.exe: no room for the output.\n");
    return 1;
  }
  // Redirected output is collected in the temporary file and reaches its drive path only after the
  // command has ended. So "type A > A" reads A before replacing it.
  int target = redirect ? capture.fd : outputFd;
  int result = 0;
  if (EqualsIgnoringCase(words[0], "copy") || EqualsIgnoringCase(words[0], "type")) {
    std::string output, errors;
    result = EqualsIgnoringCase(words[0], "copy") ? BuiltinCopy(words, output, errors)
                                                  : BuiltinType(words, output, errors);
    WriteOut(target, output);
    WriteOut(errorFd, errors);
  } else {
    std::vector<std::string> programArguments(words.begin() + 1, words.end());
    int rc = RunToEnd(words[0], programArguments, target, result);
    if (rc != kNoError) {
      WriteOut(errorFd, "cmd.exe: \"" + words[0] + "\" cannot be started.\n");
      // A command that could not start gives its start error as the result.
      result = rc;
    }
  }
  if (redirect) {
    std::string content = capture.Content();
    int rc = append ? AppendFile(*redirect, content) : WriteFile(*redirect, content);
    if (rc != kNoError) {
      WriteOut(errorFd, "cmd.exe: the output cannot be written to " + *redirect + ".\n");
      // A failing code of the command itself is kept; the write failure shows in the result only
      // when the command had succeeded.
      if (result == 0) result = 1;
    }
  }
  return result;
}

// Called from waiter threads as well as from Start. It wakes every waiter because readers of
// different queues share the condition, and waking just one might pick a reader of another queue.
void Post(QueueHandle queue, int code) {
  SessionState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  auto it = state.queues.find(queue);
  if (it == state.queues.end()) return;  // closed meanwhile: the result has no reader
  it->second.elements.push_back(code);
  state.posted.notify_all();
}

void Record(const SessionRequest& request, int startResult) {
  SessionState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.records.push_back(SessionRecord{request, startResult});
}

// The hook is copied under the lock and called after its release, so it may itself use the session
// functions, which take the same non-recursive mutex. No value means the start goes ahead for
// real.
std::optional<int> AskHook(const SessionRequest& request) {
  SessionHook hook;
  {
    SessionState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    hook = state.hook;
  }
  if (!hook) return std::nullopt;
  return hook(request);
}

bool QueueOpen(QueueHandle queue) {
  SessionState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.queues.count(queue) != 0;
}

// A closed queue is reported before the hook is asked, and the hook is asked before the program is
// resolved, so a hooked program need not exist on the host.
int Start(const SessionRequest& request, QueueHandle queue) {
  // The queue counts only for a child. A child without one is kept with the independent sessions,
  // so WaitForIndependentSessions waits for it too.
  bool toQueue = request.kind == SessionKind::kChild && queue >= 0;
  if (toQueue && !QueueOpen(queue)) return kQueueNotFound;
  if (auto answer = AskHook(request)) {
    if (toQueue) Post(queue, *answer);
    return kNoError;
  }
  Program program;
  int rc = ResolveProgram(request.program, program);
  if (rc != kNoError) return rc;
  SessionState& state = State();
  switch (program.kind) {
    case Program::kNothing:
      if (toQueue) Post(queue, 0);
      return kNoError;
    case Program::kCommandProcessor: {
      std::vector<std::string> arguments = request.arguments;
      std::lock_guard<std::mutex> lock(state.mutex);
      if (toQueue) {
        // The thread gets its own copy of the arguments, as the request may be gone before it
        // runs. If it finishes at once, its Post waits until the lock held here is released.
        state.childWaiters.emplace_back([arguments, queue] { Post(queue, RunCommandProcessor(arguments, -1)); });
      } else {
        state.independentRuns.emplace_back([arguments] { RunCommandProcessor(arguments, -1); });
      }
      return kNoError;
    }
    case Program::kHostFile: {
      pid_t pid = 0;
      rc = Spawn(program.file, request.arguments, -1, pid);
      if (rc != kNoError) return rc;
      std::lock_guard<std::mutex> lock(state.mutex);
      if (toQueue) {
        state.childWaiters.emplace_back([pid, queue] { Post(queue, WaitForProcess(pid)); });
      } else {
        state.independentProcesses.push_back(pid);
      }
      return kNoError;
    }
  }
  return kFileNotFound;
}

// Empties a list of the shared state in one locked swap. The caller can then join or wait without
// the lock, which the threads need for posting, and no entry is handled by two callers.
template <typename T>
std::vector<T> TakeAll(std::vector<T>& items) {
  SessionState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  std::vector<T> taken;
  taken.swap(items);
  return taken;
}

void JoinAll(std::vector<std::thread>& threads) {
  // Threads may start further sessions while being joined: take them in rounds.
  while (true) {
    std::vector<std::thread> round = TakeAll(threads);
    if (round.empty()) return;
    for (std::thread& t : round) {
      if (t.joinable()) t.join();
    }
  }
}

// Independent sessions are finished first; then the queues go, which releases blocked readers, and
// the waiter threads are joined. The records and the hook are cleared last, once those threads can
// no longer use them. A child still running holds the reset up until it ends.
void ResetSessionState() {
  WaitForIndependentSessions();
  SessionState& state = State();
  {
    // Children still running post to closed queues, which drops their results.
    std::lock_guard<std::mutex> lock(state.mutex);
    state.queues.clear();
    state.posted.notify_all();
  }
  JoinAll(state.childWaiters);
  std::lock_guard<std::mutex> lock(state.mutex);
  state.records.clear();
  state.hook = nullptr;
}

// The variable exists only for its initializer, which registers the reset while the program's
// static objects are set up.
[[maybe_unused]] const bool kResetRegistered =
    detail::RegisterReset(detail::ResetScope::kEverything, ResetSessionState);

}  // namespace

// A quote switches grouping on or off without ending the word: a"b c"d gives the single word ab
// cd. A quote left open reaches to the end of the text.
std::vector<std::string> SplitArguments(const std::string& argumentText) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (char c : argumentText) {
    if (c == '"') {
      // Marks a word as begun even with nothing in it, so that "" yields an empty argument instead
      // of vanishing.
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

int CreateQueue(const std::string& name, QueueHandle& queue) {
  // The prefix is 8 characters long, so a name needs at least one more after it.
  if (name.size() <= 8 || !EqualsIgnoringCase(name.substr(0, 8), "\\QUEUES\\")) return kQueueNameInvalid;
  SessionState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  for (const auto& [handle, existing] : state.queues) {
    if (EqualsIgnoringCase(existing.name, name)) return kQueueDuplicate;
  }
  queue = state.nextQueue++;
  state.queues[queue] = Queue{name, {}};
  return kNoError;
}

// Unread results go with the queue. Readers are woken so that they find it missing and return
// instead of waiting on.
void CloseQueue(QueueHandle queue) {
  SessionState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.queues.erase(queue);
  state.posted.notify_all();
}

bool QueueExists(const std::string& name) {
  SessionState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  for (const auto& [handle, existing] : state.queues) {
    if (EqualsIgnoringCase(existing.name, name)) return true;
  }
  return false;
}

// Failed starts and those answered by the hook are recorded as well. The record is added after the
// start, so a quick child may have posted its result before it appears.
int StartSessionOnHost(const SessionRequest& request, QueueHandle queue) {
  int rc = Start(request, queue);
  Record(request, rc);
  return rc;
}

// Results come out in the order they were posted, one for each call, and the wait has no time
// limit.
int ReadQueue(QueueHandle queue, int& resultCode) {
  SessionState& state = State();
  std::unique_lock<std::mutex> lock(state.mutex);
  while (true) {
    // Looked up afresh after each wake-up: the queue may have been closed during the wait, which
    // would leave an older iterator dangling.
    auto it = state.queues.find(queue);
    if (it == state.queues.end()) return kInvalidHandle;
    if (!it->second.elements.empty()) {
      resultCode = it->second.elements.front();
      it->second.elements.pop_front();
      return kNoError;
    }
    state.posted.wait(lock);
  }
}

// Blocks until the program ends and uses no queue; the record is made only then, with the start
// result and not the exit code.
int ExecuteOnHost(const std::string& program, const std::vector<std::string>& arguments) {
  SessionRequest request;
  request.program = program;
  request.arguments = arguments;
  request.kind = SessionKind::kChild;
  std::optional<int> answer = AskHook(request);
  if (answer) {
    Record(request, kNoError);
    return *answer;
  }
  int exitCode = 0;
  int rc = RunToEnd(program, arguments, -1, exitCode);
  Record(request, rc);
  return rc != kNoError ? rc : exitCode;
}

// Goes on in rounds until both lists are found empty, because a session may be added while earlier
// ones are being waited for. Exit codes are discarded.
void WaitForIndependentSessions() {
  SessionState& state = State();
  while (true) {
    std::vector<pid_t> processes = TakeAll(state.independentProcesses);
    std::vector<std::thread> runs = TakeAll(state.independentRuns);
    if (processes.empty() && runs.empty()) return;
    for (pid_t pid : processes) WaitForProcess(pid);
    for (std::thread& t : runs) {
      if (t.joinable()) t.join();
    }
  }
}

// Returns a copy made under the lock, so later starts do not change what the caller holds.
std::vector<SessionRecord> RecordedSessions() {
  SessionState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.records;
}

void ClearRecordedSessions() {
  SessionState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.records.clear();
}

// Applies to starts that ask after this point; one already under way keeps the copy it took. An
// empty hook lets starts run for real again.
void SetSessionHook(SessionHook hook) {
  SessionState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.hook = std::move(hook);
}

}  // namespace platform
