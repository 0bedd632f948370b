/*
 * Turns the steps a person could take into calls and events on the live window tree. A step on a
 * control finds it by id through Control, tests that it can take the step, and then acts through
 * the control's own methods, so the usual handlers run. A failed test throws UserInputError before
 * the step has changed anything, except that Type can also stop midway when its control goes away.
 * No state is kept here: focus and selection live in the window system and the controls.
 */
#include "platform/user_input.h"

#include <deque>

#include "platform/buttons.h"
#include "platform/container.h"
#include "platform/entry_field.h"
#include "platform/frame_window.h"
#include "platform/list_controls.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/transcript.h"
#include "platform/window.h"
#include "platform/window_system.h"

namespace platform {

namespace {

[[noreturn]] void Refuse(const std::string& text) { throw UserInputError(text); }

std::string Name(const Window& window) {
  return ControlKindName(window.Kind()) + " " + std::to_string(window.Id());
}

// The ids a person can reach, for the message that says what is there instead.
std::string ShowingIds(const Window& root) {
  std::string ids;
  // This is the same breadth-first walk as in Control, hidden subtrees left out, so the message
  // lists the ids that Control could have found.
  std::deque<const Window*> queue{&root};
  while (!queue.empty()) {
    const Window* window = queue.front();
    queue.pop_front();
    for (const Window* child : window->Children()) {
      if (!child->IsVisible()) continue;
      if (!ids.empty()) ids += ", ";
      ids += std::to_string(child->Id());
      queue.push_back(child);
    }
  }
  return ids.empty() ? "no control" : "controls " + ids;
}

// A person types letters: bytes that make none cannot come from a keyboard.
void RequireUtf8(const Window& control, const std::string& text) {
  if (!IsUtf8(text)) Refuse(Name(control) + " cannot take a text that is not UTF-8");
}

void RequireEnabled(const Window& control) {
  if (!control.IsEnabled()) Refuse(Name(control) + " is disabled");
}

void RequireChangeable(const ListBox& list) {
  // Only a drop-down can be read-only here; a list box of another type passes.
  const auto* drop = dynamic_cast<const DropDown*>(&list);
  if (drop != nullptr && drop->IsReadOnly()) Refuse(Name(list) + " is read-only");
}

// The test is on the C++ type, not on Kind(), so a class derived from T passes too. The text in
// `what` brings its own article, since it completes "is not ...".
template <class T>
T& As(Window& control, const char* what) {
  auto* typed = dynamic_cast<T*>(&control);
  if (typed == nullptr) Refuse(Name(control) + " is not " + what);
  return *typed;
}

// Cursor and selection move together, because Open prefers the cursored record and would otherwise
// open a different one from the record just selected.
void SelectRecord(Container& container, ContainerRecord* record) {
  container.SetCursored(record);
  container.Select(record);
}

}  // namespace

std::optional<KeyStroke> UserInput::KeyNamed(std::string_view name) {
  static constexpr std::pair<const char*, Key> kKeys[] = {
      {"tab", Key::kTab},       {"backtab", Key::kBackTab},   {"enter", Key::kEnter},   {"escape", Key::kEscape},
      {"up", Key::kUp},         {"down", Key::kDown},         {"left", Key::kLeft},     {"right", Key::kRight},
      {"home", Key::kHome},     {"end", Key::kEnd},           {"pageup", Key::kPageUp}, {"pagedown", Key::kPageDown},
      {"delete", Key::kDelete}, {"backspace", Key::kBackspace}, {"f1", Key::kF1},
  };
  // The space bar is not in the table because it is a character without a virtual key; the table's
  // entries are keys with character 0.
  if (EqualsIgnoringCase(name, "space")) return KeyStroke{Key::kNone, ' '};
  for (const auto& [keyName, key] : kKeys) {
    if (EqualsIgnoringCase(name, keyName)) return KeyStroke{key, 0};
  }
  return std::nullopt;
}

// The queue finishes one level before the next, so the shallowest match wins, and among siblings
// the earlier one. If a page holds an id 10 and root has its own child 10, root's child is
// returned, even when the page comes first. Root itself is not a candidate.
Window& UserInput::Control(Window& root, int id) {
  std::deque<Window*> queue{&root};
  while (!queue.empty()) {
    Window* window = queue.front();
    queue.pop_front();
    for (Window* child : window->Children()) {
      // A hidden child is not queued either, which puts everything below it out of reach.
      if (!child->IsVisible()) continue;
      if (child->Id() == id) return *child;
      queue.push_back(child);
    }
  }
  // Refuse does not return, so no reference has to be returned after it.
  Refuse("no control " + std::to_string(id) + " is showing in " + Describe(root) + " (it shows " + ShowingIds(root) + ")");
}

void UserInput::SetText(Window& root, int id, const std::string& text) {
  Window& control = Control(root, id);
  EntryField& field = As<EntryField>(control, "an entry field");
  RequireEnabled(field);
  if (field.IsReadOnly()) Refuse(Name(field) + " is read-only");
  RequireUtf8(field, text);
  // Focus moves only after the checks have passed; a refused text leaves it where it was.
  field.SetFocus();
  // The limit counts characters, not bytes: with a limit of 3, "né€x" becomes "né€", which is 6
  // bytes long.
  field.SetText(FirstCharacters(text, static_cast<std::size_t>(field.Limit())));
}

void UserInput::Type(Window& root, int id, const std::string& characters) {
  Window& control = Control(root, id);
  RequireEnabled(control);
  RequireUtf8(control, characters);
  control.SetFocus();
  // A handler may destroy the control between two bytes. The handle is therefore looked up again
  // for each byte, and a null result ends the typing before a window that is gone is touched.
  std::uintptr_t handle = control.Handle();
  // The loop runs over bytes, so "é" arrives as two events, 0xC3 and then 0xA9.
  for (char c : characters) {
    Window* target = Windows().FromHandle(handle);
    if (target == nullptr) Refuse("control " + std::to_string(id) + " went away while typing");
    Event event;
    event.kind = EventKind::kCharacter;
    event.character = c;
    target->Send(event);
  }
}

void UserInput::PressKey(Window& root, Key key, char character) {
  Window* target = Windows().Focus();
  // Root needs its own comparison because IsDescendantOf starts at the parent and is false for a
  // window tested against itself.
  if (target == nullptr || (target != &root && !target->IsDescendantOf(root))) target = &root;
  Event event;
  event.kind = EventKind::kCharacter;
  event.key = key;
  event.character = character;
  target->Send(event);
}

void UserInput::Check(Window& root, int id, bool on) {
  Window& control = Control(root, id);
  RequireEnabled(control);
  if (auto* box = dynamic_cast<CheckBox*>(&control)) {
    // A box already in the wanted state gets no click, so repeating the step has no further
    // effect.
    if (box->IsChecked() != on) box->Click();
    return;
  }
  if (auto* radio = dynamic_cast<RadioButton*>(&control)) {
    if (on && !radio->IsChecked()) radio->Click();
    // Switching off a button that is already off passes quietly; only a checked one is refused.
    if (!on && radio->IsChecked()) Refuse(Name(control) + " cannot be switched off; check another of its group");
    return;
  }
  Refuse(Name(control) + " is not a check box or radio button");
}

void UserInput::Select(Window& root, int id, int index) {
  Window& control = Control(root, id);
  RequireEnabled(control);
  if (auto* list = dynamic_cast<ListBox*>(&control)) {
    RequireChangeable(*list);
    // Indexes start at 0: a list of 3 items takes 0 to 2, and both -1 and 3 are refused.
    if (index < 0 || index >= list->Count()) {
      Refuse(Name(control) + " has no item " + std::to_string(index) + " (it holds " + std::to_string(list->Count()) + ")");
    }
    list->Select(index);
    return;
  }
  if (auto* container = dynamic_cast<Container*>(&control)) {
    // The index counts through the records in the order AllRecords gives them, and the size check
    // must come before the vector is indexed.
    std::vector<ContainerRecord*> records = container->AllRecords();
    if (index < 0 || index >= static_cast<int>(records.size())) {
      Refuse(Name(control) + " has no item " + std::to_string(index) + " (it holds " + std::to_string(records.size()) + ")");
    }
    SelectRecord(*container, records[static_cast<std::size_t>(index)]);
    return;
  }
  Refuse(Name(control) + " is not a list");
}

void UserInput::Select(Window& root, int id, const std::string& text) {
  Window& control = Control(root, id);
  RequireEnabled(control);
  if (auto* list = dynamic_cast<ListBox*>(&control)) {
    RequireChangeable(*list);
    int index = list->Find(text);
    if (index < 0) Refuse(Name(control) + " holds no item \"" + text + "\"");
    list->Select(index);
    return;
  }
  if (auto* container = dynamic_cast<Container*>(&control)) {
    for (ContainerRecord* record : container->AllRecords()) {
      // A record matches by its own text or by the text of its cell in column 0; the first match
      // in AllRecords order is taken.
      if (record->Text() == text || container->CellText(*record, 0) == text) {
        SelectRecord(*container, record);
        return;
      }
    }
    Refuse(Name(control) + " holds no item \"" + text + "\"");
  }
  Refuse(Name(control) + " is not a list");
}

namespace {

// Both forms of Deselect pass through here. The tests run in the order enabled, list, several
// selections, and the first that fails decides the message.
ListBox& SeveralSelectionList(Window& control) {
  RequireEnabled(control);
  auto& list = As<ListBox>(control, "a list");
  if (!list.IsMultipleSelection()) Refuse(Name(control) + " is not a list of several selections");
  return list;
}

}  // namespace

void UserInput::Deselect(Window& root, int id, int index) {
  ListBox& list = SeveralSelectionList(Control(root, id));
  if (index < 0 || index >= list.Count()) {
    Refuse(Name(list) + " has no item " + std::to_string(index) + " (it holds " + std::to_string(list.Count()) + ")");
  }
  list.Deselect(index);
}

void UserInput::Deselect(Window& root, int id, const std::string& text) {
  ListBox& list = SeveralSelectionList(Control(root, id));
  int index = list.Find(text);
  if (index < 0) Refuse(Name(list) + " holds no item \"" + text + "\"");
  list.Deselect(index);
}

void UserInput::Open(Window& root, int id) {
  Window& control = Control(root, id);
  RequireEnabled(control);
  if (auto* list = dynamic_cast<ListBox*>(&control)) {
    if (list->Selection() < 0) Refuse(Name(control) + " has no selected item to open");
    // The notification runs the list's own handlers first; if they leave it unhandled, it goes to
    // the owner, or to the parent when there is no owner.
    list->Notify(Notification::kEnter);
    return;
  }
  if (auto* container = dynamic_cast<Container*>(&control)) {
    // The cursored record comes first; the selected one serves only when there is no cursor.
    ContainerRecord* record = container->Cursored() != nullptr ? container->Cursored() : container->Selected();
    if (record == nullptr) Refuse(Name(control) + " has no cursored item to open");
    container->Notify(Notification::kEnter, record);
    return;
  }
  Refuse(Name(control) + " is not a list");
}

void UserInput::MouseOver(Window& root, int id, int index) {
  Window& control = Control(root, id);
  auto& container = As<Container>(control, "a container");
  std::vector<ContainerRecord*> records = container.AllRecords();
  if (index < 0 || index >= static_cast<int>(records.size())) {
    Refuse(Name(control) + " has no item " + std::to_string(index));
  }
  ContainerRecord* record = records[static_cast<std::size_t>(index)];
  Rect item = container.ItemRect(*record);
  Rect at = container.DesktopBounds();
  // The pointer is put at the item's centre in desktop coordinates. With the container at 100,50
  // and an item at 10,20 of size 40 by 16, that is 130,78.
  container.Notify(Notification::kMouseOver, record, at.x + item.x + item.width / 2, at.y + item.y + item.height / 2);
}

void UserInput::Press(Window& root, int id) {
  Window* control = nullptr;
  // The lookup comes first, so a showing button with id 1, 2 or 1518 is clicked like any other.
  // Only when none is showing does the id go to root as a command; for other ids the error is
  // thrown on.
  try {
    control = &Control(root, id);
  } catch (const UserInputError&) {
    if (id != 1 && id != 2 && id != 1518) throw;
  }
  if (control == nullptr) {
    root.SendCommand(id);
    return;
  }
  // A showing but disabled button is refused here and does not fall back to the command, because
  // its lookup succeeded.
  RequireEnabled(*control);
  As<Button>(*control, "a button").Click();
}

void UserInput::Close(FrameWindow& frame) { frame.Close(); }

std::string UserInput::Describe(const MessageBoxRecord& box) {
  return "message box \"" + Transcript::Escape(box.title) + "\" \"" + Transcript::Escape(box.text) + "\"";
}

std::string UserInput::Describe(const Window& window) {
  // A frame is named by its id and text, any other window by its kind and id.
  if (dynamic_cast<const FrameWindow*>(&window) != nullptr) {
    return "dialog " + std::to_string(window.Id()) + " \"" + window.Text() + "\"";
  }
  return Name(window);
}

}  // namespace platform
