/*
 * Drives the window model on one thread: modal loops and message boxes ask a driver for the user's
 * steps, and posted events and timer ticks reach windows between those steps. RunModal repeats a
 * driver step followed by DispatchPosted until the frame is dismissed or destroyed. Windows are
 * remembered by handle wherever a handler might delete them, and FromHandle turns a handle back
 * into a window or null just before use. Only the post queue is guarded by a mutex; the rest of
 * the state belongs to the window thread.
 */
#include "platform/window_system.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/frame_window.h"
#include "platform/host_program.h"
#include "platform/host_state.h"
#include "platform/library_error.h"
#include "platform/machine.h"
#include "platform/script_driver.h"
#include "platform/system_values.h"
#include "platform/terminal_driver.h"
#include "platform/transcript.h"
#include "platform/user_input.h"
#include "platform/window.h"
#include "platform/window_driver.h"

namespace platform {

namespace {

// A plain pointer, so it can still be read while statics are being destroyed at exit.
WindowSystem* liveSystem = nullptr;

// A handler that posts again and again must not keep one dispatch going for ever.
constexpr std::size_t kMaxPostsPerDispatch = 100000;

// The screen size and the run's resource library come from the machine description.
void ForgetMachineFacts() {
  // Goes through the pointer rather than Windows(), so that a change of the description does not
  // build a window system merely to tell it.
  if (liveSystem != nullptr) liveSystem->MachineChanged();
}

const bool registered = detail::RegisterReset(detail::ResetScope::kDescription, &ForgetMachineFacts);

// The thread that loads the program, before any other runs, is its window thread, even when
// another thread (a loader posting a repaint) is the first to reach the window system.
const std::thread::id loadingThread = std::this_thread::get_id();

}  // namespace

namespace detail {
WindowSystem* LiveWindowSystem() { return liveSystem; }
}  // namespace detail

// A default thread id means loadingThread is not initialised yet, because another static's
// constructor got here first; the calling thread then becomes the window thread.
WindowSystem::WindowSystem()
    : windowThread_(loadingThread != std::thread::id() ? loadingThread : std::this_thread::get_id()) {
  (void)registered;
  liveSystem = this;
}

WindowSystem::~WindowSystem() {
  // The desktop goes while liveSystem still points here and the other members still exist, so
  // whatever its destruction does through LiveWindowSystem finds a working object.
  desktop_.reset();
  liveSystem = nullptr;
}

Window& WindowSystem::Desktop() {
  if (!desktop_) {
    desktop_.reset(new Window(Window::DesktopTag{}));
    desktopSized_ = false;
  }
  // The size is taken separately from the creation: after MachineChanged the same desktop object
  // gets new bounds, so pointers to it held by child windows stay valid.
  if (!desktopSized_) {
    desktopSized_ = true;
    desktop_->bounds_ = Rect{0, 0, QuerySystemValue(SystemValue::kScreenWidth),
                             QuerySystemValue(SystemValue::kScreenHeight)};
  }
  return *desktop_;
}

// Only marks the facts as stale; the next Desktop() or Resources() call fetches them again.
void WindowSystem::MachineChanged() {
  desktopSized_ = false;
  if (!resourcesGiven_) {
    resources_.reset();
    resourcesTried_ = false;
  }
}

// Handles count up from 1 and are not reused, so 0 can mean "no window" and an old handle cannot
// reach a newer window.
std::uintptr_t WindowSystem::Register(Window& window) {
  std::uintptr_t handle = nextHandle_++;
  windows_[handle] = &window;
  return handle;
}

// Drops the references to a window that is going: as owner, focus, modal frame and timer target.
// The focus is cleared without an event. Posts stay queued, and DispatchPosted discards them when
// their handle no longer resolves.
void WindowSystem::Unregister(Window& window) {
  windows_.erase(window.Handle());
  for (auto& [handle, other] : windows_) {
    if (other->owner_ == &window) other->owner_ = nullptr;
  }
  if (focus_ == &window) focus_ = nullptr;
  modal_.erase(std::remove(modal_.begin(), modal_.end(), &window), modal_.end());
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const TimerEntry& timer) { return timer.window == window.Handle(); }),
                timers_.end());
}

Window* WindowSystem::FromHandle(std::uintptr_t handle) const {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : it->second;
}

void WindowSystem::SetDriver(WindowDriver* driver) { driver_ = driver; }

WindowDriver* WindowSystem::Driver() { return driver_; }

// A script takes precedence over the terminal. Finding no driver is not remembered, so the
// environment is read again on the next call. Driver(), in contrast, only reports and never
// chooses.
WindowDriver* WindowSystem::ChosenDriver() {
  if (driver_ == nullptr && !ownDriver_) {
    std::optional<std::string> script = GetEnvironment("VELMORAD_SCRIPT");
    if (script && !script->empty()) {
      ownDriver_ = std::make_unique<ScriptDriver>(*script);
      driver_ = ownDriver_.get();
    } else if (programRun_ && ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1) {
      ownDriver_ = std::make_unique<TerminalDriver>();
      driver_ = ownDriver_.get();
    }
  }
  return driver_;
}

