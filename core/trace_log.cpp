/*
 * Keeps one lazily built log object in a slot with its own mutex, while a second mutex inside the
 * object guards its file. The slot's lock covers only building and dropping the object, so a
 * reference from traceLog() must not be used after ResetTraceLog().
 */
#include "core/trace_log.h"

#include <memory>

namespace {
std::unique_ptr<TraceLog>& TraceLogSlot() {
  static std::unique_ptr<TraceLog> log;
  return log;
}
std::mutex& TraceLogSlotMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

int TraceLog::Open() {
  std::lock_guard<std::mutex> lock(mutex_);
  file_.Close();
  return file_.Open("\\dump.out", false);
}

void TraceLog::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  file_.Close();
}

bool TraceLog::IsOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return file_.IsOpen();
}

void TraceLog::WriteLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Asks the file directly: IsOpen() would lock the mutex this thread already holds.
  if (!file_.IsOpen()) return;
  file_.Write(line + "\n");
  file_.Flush();
}

TraceLog& traceLog() {
  std::lock_guard<std::mutex> lock(TraceLogSlotMutex());
  auto& log = TraceLogSlot();
  if (!log) log = std::make_unique<TraceLog>();
  return *log;
}

void ResetTraceLog() {
  std::lock_guard<std::mutex> lock(TraceLogSlotMutex());
  TraceLogSlot().reset();
}
