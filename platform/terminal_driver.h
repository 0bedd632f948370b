#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/window_driver.h"

// The terminal driver: a person works the window model at the keyboard of a text terminal
// (ncurses). It draws the active modal window (ScreenPainter) and feeds the model every key
// pressed (UserInput::PressKey), so the keys mean what the model makes of them; message
// boxes and help panels are pop-ups whose buttons are chosen with Tab, the arrows, Enter
// and Escape; a please-wait message is a pop-up while the work runs; the terminal's last
// row names the keys of the focus (KeyHelpLine); the beep is the terminal's; the drawing
// follows a change of the terminal's size. Timers fire in real time: between keys the window system's clock follows the
// real one.
namespace platform {

class CellScreen;
struct KeyStroke;
class TerminalRestoreOnSignal;

class TerminalDriver : public WindowDriver {
 public:
  TerminalDriver();            // takes the terminal
  ~TerminalDriver() override;  // gives it back as it was

  void ModalStarted(FrameWindow& window) override;
  bool Step(FrameWindow& window) override;
  int AnswerMessageBox(const MessageBoxRecord& box) override;
  void HelpShown(const HelpPanel& panel) override;
  void HelpPanelMissing(const std::string& title, int number) override;
  void HelpUnavailable(const std::string& title) override;
  void Beeped(int frequency, int milliseconds) override;
  void WaitMessageChanged(const std::optional<std::string>& text) override;
  void SessionEnded() override;

 private:
  // A key from the terminal, waiting at most `milliseconds`; false when none came. A change
  // of the terminal's size counts as no key (the next drawing fits the new size).
  bool NextKey(int milliseconds, KeyStroke& stroke);
  // The drawing, and below it on the terminal's last row the line that names the keys.
  void Show(const CellScreen& screen, const std::string& keys);
  // The key line of the active modal window's focus.
  std::string ActiveKeys() const;
  // A pop-up that tells why F1 shows no panel, closed by any answer.
  void ShowNoHelp(const std::string& title, const std::string& text);
  // The modal windows, the active one over those under it, drawn on a screen of the
  // terminal's size but its last row.
  std::unique_ptr<CellScreen> DrawActive();
  // The next key while a pop-up shows over the active window, drawn again (`paint`) until
  // one comes.
  KeyStroke PopUpKey(const std::function<void(CellScreen&)>& paint, const std::string& keys);
  void FollowRealTime();

  std::unique_ptr<TerminalRestoreOnSignal> restore_;
  bool open_ = false;
  // Curses' codes for the keys it is taught (Alt with an arrow).
  std::vector<std::pair<int, Key>> boundKeys_;
  std::uint64_t lastTime_ = 0;
};

}  // namespace platform
