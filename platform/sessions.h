#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Sessions, termination queues and the command processor. A program name is a drive path
// ("E:\ZOVINST\TORKSCAN.EXE"), a name listed in [programs] of the machine description, or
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
// kQueueDuplicate when the name is held.
int CreateQueue(const std::string& name, QueueHandle& queue);
void CloseQueue(QueueHandle queue);
bool QueueExists(const std::string& name);

// Starts a session. A child with a queue writes its result code to the queue when it ends;
// independent sessions run on and are not tracked. kFileNotFound / kFileNotExecutable when
// the program cannot be started.
int StartSessionOnHost(const SessionRequest& request, QueueHandle queue = -1);
// Waits for the queue's element: the child's result code.
int ReadQueue(QueueHandle queue, int& resultCode);

// Runs a program synchronously in this session; the start error or the exit code.
int ExecuteOnHost(const std::string& program, const std::vector<std::string>& arguments);

// Waits for every independent session started so far (tests, and the program's exit).
void WaitForIndependentSessions();

// Tests: every start is recorded; a hook may answer a start instead of running it
// (return a result code), or let it run (nullopt).
struct SessionRecord {
  SessionRequest request;
  int startResult = 0;
};
std::vector<SessionRecord> RecordedSessions();
void ClearRecordedSessions();
using SessionHook = std::function<std::optional<int>(const SessionRequest&)>;
void SetSessionHook(SessionHook hook);

}  // namespace platform
