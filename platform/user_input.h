#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/event.h"

// What a person can do to a dialog, for every driver alike. Controls are looked up by id
// among the showing descendants of `root`, nearest first (so a hidden page's controls are
// out of reach); a control that is missing, hidden, disabled or of a kind that cannot take
// the step gives UserInputError with a text saying what is there instead.
namespace platform {

class Window;
class FrameWindow;
struct MessageBoxRecord;

class UserInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A key as a person presses it: a virtual key, or a character (the space bar is ' ').
struct KeyStroke {
  Key key = Key::kNone;
  char character = 0;
};

class UserInput {
 public:
  // "tab", "backtab", "enter", "escape", "space", "up", "down", "left", "right", "home",
  // "end", "pageup", "pagedown", "delete", "backspace", "f1" (any case); nullopt for others.
  static std::optional<KeyStroke> KeyNamed(std::string_view name);
  static Window& Control(Window& root, int id);
  // Entry field: its text is replaced (at most its limit of characters, cut after a whole
  // one; not read-only). A text that is not UTF-8 is refused, here and in Type.
  static void SetText(Window& root, int id, const std::string& text);
  // Entry field: focus, then each character goes through the field's handlers, a key for
  // each of its bytes, as a terminal delivers them.
  static void Type(Window& root, int id, const std::string& characters);
  // A key to the focus window (to root when the focus is outside it).
  static void PressKey(Window& root, Key key, char character = 0);
  // Check box: a click when the state differs; radio button: a click to check it (a radio
  // button cannot be switched off by the user).
  static void Check(Window& root, int id, bool on);
  // List box, drop-down, container or tree: select the item at `index` (container and tree:
  // depth-first order) or the first whose text equals `text`.
  static void Select(Window& root, int id, int index);
  static void Select(Window& root, int id, const std::string& text);
  // List box of several selections: the item at `index`, or the first whose text equals
  // `text`, loses its selection.
  static void Deselect(Window& root, int id, int index);
  static void Deselect(Window& root, int id, const std::string& text);
  // Open the selected item (kEnter).
  static void Open(Window& root, int id);
  // Container or tree: the pointer moves onto the item at `index`.
  static void MouseOver(Window& root, int id, int index);
  // A push button (or check box, radio button) is clicked; with no such control, 1 (OK),
  // 2 (Cancel) and 1518 (Help) are sent to root as commands.
  static void Press(Window& root, int id);
  static void Close(FrameWindow& frame);
  // "dialog 500 \"Title\"": how a window is named in messages.
  static std::string Describe(const Window& window);
  // "message box \"Title\" \"Text\"", each text on one line.
  static std::string Describe(const MessageBoxRecord& box);
};

}  // namespace platform