// Returns a non-null driver or does not return normally, so callers use the result unchecked.
WindowDriver* WindowSystem::RequireDriver(const std::string& waiting) {
  if (ChosenDriver() == nullptr) {
    if (programRun_) {
      std::fprintf(stderr,
                   "%s waits for the user, but nobody can answer it: set VELMORAD_SCRIPT to a file of steps, "
                   "or run the program in a terminal\n",
                   waiting.c_str());
      EndProgramAtOnce(kNoDriverExitCode);
    }
    throw DriverExhausted("no driver takes the user's steps while " + waiting + " waits");
  }
  return driver_;
}

void WindowSystem::EndDriverUse() {
  // driver_ is cleared only when it points to the own driver, before that one is destroyed; a
  // driver given with SetDriver stays in use.
  if (driver_ == ownDriver_.get()) driver_ = nullptr;
  ownDriver_.reset();
}

const ResourceLibrary* WindowSystem::Resources() {
  // The flag keeps a failed opening from being repeated on each call; MachineChanged, UseResources
  // or Reset allows another try.
  if (!resources_ && !resourcesTried_) {
    resourcesTried_ = true;
    resources_ = OpenResourceLibrary();
  }
  return resources_.get();
}

// The shared pointer keeps the library alive after UseResources, MachineChanged or Reset drops it
// here, which the raw pointer from Resources() does not.
std::shared_ptr<const ResourceLibrary> WindowSystem::ResourceModule() {
  Resources();
  return resources_;
}

// Passing no library returns to opening one on the next need.
void WindowSystem::UseResources(std::optional<ResourceLibrary> library) {
  resources_.reset();
  if (library) resources_ = std::make_shared<const ResourceLibrary>(std::move(*library));
  resourcesGiven_ = resources_ != nullptr;
  resourcesTried_ = resourcesGiven_;
}

Window* WindowSystem::Focus() const { return focus_; }

void WindowSystem::SetFocus(Window* window) {
  if (window == focus_) return;
  Window* old = focus_;
  // Both handles are taken before any handler runs, since a handler may destroy either window.
  std::uintptr_t oldHandle = old != nullptr ? old->Handle() : 0;
  std::uintptr_t newHandle = window != nullptr ? window->Handle() : 0;
  focus_ = window;
  if (old != nullptr) {
    Event event;
    event.kind = EventKind::kFocus;
    event.gaining = false;
    event.other = window;
    old->Send(event);
  }
  // The losing handler may have deleted the new window or moved the focus elsewhere; the gaining
  // event is then left out. If the old window is gone, the event's other window is null.
  if (window != nullptr && FromHandle(newHandle) == window && focus_ == window) {
    Event event;
    event.kind = EventKind::kFocus;
    event.gaining = true;
    event.other = FromHandle(oldHandle);
    window->Send(event);
  }
}

FrameWindow* WindowSystem::ActiveModal() const { return modal_.empty() ? nullptr : modal_.back(); }

int WindowSystem::RunModal(FrameWindow& frame) {
  if (frame.modal_) VELMORAD_THROW(UserInput::Describe(frame) + " is shown modally already");
  // Asked before anything changes, so an exception here leaves the stack, the records and the
  // frame untouched.
  RequireDriver(UserInput::Describe(frame));
  std::shared_ptr<bool> alive = frame.alive_;
  std::uintptr_t previousFocus = focus_ != nullptr ? focus_->Handle() : 0;
  frame.modal_ = true;
  frame.dismissed_ = false;
  frame.result_ = 0;
  modal_.push_back(&frame);
  // An index, not a reference: a nested modal loop may grow the vector and Reset may empty it,
  // hence the size check before the result is stored.
  std::size_t record = modalShows_.size();
  modalShows_.push_back(ModalRecord{frame.Id(), frame.Title(), -1});
  TranscriptLine("dialog " + std::to_string(frame.Id()) + " " + frame.Title());

  // Leaves the modal stack however the loop ends, also by an exception.
  struct StackGuard {
    WindowSystem& system;
    FrameWindow* frame;
    std::shared_ptr<bool> alive;
    // Erases by value, so it works wherever the frame stands in the stack and also when Unregister
    // has removed it already. The frame itself is touched only while it is alive.
    ~StackGuard() {
      auto& stack = system.modal_;
      stack.erase(std::remove(stack.begin(), stack.end(), frame), stack.end());
      if (*alive) frame->modal_ = false;
    }
  } guard{*this, &frame, alive};

  frame.Show();
  // A focus already inside the frame, perhaps set by a handler during Show, is left alone.
  if (focus_ == nullptr || (focus_ != &frame && !focus_->IsDescendantOf(frame))) {
    std::vector<Window*> order = frame.TabOrder();
    SetFocus(order.empty() ? &frame : frame.GroupFocus(order.front()));
  }
  if (*alive) RequireDriver(UserInput::Describe(frame))->ModalStarted(frame);
  DispatchPosted();
  while (*alive && !frame.dismissed_) {
    // Asked again for every step, because a step or a posted event may have changed the driver.
    WindowDriver* driver = RequireDriver(UserInput::Describe(frame));
    if (!driver->Step(frame)) {
      throw DriverExhausted("no user step left while " + UserInput::Describe(frame) + " waits");
    }
    DispatchPosted();
  }
  // A frame destroyed during its loop yields 0, and its record keeps -1.
  if (!*alive) return 0;
  int result = frame.result_;
  frame.Hide();
  if (record < modalShows_.size()) modalShows_[record].result = result;
  // The focus returns to where it was if that window still exists; otherwise it must at least
  // leave the hidden frame.
  if (Window* back = FromHandle(previousFocus)) {
    SetFocus(back);
  } else if (focus_ == &frame || (focus_ != nullptr && focus_->IsDescendantOf(frame))) {
    SetFocus(nullptr);
  }
  // The guard has not run yet, so the frame still counts as modal while the driver hears of the
  // end.
  if (driver_ != nullptr && *alive) driver_->ModalEnded(frame, result);
  return result;
}

