#include "core/drive_observer.h"

namespace {

struct ObserverState {
  DriveObserver* first = nullptr;
  DriveObserver* last = nullptr;
  int deferCount = 0;
  bool pending = false;
};

ObserverState& State() {
  static ObserverState state;
  return state;
}

// A walk over the observers in progress. The walk goes on from the observer being told to
// its successor as linked after the call, so one that goes away while it is told (or whose
// successor does) leaves the walk on the right observer; walks nest when an observer
// changes a reservation while it is told.
struct Walk {
  DriveObserver* current = nullptr;
  bool currentGone = false;
  DriveObserver* afterCurrent = nullptr;  // the successor of a current observer that went away
  Walk* outer = nullptr;
};

Walk*& InnermostWalk() {
  static Walk* innermost = nullptr;
  return innermost;
}

}  // namespace

DriveObserver::DriveObserver() {
  ObserverState& state = State();
  previous = state.last;
  if (state.last != nullptr) {
    state.last->next = this;
  } else {
    state.first = this;
  }
  state.last = this;
}

DriveObserver::~DriveObserver() {
  for (Walk* walk = InnermostWalk(); walk != nullptr; walk = walk->outer) {
    if (walk->current == this && !walk->currentGone) {
      walk->currentGone = true;
      walk->afterCurrent = next;
    } else if (walk->currentGone && walk->afterCurrent == this) {
      walk->afterCurrent = next;
    }
  }
  ObserverState& state = State();
  if (previous != nullptr) {
    previous->next = next;
  } else if (state.first == this) {
    state.first = next;
  }
  if (next != nullptr) {
    next->previous = previous;
  } else if (state.last == this) {
    state.last = previous;
  }
}

DriveObserver* firstObserver() { return State().first; }
DriveObserver* lastObserver() { return State().last; }

void DeferDriveNotifications() { ++State().deferCount; }

void ResumeDriveNotifications() {
  ObserverState& state = State();
  if (state.deferCount == 0) return;
  --state.deferCount;
  if (state.deferCount == 0 && state.pending) {
    NotifyDriveObservers();
    state.pending = false;
  }
}

void NotifyDriveObservers() {
  ObserverState& state = State();
  if (state.deferCount != 0) {
    state.pending = true;
    return;
  }
  Walk walk;
  walk.current = state.first;
  walk.outer = InnermostWalk();
  InnermostWalk() = &walk;
  while (walk.current != nullptr) {
    try {
      walk.current->OnDrivesChanged();
    } catch (...) {
      InnermostWalk() = walk.outer;
      throw;
    }
    walk.current = walk.currentGone ? walk.afterCurrent : walk.current->next;
    walk.currentGone = false;
    walk.afterCurrent = nullptr;
  }
  InnermostWalk() = walk.outer;
}

int notificationDeferCount() { return State().deferCount; }
bool notificationPending() { return State().pending; }

void ResetDriveNotifications() {
  State().deferCount = 0;
  State().pending = false;
}
