/*
 * Runs the window model on curses in one repeated round: move the clock on, draw everything, wait
 * briefly for a key, hand it to the model. DrawActive builds the picture in memory and Show copies
 * it to the terminal, so a drawing holds no state from the one before. Message boxes and help
 * panels run their own loop in PopUpKey and keep the caller waiting until they are closed. open_
 * tells whether curses holds the terminal, and lastTime_ is the real time up to which the window
 * system's clock has been moved.
 */
#include "platform/terminal_driver.h"

#include <curses.h>

#include <algorithm>
#include <clocale>
#include <cstdio>

#include "platform/cell_screen.h"
#include "platform/clock.h"
#include "platform/frame_window.h"
#include "platform/key_help.h"
#include "platform/screen_painter.h"
#include "platform/terminal_restore.h"
#include "platform/user_input.h"
#include "platform/window_system.h"

namespace platform {

namespace {

// Between keys the driver looks again this often, so timers and messages posted from other
// threads are not kept waiting.
constexpr int kLongestWait = 100;
// Work that held the window thread longer does not fire a timer more often than this.
constexpr std::uint64_t kLongestCatchUp = 1000;

// Alt with an arrow: the sequences terminals send for it, and the codes curses gives them
// where its description of the terminal names none.
struct BoundKey {
  const char* sequence;
  Key key;
};
constexpr BoundKey kBoundKeys[] = {
    {"\033[1;3B", Key::kAltDown}, {"\033[1;3A", Key::kAltUp},      // xterm and its kin
    {"\033\033[B", Key::kAltDown}, {"\033\033[A", Key::kAltUp},  // Esc before the arrow
    {"\033\033OB", Key::kAltDown}, {"\033\033OA", Key::kAltUp},
};
// Past the predefined KEY_ constants, so a code given out here cannot meet a case of the switch in
// KeyOf.
constexpr int kFirstBoundCode = KEY_MAX + 1;

// Needs initscr first, since curses keeps the key table with the terminal. Several sequences may
// stand for one key, so the result can hold the same Key under different codes.
std::vector<std::pair<int, Key>> BindKeys() {
  std::vector<std::pair<int, Key>> codes;
  int next = kFirstBoundCode;
  for (const BoundKey& bound : kBoundKeys) {
    int code = key_defined(bound.sequence);
    // key_defined gives 0 for an unknown sequence and a negative number for one that conflicts
    // with a longer one. Only then is a new code tried, and `next` moves on only when curses
    // accepts it; a sequence that stays without a code is left out.
    if (code <= 0 && define_key(bound.sequence, next) == OK) code = next++;
    if (code > 0) codes.emplace_back(code, bound.key);
  }
  return codes;
}

// Turns a curses code into a key or a character, never both. The taught codes are looked up first
// because they are known only at run time. False means the code has no meaning here, as with F2,
// and NextKey then reports it like a wait without a key.
bool KeyOf(int code, const std::vector<std::pair<int, Key>>& bound, KeyStroke& stroke) {
  stroke = KeyStroke{};
  for (const auto& [boundCode, key] : bound) {
    if (code == boundCode) {
      stroke.key = key;
      return true;
    }
  }
  switch (code) {
    case '\t': stroke.key = Key::kTab; return true;
    case KEY_BTAB: stroke.key = Key::kBackTab; return true;
    case '\n':
    case '\r':
    case KEY_ENTER: stroke.key = Key::kEnter; return true;
    case 27: stroke.key = Key::kEscape; return true;
    case KEY_BACKSPACE:
    case 127:
    case 8: stroke.key = Key::kBackspace; return true;
    case KEY_DC: stroke.key = Key::kDelete; return true;
    case KEY_UP: stroke.key = Key::kUp; return true;
    case KEY_DOWN: stroke.key = Key::kDown; return true;
    case KEY_LEFT: stroke.key = Key::kLeft; return true;
    case KEY_RIGHT: stroke.key = Key::kRight; return true;
    case KEY_HOME:
    case KEY_FIND: stroke.key = Key::kHome; return true;
    case KEY_END:
    case KEY_SELECT: stroke.key = Key::kEnd; return true;
    case KEY_PPAGE: stroke.key = Key::kPageUp; return true;
    case KEY_NPAGE: stroke.key = Key::kPageDown; return true;
    case KEY_F(1): stroke.key = Key::kF1; return true;
    case KEY_F(4): stroke.key = Key::kF4; return true;
    default:
      // Bytes from 0x80 up pass as they are, so a UTF-8 character of two bytes arrives as two
      // strokes.
      if (code >= 0x20 && code < 0x100 && code != 0x7f) {
        stroke.character = static_cast<char>(code);
        return true;
      }
      return false;
  }
}

attr_t AttributesOf(unsigned cell) {
  attr_t attributes = A_NORMAL;
  if (cell & kCellReverse) attributes |= A_REVERSE;
  if (cell & kCellBold) attributes |= A_BOLD;
  if (cell & kCellDim) attributes |= A_DIM;
  if (cell & kCellUnderline) attributes |= A_UNDERLINE;
  return attributes;
}

}  // namespace

TerminalDriver::TerminalDriver() {
  // The terminal's character set decides how the texts' UTF-8 is shown; nothing else of the
  // run follows the user's locale.
  std::setlocale(LC_CTYPE, "");
  restore_ = std::make_unique<TerminalRestoreOnSignal>(fileno(stdout));
  initscr();
  cbreak();
  noecho();
  // Without newline translation Enter arrives as '\r', which KeyOf takes as well as '\n'.
  nonl();
  keypad(stdscr, TRUE);
  boundKeys_ = BindKeys();
  // Escape also begins the arrow sequences, so curses waits after it for more bytes; 25
  // milliseconds keep a plain Escape quick.
  set_escdelay(25);
  // Arm looks up terminal strings with tigetstr, which works only after initscr has read the
  // terminal's description.
  restore_->Arm();
  open_ = true;
  lastTime_ = MonotonicMilliseconds();
}

TerminalDriver::~TerminalDriver() {
  // restore_ is destroyed after this body, so a signal during endwin still finds the saved
  // settings.
  if (open_) endwin();
}

// Clearing open_ keeps the destructor from calling endwin a second time; a later Show takes the
// terminal back.
void TerminalDriver::SessionEnded() {
  if (open_) endwin();
  open_ = false;
}

void TerminalDriver::Show(const CellScreen& screen, const std::string& keys) {
  if (!open_) {
    refresh();  // back after the end of a session
    open_ = true;
  }
  erase();
  for (int row = 0; row < screen.Rows(); ++row) {
    for (int column = 0; column < screen.Columns(); ++column) {
      const Cell& cell = screen.At(column, row);
      attrset(AttributesOf(cell.attributes));
      // Each cell is placed at its own column, so the width of one glyph cannot shift those after
      // it.
      mvaddstr(row, column, cell.glyph.c_str());
    }
  }
  // The foot of the terminal, below the drawing, names the keys.
  if (screen.Rows() < getmaxy(stdscr)) {
    CellScreen foot(screen.Columns(), 1);
    // The added blanks fill the reversed bar to the edge however short the key names are: 30 bytes
    // of names on 80 columns make 111, and Write is given the width 80. The max keeps a negative
    // width from becoming a huge size.
    foot.Write(0, 0, " " + keys + std::string(static_cast<std::size_t>(std::max(0, screen.Columns())), ' '), 0,
               screen.Columns());
    attrset(A_REVERSE);
    for (int column = 0; column < foot.Columns(); ++column) mvaddstr(screen.Rows(), column, foot.At(column, 0).glyph.c_str());
  }
  attrset(A_NORMAL);
  if (auto cursor = screen.Cursor()) {
    curs_set(1);
    // Moved last, because each mvaddstr above leaves the cursor behind its own text.
    move(cursor->row, cursor->column);
  } else {
    curs_set(0);
  }
  refresh();
}

// Asks curses for the size each time, which is how a resized terminal gets a fitting picture. The
// wait message is painted after the windows and so lies over them.
std::unique_ptr<CellScreen> TerminalDriver::DrawActive() {
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  auto screen = std::make_unique<CellScreen>(columns, WindowRows(rows));
  ScreenPainter::PaintWindows(*screen, Windows().ModalStack());
  if (const std::optional<std::string>& wait = Windows().WaitMessage()) ScreenPainter::PaintWaitMessage(*screen, *wait);
  return screen;
}

bool TerminalDriver::NextKey(int milliseconds, KeyStroke& stroke) {
  // A negative timeout would make getch block until a key comes, and timers would stand still.
  timeout(std::max(0, milliseconds));
  int code = getch();
  if (code == ERR || code == KEY_RESIZE) return false;
  return KeyOf(code, boundKeys_, stroke);
}

std::string TerminalDriver::ActiveKeys() const {
  FrameWindow* window = Windows().ActiveModal();
  return window != nullptr ? KeyHelpLine(*window) : std::string();
}

// Draws again after each wait without a key. The window system's clock is not moved here: the next
// FollowRealTime counts the time spent, up to its limit, unless a starting modal window resets
// lastTime_ first.
KeyStroke TerminalDriver::PopUpKey(const std::function<void(CellScreen&)>& paint, const std::string& keys) {
  for (;;) {
    std::unique_ptr<CellScreen> screen = DrawActive();
    paint(*screen);
    Show(*screen, keys);
    KeyStroke stroke;
    if (NextKey(kLongestWait, stroke)) return stroke;
  }
}

void TerminalDriver::FollowRealTime() {
  const std::uint64_t now = MonotonicMilliseconds();
  // With 3200 milliseconds since the last look the clock moves by 1000, and the other 2200 are
  // dropped, not made up later.
  const std::uint64_t passed = std::min(now - lastTime_, kLongestCatchUp);
  // Set before the clock is advanced: a timer may open a modal window whose own steps come back
  // here, and the same time would be counted twice.
  lastTime_ = now;
  if (passed > 0) Windows().AdvanceClock(passed);
}

void TerminalDriver::ModalStarted(FrameWindow& /*window*/) {
  // Time that passed before the window started is not charged to its timers.
  lastTime_ = MonotonicMilliseconds();
  Show(*DrawActive(), ActiveKeys());
}

bool TerminalDriver::Step(FrameWindow& window) {
  FollowRealTime();
  // The timers just fired may have dismissed this window or put another on top. Returning without
  // a key lets the caller look at the window again first.
  if (window.IsDismissed() || Windows().ActiveModal() != &window) return true;
  Show(*DrawActive(), ActiveKeys());
  int wait = kLongestWait;
  if (auto due = Windows().NextTimerDue()) {
    const std::uint64_t clock = Windows().ClockMilliseconds();
    // At clock 1000 a timer due at 1040 gives a wait of 40, one due at 5000 gives 100, and one due
    // at 990 gives 0. The comparison comes first because the unsigned difference would wrap, and
    // the limit is applied before narrowing to int.
    wait = *due <= clock ? 0 : static_cast<int>(std::min<std::uint64_t>(*due - clock, kLongestWait));
  }
  KeyStroke stroke;
  if (!NextKey(wait, stroke)) return true;
  UserInput::PressKey(window, stroke.key, stroke.character);
  return true;
}

int TerminalDriver::AnswerMessageBox(const MessageBoxRecord& box) {
  // Lives across the loop, because it holds the focused button between strokes; a key that gives
  // no answer only leads to a new drawing.
  MessageBoxKeys keys(box.buttons);
  for (;;) {
    const KeyStroke stroke = PopUpKey(
        [&](CellScreen& screen) { ScreenPainter::PaintMessageBox(screen, box, keys.Focused()); }, MessageBoxKeyHelp(keys));
    if (std::optional<int> answer = keys.Press(stroke.key, stroke.character)) return *answer;
  }
}

void TerminalDriver::HelpShown(const HelpPanel& panel) {
  int first = 0;
  for (;;) {
    // `first` is captured by reference, so each redraw shows the position the last key left.
    const KeyStroke stroke = PopUpKey([&](CellScreen& screen) { ScreenPainter::PaintHelpPanel(screen, panel, first); },
                                      "Arrows scroll  Enter close  Esc close");
    switch (stroke.key) {
      case Key::kUp: --first; break;
      case Key::kDown: ++first; break;
      case Key::kPageUp: first -= 10; break;
      case Key::kPageDown: first += 10; break;
      case Key::kHome: first = 0; break;
      case Key::kEnd: first = 1 << 20; break;  // the painter keeps it at the last that fills the pop-up
      case Key::kEnter:
      case Key::kEscape: return;
      case Key::kNone:
        // A space arrives as a character without a key, hence its place under kNone; other
        // characters leave the panel open.
        if (stroke.character == ' ') return;
        break;
      default: break;
    }
  }
}

void TerminalDriver::HelpPanelMissing(const std::string& title, int number) {
  ShowNoHelp(title, "No help is available for this window: the help file has no panel " + std::to_string(number) + ".");
}

void TerminalDriver::HelpUnavailable(const std::string& title) {
  ShowNoHelp(title, "No help is available for this window.");
}

void TerminalDriver::ShowNoHelp(const std::string& title, const std::string& text) {
  MessageBoxRecord box;
  box.title = title;
  box.text = text;
  AnswerMessageBox(box);
}

// Drawn at once, since the work that follows may hold the thread and no Step would come.
// DrawActive reads the text from the window system, so it must already be set there when this is
// called.
void TerminalDriver::WaitMessageChanged(const std::optional<std::string>& /*text*/) { Show(*DrawActive(), ActiveKeys()); }

void TerminalDriver::Beeped(int /*frequency*/, int /*milliseconds*/) {
  // After SessionEnded curses no longer holds the terminal, and the beep is dropped.
  if (open_) beep();
}

}  // namespace platform
