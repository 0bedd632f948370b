/*
 * Checks a drawn screen against the windows it should show, by searching the screen's text.
 * Collect walks the visible controls below a window and gathers the expected pieces that the
 * screen lacks, so an empty result means that all were found. FrameIsWhole looks only at the
 * outermost non-empty rows, for their corners and the title.
 */
#include "support/screen_texts.h"

#include "platform/text.h"

namespace {

// The text up to the end of its first word, blanks before it kept.
std::string FirstWord(const std::string& text) {
  // "  Use TCP" gives "  Use"; a text of blanks alone comes back unchanged.
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return text;
  return text.substr(0, text.find(' ', start));
}

void Collect(const std::string& text, const platform::Window& parent, std::vector<std::string>& missing) {
  for (const platform::Window* control : parent.Children()) {
    if (!control->IsVisible()) continue;
    // Children come before the test for text and size, so those of a control without text or area
    // are still checked.
    Collect(text, *control, missing);
    if (control->Text().empty() || control->Bounds().width == 0 || control->Bounds().height == 0) continue;
    const std::string& own = control->Text();
    std::vector<std::string> parts;
    switch (control->Kind()) {
      case platform::ControlKind::kPushButton: parts = {own}; break;  // "[ " or "[>" before it
      case platform::ControlKind::kGroupBox: parts = {" " + own + " "}; break;
      // A box's text wraps after its mark as a static text does.
      case platform::ControlKind::kCheckBox: parts = {"] " + FirstWord(own)}; break;
      case platform::ControlKind::kRadioButton: parts = {") " + FirstWord(own)}; break;
      case platform::ControlKind::kStaticText: break;
      default: continue;
    }
    // A wrapped text can break between words, so each is sought alone: a check box "Use TCP" gives
    // "] Use", "Use" and "TCP".
    if (control->Kind() != platform::ControlKind::kPushButton && control->Kind() != platform::ControlKind::kGroupBox) {
      for (const std::string& word : platform::Words(own)) parts.push_back(word);
    }
    for (const std::string& part : parts) {
      if (text.find(part) == std::string::npos) missing.push_back("control " + std::to_string(control->Id()) + ": " + part);
    }
  }
}

}  // namespace

std::vector<std::string> TextsNotWhole(const platform::CellScreen& screen, const platform::Window& window) {
  const std::string text = screen.Text();
  std::vector<std::string> missing;
  Collect(text, window, missing);
  // A text cut all the same ends in "…".
  if (text.find("…") != std::string::npos) missing.push_back("a text ends in …");
  return missing;
}

bool FrameIsWhole(const platform::CellScreen& screen, const std::string& title) {
  int top = 0;
  while (top < screen.Rows() && screen.Line(top).empty()) ++top;
  int bottom = screen.Rows() - 1;
  while (bottom > top && screen.Line(bottom).empty()) --bottom;
  for (int row : {top, bottom}) {
    const std::string line = platform::Strip(screen.Line(row));
    // The size test keeps a lone "+" from passing as both corners.
    if (line.size() < 2 || line.front() != '+' || line.back() != '+') return false;
  }
  return screen.Line(top).find(" " + title + " ") != std::string::npos;
}
