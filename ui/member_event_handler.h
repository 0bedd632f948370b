#pragma once

#include <array>
#include <functional>
#include <initializer_list>

#include "platform/buttons.h"
#include "platform/event_handler.h"
#include "platform/window.h"

// Calls a member function of a page when one of up to ten of its controls is used. The
// handler sees the events of the windows it is given (and of any further window it is
// made to handle); the member function gets the registered window the event came from,
// or none.
class TMemberEventHandler : public platform::ControlHandler {
 public:
  static constexpr int kMaxWindows = 10;

  template <class Target>
  TMemberEventHandler(std::initializer_list<platform::Window*> windows, Target* target,
                      void (Target::*member)(platform::Window*))
      : call_([target, member](platform::Window* window) { (target->*member)(window); }) {
    Register(windows);
  }

  // The registered window for an event of this control id: the first window when it is
  // missing or has the id, else the first of the others with the id; none when no one has.
  platform::Window* WindowFor(int controlId) const;

 protected:
  bool Control(platform::Event& event) override;

 private:
  void Register(std::initializer_list<platform::Window*> windows);
  // A registered window that still exists (the window system detaches the handler from
  // one that goes).
  bool Attached(const platform::Window* window) const;

  std::array<platform::Window*, kMaxWindows> windows_{};
  std::function<void(platform::Window*)> call_;
};

// Calls a member function with the checked state of one check box or radio button when it
// is used.
class TCheckStateHandler : public platform::ControlHandler {
 public:
  template <class Target>
  TCheckStateHandler(platform::Button& control, Target* target, void (Target::*member)(bool))
      : control_(control), call_([target, member](bool checked) { (target->*member)(checked); }) {
    HandleEventsFor(control);
  }

 protected:
  bool Control(platform::Event& event) override;

 private:
  platform::Button& control_;
  std::function<void(bool)> call_;
};
