#pragma once

#include <string>

// The line at the foot of the terminal that names the keys the focus takes, as text-mode
// installers show it ("Tab next  Space check  Enter OK  Esc Cancel  F1 Help"), in the words
// of the window's own buttons: Enter names the button it presses, Esc the window's Cancel
// (a Back in a wizard).
namespace platform {

class FrameWindow;
class MessageBoxKeys;

// The rows of a terminal of `terminalRows` that the windows are drawn on: all but the last,
// which is the key line's.
inline int WindowRows(int terminalRows) { return terminalRows > 1 ? terminalRows - 1 : terminalRows; }

// The keys of the control that has the focus in `window` (the active modal window).
std::string KeyHelpLine(const FrameWindow& window);
// The keys of a message box pop-up.
std::string MessageBoxKeyHelp(const MessageBoxKeys& box);

}  // namespace platform
