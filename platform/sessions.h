#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Sessions, termination queues and the command processor. A program name is a drive path
// ("E:\TOOLS\SCAN.EXE"), a name listed in [programs] of the machine description, or
// "cmd.exe", the stand-in command processor. Programs start with an argument vector, never
// through a shell; a child gets VELMORAD_HOST and VELMORAD_DRIVE_X for each drive.
namespace platform {

enum class SessionKind { kChild, kForeground, kBackground };

struct SessionRequest {
  std::string program;
  std::string title;
  std::vector<std::string> arguments;  // already split into words
  std::string queueName;               // kChild only
  SessionKind kind = SessionKind::kChild;
  bool minimised = false;
};

// Splits an argument text into words as the host command line does (blanks separate,
// double quotes group; the quotes are removed).
std::vector<std::string> SplitArguments(const std::string& argumentText);

using QueueHandle = int;
// Names begin with "\QUEUES\" (else kQueueNameInvalid) and are compared ignoring case;
// kQueueDuplicate when the name is held.
int CreateQueue(const std::string& name, QueueHandle& queue);
void CloseQueue(QueueHandle queue);
bool QueueExists(const std::string& name);

// Starts a session. A child with a queue writes its result code to the queue when it ends;
// independent sessions run on (WaitForIndependentSessions reaps them). kFileNotFound when
// the program is not an existing executable file (kFileNotExecutable when the host refuses
// to run it), kQueueNotFound for a closed queue. A child starts in the current directory of
// the current drive. "cmd.exe" takes "/C", then a program or its own "copy SRC DST" (SRC may
// hold "*" and "?"; DST a folder or a file) or "type FILE"; a ">" or ">>" in a word redirects
// the output to a drive path; its result is the program's code (the start error when the
// program cannot be started, 1 when its own command or a redirection fails). The command
// processor runs inside this process: the program's exit waits for one still running,
// while independent host programs run on after it.
int StartSessionOnHost(const SessionRequest& request, QueueHandle queue = -1);
// Waits for the queue's element: the child's result code.
int ReadQueue(QueueHandle queue, int& resultCode);

// Runs a program synchronously in this session; the start error or the exit code.
int ExecuteOnHost(const std::string& program, const std::vector<std::string>& arguments);

// Waits for every independent session started so far (tests, and the program's exit).
void WaitForIndependentSessions();

// Tests: every start is recorded (StartSessionOnHost and ExecuteOnHost; not the programs
// that "cmd.exe" runs); a hook may answer a start instead of running it, or let it run
// (nullopt). Its answer is the result code of a session that started: it goes to the
// queue, or is what ExecuteOnHost returns.
struct SessionRecord {
  SessionRequest request;
  int startResult = 0;
};
std::vector<SessionRecord> RecordedSessions();
void ClearRecordedSessions();
using SessionHook = std::function<std::optional<int>(const SessionRequest&)>;
void SetSessionHook(SessionHook hook);

}  // namespace platform
