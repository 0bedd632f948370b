/*
 * Stops a child process in the middle of a whole write and tells the parent through a pipe. The
 * object must exist before the fork, so that both processes hold the pipe's ends. The child then
 * installs the hook, and the parent waits for one byte: the byte means the write has stopped, end
 * of file that the child ended first.
 */
#include "support/paused_write.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host_state.h"

namespace {

int tellFd = -1;
int raisedSignal = 0;

void StopTheWrite() {
  char stopped = 'w';
  ssize_t written = ::write(tellFd, &stopped, 1);
  (void)written;
  if (raisedSignal == SIGABRT) std::abort();
  if (raisedSignal != 0) ::raise(raisedSignal);
  // A handled signal makes pause return, so the loop keeps the write from going on.
  for (;;) ::pause();
}

}  // namespace

PausedWrite::PausedWrite() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) == 0) {
    read_ = ends[0];
    write_ = ends[1];
  }
}

PausedWrite::~PausedWrite() {
  if (read_ >= 0) ::close(read_);
  if (write_ >= 0) ::close(write_);
}

void PausedWrite::PauseInChild(int raised) {
  tellFd = write_;
  raisedSignal = raised;
  platform::detail::SetWholeWriteHook(StopTheWrite);
}

bool PausedWrite::Paused(std::chrono::seconds patience, int drained) {
  // The parent's end for writing goes, so that a child that ends unpaused ends the read.
  if (write_ >= 0) ::close(write_);
  write_ = -1;
  if (read_ < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd waits[2] = {{read_, POLLIN, 0}, {drained, POLLIN, 0}};
    if (::poll(waits, drained >= 0 ? 2 : 1, 100) < 0) continue;
    if (drained >= 0 && (waits[1].revents & POLLIN)) {
      char buffer[4096];
      while (::read(drained, buffer, sizeof buffer) > 0) {
      }
    }
    // A hang-up alone ends the wait too: the read then gives 0, not 1, and the answer is false.
    if (waits[0].revents & (POLLIN | POLLHUP)) {
      char stopped = 0;
      return ::read(read_, &stopped, 1) == 1;
    }
  }
  return false;
}

bool HoldsTemporaryFile(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().filename().string().rfind(".~vqtmp-", 0) == 0) return true;
  }
  return false;
}
