#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/event_handler.h"
#include "platform/frame_window.h"
#include "platform/presentation_space.h"

// The base of the system's dialogs: a frame from a dialog template of the resource library,
// in the installation's dialog font, that answers the three standard commands through
// Accept (1), Cancel (2) and ShowHelp (1518). Any other command goes to the dialog's own
// handler (a derived class replaces HandleCommand, looks at its commands first and passes
// the rest here); unhandled, it leaves the dialog open.
class TDialogBase : public platform::FrameWindow {
 public:
  // A missing parent is the background window; a missing owner is the background window's
  // hidden owner frame.
  TDialogBase(int dialogId, platform::Window* parent, platform::Window* owner);
  ~TDialogBase() override;

  // Ends the modal show with the command's number (1) and reports it handled.
  virtual bool Accept(platform::Event& event);
  // Ends the modal show with the command's number (2) and reports it handled.
  virtual bool Cancel(platform::Event& event);
  // Asks the window's help; the help handler shows the dialog's panel when there is help.
  virtual bool ShowHelp(platform::Event& event);

  // The dialog keeps a handler that it attached to one of its controls for as long as it
  // lives.
  void KeepHandler(std::unique_ptr<platform::EventHandler> handler);

 protected:
  // Whether the command was handled.
  virtual bool HandleCommand(platform::Event& event);

 private:
  class CommandRelay;
  class THelpHandler;
  void ScaleToFont();
  std::unique_ptr<CommandRelay> commands_;
  std::unique_ptr<THelpHandler> help_;
  std::vector<std::unique_ptr<platform::EventHandler>> keptHandlers_;
};

// Puts the frame's centre on the centre of its owner: the screen less one title bar for
// the background window's hidden owner frame, the desktop when it has no owner.
void CenterDialog(platform::FrameWindow& dialog);

// Turns the static control `labelId` into a label that paints its text word-wrapped in dark
// blue, and lines it up with the control `anchorId` (0: none): the shorter of the two is
// centred on the taller. margin -1 keeps the label's horizontal place, -2 puts it a third of
// an icon width right of the anchor, any other number that many pixels.
void AttachTextLabel(TDialogBase& dialog, int labelId, int anchorId, int margin);

// Flags of DrawWrappedText.
inline constexpr unsigned kWrapMeasureOnly = 0x1;
inline constexpr unsigned kWrapCenterLines = 0x2;

// Draws `text` word-wrapped into `rect` from its top down, with three eighths of a line
// after a line end and three quarters after an empty line; returns the height used. The
// widest line's width goes to `widest` when given.
int DrawWrappedText(platform::PresentationSpace& space, const std::string& text, platform::Rect rect,
                    unsigned flags, int* widest = nullptr);
