#pragma once

#include <functional>
#include <vector>

#include "platform/event.h"

// Handlers attached to a window see its events before the window's default processing; the
// handler attached last sees an event first. A handler may change the event and pass it on
// (Dispatch returns false) or stop it (returns true: no later handler and no default
// processing sees it). This is how a replaced window procedure and a key filter work.
namespace platform {

class Window;

class EventHandler {
 public:
  EventHandler() = default;
  EventHandler(const EventHandler&) = delete;
  EventHandler& operator=(const EventHandler&) = delete;
  // Detaches from every window it still handles.
  virtual ~EventHandler();

  EventHandler& HandleEventsFor(Window& window);
  EventHandler& StopHandlingEventsFor(Window& window);
  const std::vector<Window*>& Windows() const { return windows_; }

  virtual bool Dispatch(Event& event) = 0;

 private:
  friend class Window;
  std::vector<Window*> windows_;
};

// A handler made of a function, for small needs and tests.
class FunctionHandler : public EventHandler {
 public:
  explicit FunctionHandler(std::function<bool(Event&)> function) : function_(std::move(function)) {}
  bool Dispatch(Event& event) override { return function_(event); }
 private:
  std::function<bool(Event&)> function_;
};

// Handlers of one kind of event: every other kind passes them by.
class CommandHandler : public EventHandler {
 public:
  bool Dispatch(Event& event) override { return event.kind == EventKind::kCommand && Command(event); }
 protected:
  virtual bool Command(Event& event) = 0;
};

class ControlHandler : public EventHandler {
 public:
  bool Dispatch(Event& event) override { return event.kind == EventKind::kControl && Control(event); }
 protected:
  virtual bool Control(Event& event) = 0;
};

class KeyboardHandler : public EventHandler {
 public:
  bool Dispatch(Event& event) override { return event.kind == EventKind::kCharacter && Character(event); }
 protected:
  virtual bool Character(Event& event) = 0;
};

class FocusHandler : public EventHandler {
 public:
  bool Dispatch(Event& event) override { return event.kind == EventKind::kFocus && Focus(event); }
 protected:
  virtual bool Focus(Event& event) = 0;
};

class PaintHandler : public EventHandler {
 public:
  bool Dispatch(Event& event) override { return event.kind == EventKind::kPaint && Paint(event); }
 protected:
  virtual bool Paint(Event& event) = 0;
};

class UserMessageHandler : public EventHandler {
 public:
  bool Dispatch(Event& event) override { return event.kind == EventKind::kUser && UserMessage(event); }
 protected:
  virtual bool UserMessage(Event& event) = 0;
};

class TimerHandler : public EventHandler {
 public:
  bool Dispatch(Event& event) override { return event.kind == EventKind::kTimer && Tick(event); }
 protected:
  virtual bool Tick(Event& event) = 0;
};

class HelpHandler : public EventHandler {
 public:
  bool Dispatch(Event& event) override { return event.kind == EventKind::kHelp && Help(event); }
 protected:
  virtual bool Help(Event& event) = 0;
};

// Selection and item events of containers and trees (kItemSelected, kItemDeselected,
// kEnter, kMouseOver of a container).
class SelectionHandler : public EventHandler {
 public:
  bool Dispatch(Event& event) override;
 protected:
  virtual bool Selection(Event& event) = 0;
};

}  // namespace platform
