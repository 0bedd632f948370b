#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/event.h"
#include "platform/message_box.h"
#include "platform/resources.h"

// The window system: the desktop, the focus, the modal loops, the posted messages, the
// timers on a virtual clock, the driver, and the records a test reads (modal shows,
// message boxes, beeps). One per process, built on first use; tests reset it.
//
// Drivers: a driver set with SetDriver is used; otherwise, on the first modal loop or
// message box, VELMORAD_SCRIPT selects the script driver. VELMORAD_TRANSCRIPT names a file
// that gets a line for every modal window shown ("dialog <id> <title>"), every message box
// ("message <style> <buttons> \"<title>\" \"<text>\"", line ends as \n) and every answer
// ("answer <button>"), whichever driver runs.
namespace platform {

class Window;
class FrameWindow;
class WindowDriver;
class Transcript;

struct ModalRecord {
  int id = 0;          // the frame's window id (a template's id)
  std::string title;
  int result = 0;      // -1 while the loop runs or when it ended by an exception
};

struct BeepRecord {
  int frequency = 0;
  int milliseconds = 0;
  bool operator==(const BeepRecord&) const = default;
};

class WindowSystem {
 public:
  WindowSystem();
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // The desktop: id 0, the screen's size, always showing.
  Window& Desktop();
  Window* FromHandle(std::uintptr_t handle) const;

  // The driver (not owned). Null: none set (see above).
  void SetDriver(WindowDriver* driver);
  WindowDriver* Driver();
  // A program's run (RunHostProgram), not a test: when no driver is set and no script is
  // named, the terminal driver takes the steps where standard input and output are
  // terminals; elsewhere a window that waits ends the process with a message and
  // kNoDriverExitCode instead of throwing DriverExhausted.
  void ChooseDriverForProgram() { programRun_ = true; }
  // The driver the window system chose itself is let go (a terminal is given back).
  void EndDriverUse();

  // The resource library that dialogs are made from: the one given, else OpenResourceLibrary
  // on first need. Null when none can be had.
  const ResourceLibrary* Resources();
  void UseResources(std::optional<ResourceLibrary> library);
  // The same library as a module that a loader thread may keep and read while the window
  // thread goes on (null when none can be had).
  std::shared_ptr<const ResourceLibrary> ResourceModule();

  Window* Focus() const;
  void SetFocus(Window* window);  // raises the focus events (losing first, then gaining)

  int RunModal(FrameWindow& frame);
  FrameWindow* ActiveModal() const;  // the innermost modal window, null when none
  const std::vector<FrameWindow*>& ModalStack() const { return modal_; }

  int ShowMessageBox(Window* owner, const std::string& text, const std::string& title,
                     MessageBoxStyle style, MessageBoxButtons buttons);

  // Posted events: delivered in order by DispatchPosted (which each modal loop runs after
  // every driver step, and AdvanceClock after every timer). Any thread may post.
  void Post(std::uintptr_t handle, Event event);
  void DispatchPosted();
  std::size_t PendingPosts() const;

  // The virtual clock and its timers: AdvanceClock fires every timer that falls due, in
  // time order, until the clock has moved by `milliseconds`.
  std::uint64_t ClockMilliseconds() const { return clock_; }
  void AdvanceClock(std::uint64_t milliseconds);
  // When the next timer falls due on the clock; none while no timer runs.
  std::optional<std::uint64_t> NextTimerDue() const;
  int StartTimer(std::uint64_t intervalMilliseconds, std::function<void()> action);
  void StopTimer(int number);
  void StartWindowTimer(Window& window, int timerId, std::uint64_t intervalMilliseconds);
  void StopWindowTimer(const Window& window, int timerId);

  // A please-wait message: shown (a new text replaces the old) until hidden; the driver
  // is told.
  void ShowWaitMessage(const std::string& text);
  void HideWaitMessage();
  const std::optional<std::string>& WaitMessage() const { return waitMessage_; }

  void Beep(int frequency, int milliseconds);
  const std::vector<BeepRecord>& Beeps() const { return beeps_; }
  const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<ModalRecord>& ModalShows() const { return modalShows_; }
  const std::vector<int>& HelpPanelsShown() const { return helpPanels_; }
  void RecordHelpPanel(int number);
  // A help manager answered a request, with its panel or with the news that it lacks it;
  // a request that nobody answers is told to the driver (Window::RequestHelp).
  void HelpAnswered() { ++helpAnswers_; }
  std::uint64_t HelpAnswers() const { return helpAnswers_; }

  // The thread that built the window system (or reset it) is the window thread.
  bool IsWindowThread() const { return std::this_thread::get_id() == windowThread_; }

  // A line for the transcript, when one is kept.
  void TranscriptLine(const std::string& line);
  // The program ends its use of the window system: the driver is told.
  void EndSession();

  // Tests: forget records, posts, timers, clock, focus, driver, resources and transcript;
  // the calling thread becomes the window thread. Windows that still exist stay.
  void Reset();
  // The machine description changed: the screen size and the run's resource library are
  // taken again (a library given with UseResources stays).
  void MachineChanged();

 private:
  friend class Window;
  std::uintptr_t Register(Window& window);
  void Unregister(Window& window);
  WindowDriver* RequireDriver(const std::string& waiting);
  // The driver set, else the one the run's environment chooses; null when none.
  WindowDriver* ChosenDriver();

  struct Posted {
    std::uintptr_t handle = 0;
    Event event;
  };
  struct TimerEntry {
    int number = 0;
    std::uint64_t interval = 0;
    std::uint64_t due = 0;
    std::function<void()> action;
    std::uintptr_t window = 0;  // window timers
    int timerId = 0;
  };

  std::unique_ptr<Window> desktop_;
  std::map<std::uintptr_t, Window*> windows_;
  std::uintptr_t nextHandle_ = 1;
  Window* focus_ = nullptr;
  std::vector<FrameWindow*> modal_;
  WindowDriver* driver_ = nullptr;
  std::unique_ptr<WindowDriver> ownDriver_;
  bool programRun_ = false;
  std::shared_ptr<const ResourceLibrary> resources_;
  bool resourcesTried_ = false;
  bool resourcesGiven_ = false;
  bool desktopSized_ = false;
  mutable std::mutex postMutex_;
  std::deque<Posted> posted_;
  std::uint64_t clock_ = 0;
  std::vector<TimerEntry> timers_;
  int nextTimer_ = 1;
  std::vector<BeepRecord> beeps_;
  std::optional<std::string> waitMessage_;
  std::vector<MessageBoxRecord> messageBoxes_;
  std::vector<ModalRecord> modalShows_;
  std::vector<int> helpPanels_;
  std::uint64_t helpAnswers_ = 0;
  std::unique_ptr<Transcript> transcript_;
  bool transcriptTried_ = false;
  std::thread::id windowThread_;
};

// The one window system.
WindowSystem& Windows();
namespace detail {
// The window system while it exists (null before it is built and after it is gone), for
// objects that may outlive it.
WindowSystem* LiveWindowSystem();
}  // namespace detail
// Tests: WindowSystem::Reset of the one window system.
void ResetWindows();

// The host calls of the same name.
void Beep(int frequency, int milliseconds);
bool IsWindowThread();
// The main thread ends its use of the window system (the script driver then checks that
// the script was used up).
void EndWindowUse();

}  // namespace platform
