#include "platform/death_signals.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <iterator>
#include <mutex>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT, SIGBUS};
constexpr std::size_t kSignalCount = std::size(kSignals);

// The held files. The handler reads a path only once it has taken its place from kHeld to
// kRemoving, and a holder writes a path only into a place it took from kFree, so neither
// ever sees half a path of the other.
enum PlaceState : int { kFree, kFilling, kHeld, kRemoving };
constexpr std::size_t kPlaces = 32;
constexpr std::size_t kPathRoom = 4096;  // the longest path the host opens, its end included

struct Place {
  std::atomic<int> state{kFree};
  char path[kPathRoom];
};
static_assert(std::atomic<int>::is_always_lock_free);

Place places[kPlaces];

// What only the handler and the signal-safe calls below touch.
std::atomic<void (*)()> terminalRestore{nullptr};
std::atomic<bool> interruptChained{false};
struct sigaction interruptChain;  // written once, before interruptChained
std::atomic<bool> dying{false};
std::atomic<bool> doneBeforeDeath{false};

// What the constructors and destructors share; never touched by the handler.
struct Catching {
  std::mutex mutex;
  int holders = 0;
  bool installed[kSignalCount] = {};
  struct sigaction previous[kSignalCount] = {};
};

Catching& Caught() {
  static Catching& caught = *new Catching;
  return caught;
}

void RemoveHeldFiles() {
  for (Place& place : places) {
    int expected = kHeld;
    if (place.state.compare_exchange_strong(expected, kRemoving, std::memory_order_acquire)) ::unlink(place.path);
  }
}

[[noreturn]] void DieBy(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  sigset_t just;
  sigemptyset(&just);
  sigaddset(&just, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &just, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

void OnDeath(int signal, siginfo_t* info, void* context) {
  if (!dying.exchange(true)) {
    RemoveHeldFiles();
    if (signal == SIGINT && interruptChained.load(std::memory_order_acquire)) {
      // The library ends the program its own way.
      if (interruptChain.sa_flags & SA_SIGINFO) {
        interruptChain.sa_sigaction(signal, info, context);
      } else {
        interruptChain.sa_handler(signal);
      }
    } else if (void (*restore)() = terminalRestore.load(std::memory_order_acquire)) {
      restore();
    }
    doneBeforeDeath.store(true);
  } else {
    // Another thread is taking the files away: a second signal waits for it a little.
    // A file that another thread makes while this runs may stay behind.
    timespec pause{0, 1000000};
    for (int i = 0; i < 1000 && !doneBeforeDeath.load(); ++i) ::nanosleep(&pause, nullptr);
  }
  DieBy(signal);
}

bool IsOurs(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == OnDeath;
}

bool IsFunction(const struct sigaction& action) {
  if (action.sa_flags & SA_SIGINFO) return action.sa_sigaction != nullptr;
  return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

void CatchOne(Catching& caught, std::size_t i) {
  const int signal = kSignals[i];
  struct sigaction current {};
  if (::sigaction(signal, nullptr, &current) != 0 || IsOurs(current)) return;
  if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) return;
  if (signal == SIGINT && IsFunction(current) && !interruptChained.load()) {
    interruptChain = current;
    interruptChained.store(true, std::memory_order_release);
  }
  struct sigaction action {};
  action.sa_sigaction = OnDeath;
  sigemptyset(&action.sa_mask);
  for (int other : kSignals) sigaddset(&action.sa_mask, other);
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  if (::sigaction(signal, &action, nullptr) != 0) return;
  if (!caught.installed[i]) caught.previous[i] = current;
  caught.installed[i] = true;
}

}  // namespace

DeathSignalsCaught::DeathSignalsCaught() {
  Catching& caught = Caught();
  std::lock_guard<std::mutex> lock(caught.mutex);
  ++caught.holders;
  for (std::size_t i = 0; i < kSignalCount; ++i) CatchOne(caught, i);
}

DeathSignalsCaught::~DeathSignalsCaught() {
  Catching& caught = Caught();
  std::lock_guard<std::mutex> lock(caught.mutex);
  if (--caught.holders != 0) return;
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if (caught.installed[i]) ::sigaction(kSignals[i], &caught.previous[i], nullptr);
    caught.installed[i] = false;
  }
}

bool RemovedOnDeath::Hold(const std::string& path) {
  Release();
  if (path.size() >= kPathRoom) return false;
  for (std::size_t i = 0; i < kPlaces; ++i) {
    int expected = kFree;
    if (!places[i].state.compare_exchange_strong(expected, kFilling, std::memory_order_acquire)) continue;
    std::memcpy(places[i].path, path.c_str(), path.size() + 1);
    places[i].state.store(kHeld, std::memory_order_release);
    place_ = static_cast<int>(i);
    return true;
  }
  return false;
}

void RemovedOnDeath::Release() {
  if (place_ < 0) return;
  // A place the handler is emptying stays its own: the program is ending.
  int expected = kHeld;
  places[place_].state.compare_exchange_strong(expected, kFree, std::memory_order_release);
  place_ = -1;
}

namespace detail {

void SetTerminalRestore(void (*restore)()) { terminalRestore.store(restore, std::memory_order_release); }

void YieldInterrupt() {
  Catching& caught = Caught();
  std::lock_guard<std::mutex> lock(caught.mutex);
  constexpr std::size_t kInterrupt = 2;
  static_assert(kSignals[kInterrupt] == SIGINT);
  if (!caught.installed[kInterrupt] || interruptChained.load()) return;
  ::sigaction(SIGINT, &caught.previous[kInterrupt], nullptr);
  caught.installed[kInterrupt] = false;
}

}  // namespace detail

}  // namespace platform
