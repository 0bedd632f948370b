#pragma once

#include <algorithm>
#include <cstdint>

// What a window's handlers and its default processing see.
namespace platform {

class Window;
class ContainerRecord;
class PresentationSpace;

enum class EventKind {
  kCommand,    // id: command number; control: the push button, when one was pressed
  kControl,    // a control's notification: id: control id; control; notification; record
  kCharacter,  // a key typed: character (0 for a virtual key) and key
  kFocus,      // gaining: this window gets the focus (else it loses it); other: the window on the other side
  kUser,       // a user message: id: message number; param1, param2
  kPaint,      // paint: the presentation space to draw in
  kTimer,      // id: timer id
  kHelp,       // the host's help request for this window (F1, command 1518, Window::RequestHelp)
  kClose,      // the user closes the window; by default a modal dialog ends with 0
};

enum class Notification {
  kNone,
  kChanged,         // entry field text set or typed
  kClicked,         // check box, radio button (click only; setting the state in code raises none)
  kSelected,        // list box or drop-down selection changed
  kEnter,           // list box item or container record opened (double click, Enter); record for a container
  kItemSelected,    // container or tree: record gained the selection
  kItemDeselected,  // container or tree: record lost it (raised before the new record's kItemSelected)
  kMouseOver,       // container or tree: the pointer moved onto record (pointerX, pointerY on the desktop)
};

enum class Key {
  kNone,       // a character key: see Event::character (the space bar is ' ')
  kTab, kBackTab, kEnter, kEscape, kBackspace, kF1, kUp, kDown,
  kLeft, kRight, kHome, kEnd, kDelete, kPageUp, kPageDown,
  kF4, kAltDown, kAltUp,  // a drop-down's list opens and closes
};

// Where the cursor of a list of `count` items, on item `at` (-1: none), goes on `key`: up,
// down, home, end, and page up and page down by `page` items, stopping at the ends (from
// none to the first); -1 when the key moves nothing or the list is empty.
inline int CursorAfterKey(Key key, int at, int count, int page) {
  if (count <= 0) return -1;
  const int last = count - 1;
  switch (key) {
    case Key::kUp: return at < 0 ? 0 : std::max(0, at - 1);
    case Key::kDown: return at < 0 ? 0 : std::min(last, at + 1);
    case Key::kHome: return 0;
    case Key::kEnd: return last;
    case Key::kPageUp: return at < 0 ? 0 : std::max(0, at - page);
    case Key::kPageDown: return at < 0 ? 0 : std::min(last, at + page);
    default: return -1;
  }
}

struct Event {
  EventKind kind = EventKind::kCommand;
  Window* window = nullptr;       // the window whose handlers run now
  int id = 0;
  Window* control = nullptr;
  Notification notification = Notification::kNone;
  ContainerRecord* record = nullptr;
  char character = 0;
  Key key = Key::kNone;
  bool gaining = false;
  Window* other = nullptr;
  std::uintptr_t param1 = 0, param2 = 0;
  int pointerX = 0, pointerY = 0;
  PresentationSpace* paint = nullptr;
  long result = 0;                // a handler's answer, as a window procedure returns one
};

// The user message numbers start here, as on the host.
inline constexpr int kFirstUserMessage = 0x1000;

}  // namespace platform
