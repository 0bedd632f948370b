/*
 * Builds the key line from the focus outwards: first the keys the focused control answers itself,
 * then the words for Enter and Esc, taken from the innermost frame that has a labelled button for
 * them. A message box has no frames to walk here, so its line is made from its answers alone.
 */
#include "platform/key_help.h"

#include <algorithm>

#include "platform/buttons.h"
#include "platform/container.h"
#include "platform/entry_field.h"
#include "platform/frame_window.h"
#include "platform/list_controls.h"
#include "platform/message_box.h"
#include "platform/screen_painter.h"
#include "platform/window_system.h"

namespace platform {

namespace {

// A button's label as a key's word: without the dots that say a dialog follows.
std::string Word(std::string label) {
  while (!label.empty() && label.back() == '.') label.pop_back();
  // "Options..." gives "Options"; a label of dots alone gives an empty word, which the callers
  // treat as no label.
  return label;
}

// The frames from the focus's own out to the window: a page inside the window passes the
// keys it does not answer on to it.
std::vector<const FrameWindow*> FramesOut(const Window* focus, const FrameWindow& window) {
  std::vector<const FrameWindow*> frames;
  for (const Window* at = focus; at != nullptr && at != &window; at = at->Parent()) {
    if (auto* frame = dynamic_cast<const FrameWindow*>(at)) frames.push_back(frame);
  }
  // The window goes in last, and alone when the focus is null or the window itself, so the list is
  // never empty.
  frames.push_back(&window);
  return frames;
}

std::string EnterWord(const std::vector<const FrameWindow*>& frames) {
  for (const FrameWindow* frame : frames) {
    if (PushButton* button = frame->DefaultButton(); button != nullptr && !Word(button->Text()).empty()) {
      return Word(button->Text());
    }
  }
  return "OK";
}

std::string EscapeWord(const std::vector<const FrameWindow*>& frames) {
  for (const FrameWindow* frame : frames) {
    const std::vector<PushButton*> buttons = frame->ShowingButtons();
    // The button is found by its id and not its text, so the line shows whatever label it bears;
    // without a label the search goes on to the next frame out.
    const auto cancel = std::find_if(buttons.begin(), buttons.end(), [](PushButton* button) { return button->Id() == 2; });
    if (cancel != buttons.end() && !Word((*cancel)->Text()).empty()) return Word((*cancel)->Text());
  }
  return "Cancel";
}

// What the keys of the control do beside Tab, Enter, Esc and F1.
std::string OwnKeys(const Window& focus) {
  if (dynamic_cast<const CheckBox*>(&focus) != nullptr) return "Space check";
  if (dynamic_cast<const RadioButton*>(&focus) != nullptr) return "Arrows choose";
  // DropDown is a ListBox too, so it has to be tested first or it would get the list's words.
  if (auto* drop = dynamic_cast<const DropDown*>(&focus)) return drop->IsReadOnly() ? "" : "Arrows choose  Space list";
  if (auto* list = dynamic_cast<const ListBox*>(&focus)) {
    return list->IsMultipleSelection() ? "Arrows move  Space select" : "Arrows select";
  }
  if (dynamic_cast<const Container*>(&focus) != nullptr) return "Arrows select";
  return "";
}

}  // namespace

std::string KeyHelpLine(const FrameWindow& window) {
  Window* focus = Windows().Focus();
  // A focus outside this window says nothing about its keys; dropped, it leaves Tab and F1 and the
  // window's own Enter and Esc.
  if (focus != nullptr && focus != &window && !focus->IsDescendantOf(window)) focus = nullptr;
  // An open list takes Enter and Esc before any button can, so the buttons' words would mislead
  // here.
  if (auto* drop = dynamic_cast<const DropDown*>(focus); drop != nullptr && drop->IsListOpen()) {
    return "Arrows move  Enter take  Esc close";
  }
  const std::vector<const FrameWindow*> frames = FramesOut(focus, window);
  std::string line = "Tab next";
  const std::string own = focus != nullptr ? OwnKeys(*focus) : "";
  if (!own.empty()) line += "  " + own;
  auto* button = dynamic_cast<const PushButton*>(focus);
  // A focused push button comes before the default one: on "Browse..." the line says "Enter
  // Browse" even where the default is "OK".
  line += "  Enter " + (button != nullptr && !Word(button->Text()).empty() ? Word(button->Text()) : EnterWord(frames));
  line += "  Esc " + EscapeWord(frames);
  return line + "  F1 Help";
}

std::string MessageBoxKeyHelp(const MessageBoxKeys& box) {
  // With a single answer there is nothing to tab to.
  std::string line = box.Answers().size() > 1 ? "Tab next  " : "";
  line += "Enter " + AnswerLabel(box.FocusedAnswer());
  if (std::optional<int> escape = box.EscapeAnswer()) line += "  Esc " + AnswerLabel(*escape);
  return line;
}

}  // namespace platform
