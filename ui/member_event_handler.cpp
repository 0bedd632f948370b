/*
 * Turns control events into calls of a stored member function. TMemberEventHandler finds the
 * registered window by the event's id and reports the event as handled even when none matches,
 * while TCheckStateHandler compares the control itself and lets other events pass.
 */
#include "ui/member_event_handler.h"

#include <algorithm>

#include "ui/dependent_control.h"

void TMemberEventHandler::Register(std::initializer_list<platform::Window*> windows) {
  std::size_t slot = 0;
  for (platform::Window* window : windows) {
    // Windows beyond the tenth are neither stored nor handled.
    if (slot == windows_.size()) break;
    windows_[slot++] = window;
    if (window != nullptr) HandleEventsFor(*window);
  }
}

bool TMemberEventHandler::Attached(const platform::Window* window) const {
  return std::find(Windows().begin(), Windows().end(), window) != Windows().end();
}

platform::Window* TMemberEventHandler::WindowFor(int controlId) const {
  // The pointer is checked against the attached windows before Id() is called, since a window that
  // has gone must not be touched.
  platform::Window* first = Attached(windows_[0]) ? windows_[0] : nullptr;
  if (first == nullptr || first->Id() == controlId) return first;
  for (std::size_t slot = 1; slot < windows_.size() && windows_[slot] != nullptr; ++slot) {
    if (Attached(windows_[slot]) && windows_[slot]->Id() == controlId) return windows_[slot];
  }
  return nullptr;
}

bool TMemberEventHandler::Control(platform::Event& event) {
  call_(WindowFor(event.id));
  return true;
}

bool TCheckStateHandler::Control(platform::Event& event) {
  if (event.control != &control_) return false;
  call_(IsButtonChecked(control_));
  return true;
}
