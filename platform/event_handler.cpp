/*
 * Keeps the link between handlers and windows on both sides: attaching and detaching change the
 * handler's list of windows and the window's list of handlers together.
 */
#include "platform/event_handler.h"

#include <algorithm>

#include "platform/window.h"

namespace platform {

EventHandler::~EventHandler() {
  // A copy, since StopHandlingEventsFor erases from windows_ during the loop.
  std::vector<Window*> windows = windows_;
  for (Window* window : windows) StopHandlingEventsFor(*window);
}

EventHandler& EventHandler::HandleEventsFor(Window& window) {
  // Attaching again changes nothing, so the handler keeps its earlier place in the order.
  if (std::find(windows_.begin(), windows_.end(), &window) != windows_.end()) return *this;
  windows_.push_back(&window);
  window.handlers_.push_back(this);
  return *this;
}

EventHandler& EventHandler::StopHandlingEventsFor(Window& window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), &window), windows_.end());
  auto& handlers = window.handlers_;
  handlers.erase(std::remove(handlers.begin(), handlers.end(), this), handlers.end());
  return *this;
}

bool SelectionHandler::Dispatch(Event& event) {
  if (event.kind != EventKind::kControl) return false;
  switch (event.notification) {
    case Notification::kItemSelected:
    case Notification::kItemDeselected:
    case Notification::kMouseOver:
      return Selection(event);
    case Notification::kEnter:
      // A list box raises kEnter too; the record marks a container's.
      return event.record != nullptr && Selection(event);
    default:
      return false;
  }
}

}  // namespace platform
