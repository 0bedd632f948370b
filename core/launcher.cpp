#include "core/launcher.h"

#include <vector>

#include "core/hard_errors_off.h"
#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/sessions.h"
#include "platform/text.h"

namespace {

int Low16(int code) { return code & 0xFFFF; }

bool StartIndependent(const std::string& program, const std::string& title, const std::string& arguments,
                      platform::SessionKind kind) {
  platform::SessionRequest request;
  request.program = program;
  request.title = title;
  request.arguments = platform::SplitArguments(arguments);
  request.kind = kind;
  request.minimised = false;
  return platform::StartSessionOnHost(request) == platform::kNoError;
}

}  // namespace

int RunAndWait(const std::string& program, const std::string& title, const std::string& arguments,
               const std::string& queueName) {
  platform::QueueHandle queue = -1;
  int rc = platform::CreateQueue(queueName, queue);
  if (rc != platform::kNoError) return Low16(rc);

  platform::SessionRequest request;
  request.program = program;
  request.title = title;
  request.arguments = platform::SplitArguments(arguments);
  request.queueName = queueName;
  request.kind = platform::SessionKind::kChild;
  request.minimised = true;
  rc = platform::StartSessionOnHost(request, queue);
  if (rc != platform::kNoError) {
    platform::CloseQueue(queue);
    return Low16(rc);
  }

  int resultCode = 0;
  rc = platform::ReadQueue(queue, resultCode);
  platform::CloseQueue(queue);
  if (rc != platform::kNoError) return Low16(rc);
  return Low16(resultCode);
}

bool StartSession(const std::string& program, const std::string& title, const std::string& arguments) {
  return StartIndependent(program, title, arguments, platform::SessionKind::kForeground);
}

bool StartBackgroundSession(const std::string& program, const std::string& title, const std::string& arguments) {
  return StartIndependent(program, title, arguments, platform::SessionKind::kBackground);
}

int ExecuteProgram(const std::string& program, const std::string& argumentBlock) {
  // The block may come without its closing zero bytes; what stands after the last one
  // still counts as an argument text, and nothing is read past the end.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < argumentBlock.size()) {
    std::size_t end = argumentBlock.find('\0', start);
    if (end == std::string::npos) end = argumentBlock.size();
    if (end == start) break;  // the second zero byte ends the block
    parts.push_back(argumentBlock.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string> arguments;
  // The first part is the program name as the child sees it.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    for (std::string& word : platform::SplitArguments(parts[i])) arguments.push_back(std::move(word));
  }
  return Low16(platform::ExecuteOnHost(program, arguments));
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  HardErrorsOff off;
  platform::FileInfo info;
  return platform::QueryPathInfo(path, info) == platform::kNoError;
}

std::size_t IndexOfIgnoringCase(const std::string& text, const std::string& part) {
  if (part.empty()) return 0;
  std::size_t position = platform::ToUpper(text).find(platform::ToUpper(part));
  return position == std::string::npos ? 0 : position + 1;
}

// MatchPattern ignores case itself: upper-casing both copies first was a fifth of a NIF
// catalogue's instructions, the test whether each line is a section header.
bool MatchWildcard(const std::string& text, const std::string& pattern) { return platform::MatchPattern(text, pattern); }
