#pragma once

#include <string>
#include <vector>

#include "platform/cell_screen.h"
#include "platform/help_manager.h"
#include "platform/message_box.h"

// What a text-mode window system shows of the window model, drawn on a screen of cells:
//   a window: its frame with the title, and every showing control where its pixels fall;
//   push buttons "[ Text ]", the default one "[>Text<]" in bold; check boxes "[x] Text";
//   radio buttons "(*) Text"; entry fields their text (masked ones "*") on an underlined
//   room; static texts word-wrapped; group boxes, pictures and bitmaps framed boxes; list
//   boxes, containers (details: headings and columns; tree: indented by depth) their items
//   with the selected ones reversed and the cursor marked ">"; drop-downs "[Text  v]" (a
//   read-only one without the "v"); disabled controls dim. The focus is reversed, and the cursor stands on it (in an entry
//   field at its caret).
//   a message box, a help panel or a please-wait message: a pop-up in the middle of the
//   screen.
namespace platform {

class FrameWindow;

class ScreenPainter {
 public:
  static void PaintWindow(CellScreen& screen, FrameWindow& window);
  // The windows of nested modal loops, the outermost first: each one under another stays
  // drawn, dim, so that a child dialog shows over its parent.
  static void PaintWindows(CellScreen& screen, const std::vector<FrameWindow*>& windows);
  // `focused`: the index of the button that has the focus (MessageBoxAnswers order).
  static void PaintMessageBox(CellScreen& screen, const MessageBoxRecord& box, int focused);
  // The panel's lines run together into paragraphs (an empty line ends one), broken to the
  // pop-up's width. `firstLine`: the first line shown (it scrolls), kept between the first
  // and the last that still fills the pop-up.
  static void PaintHelpPanel(CellScreen& screen, const HelpPanel& panel, int& firstLine);
  // A please-wait message: its text in a pop-up without buttons.
  static void PaintWaitMessage(CellScreen& screen, const std::string& text);
};

// The label of a message box's button (MessageBoxAnswers).
std::string AnswerLabel(int answer);

}  // namespace platform
