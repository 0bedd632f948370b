#pragma once

// Everything that shows or depends on the drives' figures hears of every change of a
// reservation. A compound step brackets its changes with DeferDriveNotifications and
// ResumeDriveNotifications; the brackets nest, and the observers are told once, when the
// outermost one closes, and only when something changed inside it.
class DriveObserver {
 public:
  // Linked after the last observer; observers are told in the order they were made.
  DriveObserver();
  // Unlinked; an observer may go away while the observers are being told.
  virtual ~DriveObserver();
  DriveObserver(const DriveObserver&) = delete;
  DriveObserver& operator=(const DriveObserver&) = delete;

  virtual void OnDrivesChanged() = 0;

  DriveObserver* GetPrevious() const { return previous; }
  DriveObserver* GetNext() const { return next; }

 private:
  friend void NotifyDriveObservers();
  DriveObserver* previous = nullptr;
  DriveObserver* next = nullptr;
};

// The ends of the observer list (null when it is empty).
DriveObserver* firstObserver();
DriveObserver* lastObserver();

void DeferDriveNotifications();
// Closes a bracket; when it was the outermost and a change was asked to be told inside it,
// every observer is told now. A resume without an open bracket changes nothing.
void ResumeDriveNotifications();

// A bracket that closes on every way out of a compound step, a failure included, so no
// deferral is left open for the rest of the run.
class DeferredDriveNotifications {
 public:
  DeferredDriveNotifications() { DeferDriveNotifications(); }
  ~DeferredDriveNotifications() { ResumeDriveNotifications(); }
  DeferredDriveNotifications(const DeferredDriveNotifications&) = delete;
  DeferredDriveNotifications& operator=(const DeferredDriveNotifications&) = delete;
};
// Tells every observer, first to last; inside a bracket it only remembers that it must.
void NotifyDriveObservers();

// Number of open brackets, and whether a change is waiting to be told.
int notificationDeferCount();
bool notificationPending();
// Tests: no open bracket, nothing pending (the observers stay linked).
void ResetDriveNotifications();
