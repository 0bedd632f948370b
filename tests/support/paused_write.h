#pragma once

#include <chrono>
#include <filesystem>

// A write whole in a child process that stops once its temporary file holds the whole
// content and is closed, so a test knows that a write is under way when it ends the child.
class PausedWrite {
 public:
  PausedWrite();
  ~PausedWrite();
  PausedWrite(const PausedWrite&) = delete;
  PausedWrite& operator=(const PausedWrite&) = delete;

  // In the child: every write whole, once there, tells the parent and then waits for
  // ever, or dies by `raised` where that is not 0, as a crash of the writer would.
  void PauseInChild(int raised = 0);
  // In the parent: true once the child's write has stopped there; false when the child
  // ended or `patience` passed first. What the child writes to `drained` (a terminal's
  // other end, not blocking) is read away meanwhile, so that it never waits on a full terminal.
  bool Paused(std::chrono::seconds patience = std::chrono::seconds(20), int drained = -1);

 private:
  int read_ = -1;
  int write_ = -1;
};

// Whether `folder` holds the temporary file of a write under way.
bool HoldsTemporaryFile(const std::filesystem::path& folder);
