#pragma once

#include <string>

#include "platform/event_handler.h"
#include "platform/library_error.h"
#include "platform/window.h"

// The controls that the bound controls and the dialogs wrap come from the dialog template:
// they are looked up by id under their parent dialog. A template without the control is a
// fault of the resource library, raised as the class library's exception.
template <class Control>
Control& TemplateControl(platform::Window& parent, int id) {
  auto* control = dynamic_cast<Control*>(parent.Descendant(id));
  if (control == nullptr) {
    VELMORAD_THROW("control " + std::to_string(id) + " of window " + std::to_string(parent.Id()) +
                   " is missing or of another kind");
  }
  return *control;
}

// Knows whether a window still exists: the window system detaches every handler from a
// window that goes, so a wrapper that outlives its control does not touch it.
class WindowWatch : public platform::EventHandler {
 public:
  explicit WindowWatch(platform::Window& window) { HandleEventsFor(window); }
  bool Alive() const { return !Windows().empty(); }
  bool Dispatch(platform::Event&) override { return false; }
};
