#pragma once

#include <mutex>
#include <sstream>
#include <string>

#include "platform/files.h"

// The one diagnostic output of the run: "\dump.out" in the root of the current drive.
// Each start replaces what an earlier run left there; every entry is one line, flushed at
// once, so a run that stops half way still leaves the steps it took. Writes while the log
// is closed go nowhere. Safe to write from several threads.
class TraceLog {
 public:
  TraceLog() = default;
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  // Opens (replaces) "\dump.out" on the current drive; the host's error code.
  int Open();
  void Close();
  bool IsOpen() const;

  // One entry: the text and a newline.
  void WriteLine(const std::string& line);

  // One entry built from several pieces, as a stream would write them:
  // traceLog().Write("*** ", code, " *** Could not initialize configdata").
  template <typename... Pieces>
  void Write(const Pieces&... pieces) {
    std::ostringstream line;
    (line << ... << pieces);
    WriteLine(line.str());
  }

 private:
  mutable std::mutex mutex_;
  platform::OutputFile file_;
};

// The program's trace log, built on first use.
TraceLog& traceLog();
// Tests: close and forget the trace log of an earlier run.
void ResetTraceLog();
