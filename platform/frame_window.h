#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/window.h"

// Frames and dialogs. A frame made from a dialog template carries the template's id as its
// window id, its title and rectangle, and one control for every control of the template, in
// template order, with the frame as their parent and owner.
namespace platform {

class PushButton;

class FrameWindow : public Window {
 public:
  // From the template of the window system's resource library (WindowSystem::Resources);
  // throws LibraryError when the library or the template cannot be had.
  FrameWindow(int templateId, Window* parent, Window* owner);
  FrameWindow(const DialogTemplate& dialog, Window* parent, Window* owner);
  // An empty frame made at run time.
  FrameWindow(int id, Window* parent, Window* owner, Rect bounds, std::string title);

  int TemplateId() const { return templateId_; }  // 0 for a frame made at run time
  const std::string& Title() const { return Text(); }
  void SetTitle(const std::string& title) { SetText(title); }

  // Shows the frame and takes the driver's steps until Dismiss; returns the result. Loops
  // nest. While it runs the frame is the window system's active modal window; afterwards
  // it is hidden and the focus goes back where it was.
  int ShowModally();
  // Ends the frame's modal loop with `result` (a frame that is not modal is hidden and
  // keeps the result).
  void Dismiss(int result);
  bool IsModal() const { return modal_; }
  bool IsDismissed() const { return dismissed_; }
  int Result() const { return result_; }

  // The client fills the frame inside its frame widths and title bar.
  void SetClient(Window* client);
  Window* Client() const { return client_; }
  Rect ClientBounds() const;

  // Tab order: the enabled, showing tab stops among the descendants in child order, not
  // entering other frames (a dialog inside a dialog has its own order).
  std::vector<Window*> TabOrder() const;
  // Focus to the next (previous) tab stop after the focus window, round the end. A radio
  // group is one stop however many of its buttons are tab stops: the focus goes to its
  // checked button, and Tab leaves the group from any.
  void MoveFocus(bool forward);
  // The showing push buttons among the descendants in child order, not those of other frames.
  std::vector<PushButton*> ShowingButtons() const;
  // The push button that Enter presses when the focus is on none: the showing one marked
  // default, else the showing one with id 1 (OK); null when there is neither.
  PushButton* DefaultButton() const;
  // Where the focus goes on reaching a tab stop: the checked button of a radio group.
  static Window* GroupFocus(Window* stop);

 protected:
  // Enter: the focused push button, else the default button (nothing while it is disabled),
  // else command 1; Escape: command 2; Tab and back-tab: MoveFocus; F1 and an unhandled
  // command 1518: RequestHelp; close: command 2 when modal (Dismiss(0) when nothing handles
  // it), else Hide.
  bool DefaultProcessing(Event& event) override;
  void BoundsChanged() override;

 private:
  friend class WindowSystem;
  void Build(const DialogTemplate& dialog);
  int templateId_ = 0;
  bool modal_ = false;
  bool dismissed_ = false;
  int result_ = 0;
  Window* client_ = nullptr;
};

// A control for one template entry (the kind decides the class), made a child of `parent`.
std::unique_ptr<Window> CreateControl(const ControlTemplate& control, Window& parent);

}  // namespace platform