int WindowSystem::ShowMessageBox(Window* owner, const std::string& text, const std::string& title,
                                 MessageBoxStyle style, MessageBoxButtons buttons) {
  MessageBoxRecord box;
  box.ownerId = owner != nullptr ? owner->Id() : -1;
  box.ownerHandle = owner != nullptr ? owner->Handle() : 0;
  box.style = style;
  box.buttons = buttons;
  box.title = title;
  box.text = text;
  std::size_t record = messageBoxes_.size();
  // Recorded before the driver is asked, so a box that ends in an exception remains on record with
  // answer 0. The driver gets the local copy, which stays valid if further boxes grow the vector.
  messageBoxes_.push_back(box);
  TranscriptLine("message " + StyleName(style) + " " + ButtonsName(buttons) + " \"" +
                 Transcript::Escape(title) + "\" \"" + Transcript::Escape(text) + "\"");
  WindowDriver* driver = RequireDriver("message box \"" + Transcript::Escape(title) + "\"");
  int answer = driver->AnswerMessageBox(box);
  if (!OffersAnswer(buttons, answer)) {
    throw DriverExhausted("the driver answered " + AnswerName(answer) + " to a message box offering " +
                          ButtonsName(buttons));
  }
  if (record < messageBoxes_.size()) messageBoxes_[record].answer = answer;
  TranscriptLine("answer " + AnswerName(answer));
  return answer;
}

void WindowSystem::Post(std::uintptr_t handle, Event event) {
  std::lock_guard<std::mutex> lock(postMutex_);
  posted_.push_back(Posted{handle, event});
}

std::size_t WindowSystem::PendingPosts() const {
  std::lock_guard<std::mutex> lock(postMutex_);
  return posted_.size();
}

void WindowSystem::DispatchPosted() {
  // Events posted by handlers join this same run, behind those already waiting. When the limit is
  // reached, the rest stays queued for the next call.
  for (std::size_t count = 0; count < kMaxPostsPerDispatch; ++count) {
    Posted next;
    {
      // The lock covers only the removal: a handler run by Send may post, and locking this mutex
      // twice on one thread is not allowed.
      std::lock_guard<std::mutex> lock(postMutex_);
      if (posted_.empty()) return;
      next = posted_.front();
      posted_.pop_front();
    }
    if (Window* window = FromHandle(next.handle)) window->Send(next.event);
  }
}

void WindowSystem::AdvanceClock(std::uint64_t milliseconds) {
  const std::uint64_t target = clock_ + milliseconds;
  for (;;) {
    // The earliest timer fires first, and the lower number wins a tie. From clock 0, with
    // intervals of 10 and 25, advancing by 30 fires at 10, 20, 25 and 30, leaving the timers due
    // at 40 and 50.
    auto due = std::min_element(timers_.begin(), timers_.end(), [](const TimerEntry& a, const TimerEntry& b) {
      return a.due != b.due ? a.due < b.due : a.number < b.number;
    });
    if (due == timers_.end() || due->due > target) break;
    clock_ = due->due;
    // Rescheduled and its action copied before the call, because the action may start or stop
    // timers, which invalidates the iterator and could destroy the function while it runs.
    due->due += due->interval;
    std::function<void()> action = due->action;
    action();
    DispatchPosted();
  }
  clock_ = target;
}

// The answer is a time on the clock, not a remaining wait: a timer of 50 started at clock 100
// gives 150.
std::optional<std::uint64_t> WindowSystem::NextTimerDue() const {
  std::optional<std::uint64_t> due;
  for (const TimerEntry& timer : timers_) {
    if (!due || timer.due < *due) due = timer.due;
  }
  return due;
}

int WindowSystem::StartTimer(std::uint64_t intervalMilliseconds, std::function<void()> action) {
  TimerEntry timer;
  timer.number = nextTimer_++;
  // An interval of 0 would leave the timer due at the same moment for ever, and AdvanceClock would
  // not end.
  timer.interval = intervalMilliseconds > 0 ? intervalMilliseconds : 1;
  timer.due = clock_ + timer.interval;
  timer.action = std::move(action);
  timers_.push_back(std::move(timer));
  return timers_.back().number;
}

void WindowSystem::StopTimer(int number) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [number](const TimerEntry& timer) { return timer.number == number; }),
                timers_.end());
}

void WindowSystem::StartWindowTimer(Window& window, int timerId, std::uint64_t intervalMilliseconds) {
  // One timer per window and id: starting it again replaces it and begins a full new interval.
  StopWindowTimer(window, timerId);
  std::uintptr_t handle = window.Handle();
  int number = StartTimer(intervalMilliseconds, [this, handle, timerId] {
    if (Window* target = FromHandle(handle)) {
      Event event;
      event.kind = EventKind::kTimer;
      event.id = timerId;
      target->Send(event);
    }
  });
  // StartTimer knows nothing of windows, so the entry is tagged afterwards; StopWindowTimer and
  // Unregister find it by these fields.
  for (TimerEntry& timer : timers_) {
    if (timer.number == number) {
      timer.window = handle;
      timer.timerId = timerId;
    }
  }
}

void WindowSystem::StopWindowTimer(const Window& window, int timerId) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const TimerEntry& timer) {
                                 // Both must match, since different windows may use the same timer
                                 // id.
                                 return timer.window == window.Handle() && timer.timerId == timerId;
                               }),
                timers_.end());
}

void WindowSystem::ShowWaitMessage(const std::string& text) {
  waitMessage_ = text;
  // Showing a message may choose a driver, whereas hiding one and beeping only tell a driver
  // already in use.
  if (WindowDriver* driver = ChosenDriver()) driver->WaitMessageChanged(waitMessage_);
}

void WindowSystem::HideWaitMessage() {
  if (!waitMessage_) return;
  waitMessage_.reset();
  if (driver_ != nullptr) driver_->WaitMessageChanged(waitMessage_);
}

void WindowSystem::Beep(int frequency, int milliseconds) {
  beeps_.push_back(BeepRecord{frequency, milliseconds});
  if (driver_ != nullptr) driver_->Beeped(frequency, milliseconds);
}

void WindowSystem::RecordHelpPanel(int number) { helpPanels_.push_back(number); }

void WindowSystem::TranscriptLine(const std::string& line) {
  // The environment is consulted once, at the first line; Reset closes the transcript and lets the
  // next line look again.
  if (!transcriptTried_) {
    transcriptTried_ = true;
    std::optional<std::string> file = GetEnvironment("VELMORAD_TRANSCRIPT");
    if (file && !file->empty()) transcript_ = std::make_unique<Transcript>(*file);
  }
  if (transcript_ && transcript_->IsOpen()) transcript_->Line(line);
}

void WindowSystem::EndSession() {
  if (driver_ != nullptr) driver_->SessionEnded();
}

// No focus or driver notifications are sent. The window table and the handle counter are kept, so
// surviving windows still resolve and old handles stay unique.
void WindowSystem::Reset() {
  focus_ = nullptr;
  modal_.clear();
  driver_ = nullptr;
  ownDriver_.reset();
  programRun_ = false;
  resources_.reset();
  resourcesGiven_ = false;
  resourcesTried_ = false;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.clear();
  }
  clock_ = 0;
  timers_.clear();
  beeps_.clear();
  waitMessage_.reset();
  messageBoxes_.clear();
  modalShows_.clear();
  helpPanels_.clear();
  transcript_.reset();
  transcriptTried_ = false;
  desktopSized_ = false;
  windowThread_ = std::this_thread::get_id();
}

WindowSystem& Windows() {
  // Built by the first call, from whichever thread, and destroyed at program exit; code that may
  // run after that uses LiveWindowSystem instead.
  static WindowSystem system;
  return system;
}

void ResetWindows() { Windows().Reset(); }

void Beep(int frequency, int milliseconds) { Windows().Beep(frequency, milliseconds); }

bool IsWindowThread() { return Windows().IsWindowThread(); }

void EndWindowUse() { Windows().EndSession(); }

}  // namespace platform
