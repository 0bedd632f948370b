/*
 * Builds frames from dialog templates, supplies the keyboard and closing behaviour common to them,
 * and makes the control objects for template entries. A constructor that takes a template passes
 * through Build, which adopts one control per entry. Focus movement and the choice of the button
 * for Enter walk the child windows afresh on each call, so they follow controls as these are
 * shown, hidden or disabled. The modal loop runs in the window system: Dismiss leaves the result
 * and a flag in the frame.
 */
#include "platform/frame_window.h"

#include "platform/buttons.h"
#include "platform/container.h"
#include "platform/entry_field.h"
#include "platform/library_error.h"
#include "platform/list_controls.h"
#include "platform/static_controls.h"
#include "platform/system_values.h"
#include "platform/window_system.h"

namespace platform {

namespace {

// The reference points into the resource library, so nothing is copied. Both failures throw, which
// ends the construction of the frame before it has any controls.
const DialogTemplate& TemplateOf(int templateId) {
  const ResourceLibrary* library = Windows().Resources();
  if (library == nullptr) VELMORAD_THROW("the resource library cannot be opened");
  const DialogTemplate* dialog = library->Dialog(templateId);
  if (dialog == nullptr) {
    VELMORAD_THROW("dialog template " + std::to_string(templateId) + " is not in the resource library");
  }
  return *dialog;
}

}  // namespace

FrameWindow::FrameWindow(int templateId, Window* parent, Window* owner)
    : Window(templateId, parent, owner, {}, {}, ControlKind::kFrame) {
  Build(TemplateOf(templateId));
}

FrameWindow::FrameWindow(const DialogTemplate& dialog, Window* parent, Window* owner)
    : Window(dialog.id, parent, owner, {}, {}, ControlKind::kFrame) {
  Build(dialog);
}

FrameWindow::FrameWindow(int id, Window* parent, Window* owner, Rect bounds, std::string title)
    : Window(id, parent, owner, bounds, std::move(title), ControlKind::kFrame) {}

// The base window was constructed with an empty rectangle and title, as the template may only be
// looked up in the constructor body; both are filled in here, before the controls are added.
void FrameWindow::Build(const DialogTemplate& dialog) {
  templateId_ = dialog.id;
  SetBounds(dialog.rect);
  SetText(dialog.title);
  for (const ControlTemplate& control : dialog.controls) Adopt(CreateControl(control, *this));
}

int FrameWindow::ShowModally() { return Windows().RunModal(*this); }

// A modal frame is not hidden here, as its loop is still running and hides it on the way out. A
// frame without a loop has to hide itself.
void FrameWindow::Dismiss(int result) {
  result_ = result;
  dismissed_ = true;
  if (!modal_) Hide();
}

// Lays the client out at once instead of waiting for the next change of size. Null takes the
// client away.
void FrameWindow::SetClient(Window* client) {
  client_ = client;
  BoundsChanged();
}

// The rectangle is relative to the frame, with y counted from the bottom: the title bar is taken
// off the height but not added to y. With frame widths of 4 and a title bar of 20, a frame of 200
// by 100 gives x 4, y 4, width 192, height 72. A frame too small for its borders gives 0, not a
// negative size.
Rect FrameWindow::ClientBounds() const {
  const int frameWidth = QuerySystemValue(SystemValue::kDialogFrameWidth);
  const int frameHeight = QuerySystemValue(SystemValue::kDialogFrameHeight);
  const int title = QuerySystemValue(SystemValue::kTitleBarHeight);
  Rect bounds = Bounds();
  Rect client;
  client.x = frameWidth;
  client.y = frameHeight;
  client.width = std::max(0, bounds.width - 2 * frameWidth);
  client.height = std::max(0, bounds.height - 2 * frameHeight - title);
  return client;
}

// A client that has been moved to another parent keeps its own bounds, since this rectangle would
// mean nothing there.
void FrameWindow::BoundsChanged() {
  if (client_ != nullptr && client_->Parent() == this) client_->SetBounds(ClientBounds());
}

namespace {

// Depth first, a window before its children. A window that is no stop itself is still searched, so
// that stops inside a plain grouping window are found.
void CollectTabStops(const Window& window, std::vector<Window*>& order) {
  for (Window* child : window.Children()) {
    if (dynamic_cast<FrameWindow*>(child) != nullptr) continue;
    if (child->IsTabStop() && child->IsEnabled() && child->IsShowing()) order.push_back(child);
    CollectTabStops(*child, order);
  }
}

}  // namespace

std::vector<Window*> FrameWindow::TabOrder() const {
  std::vector<Window*> order;
  CollectTabStops(*this, order);
  return order;
}

namespace {

// A radio group is reached through the first button of it that is a tab stop, and left
// from any: however many of its buttons a template marks, the group is one stop.
Window* StopOf(Window* focus, const std::vector<Window*>& order) {
  if (auto* radio = dynamic_cast<RadioButton*>(focus)) {
    for (RadioButton* member : radio->Group()) {
      if (std::find(order.begin(), order.end(), member) != order.end()) return member;
    }
  }
  return focus;
}

// For an entry field, radio buttons A and B of one group, and a push button, all tab stops, the
// result is field, A, button: B is dropped because its group is represented by A.
std::vector<Window*> OneStopPerGroup(const std::vector<Window*>& order) {
  std::vector<Window*> stops;
  for (Window* stop : order) {
    if (StopOf(stop, order) == stop) stops.push_back(stop);
  }
  return stops;
}

// Disabled buttons are collected too, unlike in the tab order; DefaultButton relies on this.
void CollectButtons(const Window& window, std::vector<PushButton*>& buttons) {
  for (Window* child : window.Children()) {
    if (dynamic_cast<FrameWindow*>(child) != nullptr) continue;
    if (auto* button = dynamic_cast<PushButton*>(child); button != nullptr && button->IsShowing()) {
      buttons.push_back(button);
    }
    CollectButtons(*child, buttons);
  }
}

}  // namespace

// The checked button need not be a tab stop itself. With none checked, or the checked one disabled
// or hidden, the stop is returned as it came.
Window* FrameWindow::GroupFocus(Window* stop) {
  if (auto* radio = dynamic_cast<RadioButton*>(stop)) {
    for (RadioButton* member : radio->Group()) {
      if (member->IsChecked() && member->IsEnabled() && member->IsShowing()) return member;
    }
  }
  return stop;
}

std::vector<PushButton*> FrameWindow::ShowingButtons() const {
  std::vector<PushButton*> buttons;
  CollectButtons(*this, buttons);
  return buttons;
}

// Two passes, so that a button marked default wins over id 1 wherever it stands. A disabled
// default is still returned: Enter then does nothing, rather than falling through to another
// button.
PushButton* FrameWindow::DefaultButton() const {
  const std::vector<PushButton*> buttons = ShowingButtons();
  for (PushButton* button : buttons) {
    if (button->IsDefault()) return button;
  }
  for (PushButton* button : buttons) {
    if (button->Id() == 1) return button;
  }
  return nullptr;
}

void FrameWindow::MoveFocus(bool forward) {
  std::vector<Window*> order = OneStopPerGroup(TabOrder());
  if (order.empty()) return;
  Window* focus = StopOf(Windows().Focus(), order);
  auto it = std::find(order.begin(), order.end(), focus);
  std::size_t next;
  // The focus is on no stop of this frame, or nowhere: start at the first stop, or at the last
  // when going back.
  if (it == order.end()) {
    next = forward ? 0 : order.size() - 1;
  } else {
    std::size_t at = static_cast<std::size_t>(it - order.begin());
    // Adding the size before subtracting 1 keeps the unsigned index from wrapping: from stop 0 of
    // 3, going back gives (0 + 3 - 1) % 3 = 2.
    next = forward ? (at + 1) % order.size() : (at + order.size() - 1) % order.size();
  }
  // The checked button is looked up only now, as it may be missing from the list of stops that the
  // index counts in.
  GroupFocus(order[next])->SetFocus();
}

bool FrameWindow::DefaultProcessing(Event& event) {
  switch (event.kind) {
    case EventKind::kCharacter:
      switch (event.key) {
        case Key::kTab:
          MoveFocus(true);
          return true;
        case Key::kBackTab:
          MoveFocus(false);
          return true;
        case Key::kEnter: {
          Window* focus = Windows().Focus();
          auto* button = dynamic_cast<PushButton*>(focus);
          // The focus may be in another frame, whose buttons this Enter must not press. A disabled
          // focused button gives way to the default one.
          if (button != nullptr && button->IsDescendantOf(*this) && button->IsEnabled()) {
            button->Click();
          } else if (PushButton* byDefault = DefaultButton()) {
            byDefault->Click();  // nothing while it is disabled
          } else {
            SendCommand(1);
          }
          return true;
        }
        case Key::kEscape:
          SendCommand(2);
          return true;
        case Key::kF1:
          RequestHelp();
          return true;
        default:
          return false;
      }
    case EventKind::kCommand:
      if (event.id == 1518) {
        RequestHelp();
        return true;
      }
      return false;
    case EventKind::kClose: {
      // Closing a dialog from its frame is its Cancel, as the dialog itself handles it; a
      // frame that does not answer Cancel ends with 0.
      std::shared_ptr<bool> alive = AliveFlag();
      if (modal_) {
        // The command's handler may destroy this frame, so the flag was fetched beforehand and is
        // tested before any member is read. A handler that already dismissed the frame keeps its
        // own result.
        if (!SendCommand(2) && *alive && !dismissed_) Dismiss(0);
      } else {
        Hide();
      }
      return true;
    }
    default:
      return false;
  }
}

std::unique_ptr<Window> CreateControl(const ControlTemplate& control, Window& parent) {
  std::unique_ptr<Window> window;
  switch (control.kind) {
    case ControlKind::kPushButton: window = std::make_unique<PushButton>(control, &parent); break;
    case ControlKind::kCheckBox: window = std::make_unique<CheckBox>(control, &parent); break;
    case ControlKind::kRadioButton: window = std::make_unique<RadioButton>(control, &parent); break;
    case ControlKind::kEntryField: window = std::make_unique<EntryField>(control, &parent); break;
    case ControlKind::kStaticText: window = std::make_unique<StaticText>(control, &parent); break;
    case ControlKind::kGroupBox: window = std::make_unique<GroupBox>(control, &parent); break;
    case ControlKind::kPicture: window = std::make_unique<Picture>(control, &parent); break;
    case ControlKind::kListBox: window = std::make_unique<ListBox>(control, &parent); break;
    case ControlKind::kDropDown: window = std::make_unique<DropDown>(control, &parent); break;
    case ControlKind::kContainer:
    case ControlKind::kTree: window = std::make_unique<Container>(control, &parent); break;
    // These become plain windows, not FrameWindow objects, so the tab order and button searches do
    // enter them. Their constructor takes no template, hence the separate call for the style.
    case ControlKind::kFrame:
    case ControlKind::kCanvas:
      window = std::make_unique<Window>(control.id, &parent, &parent, control.rect, control.text, control.kind);
      window->ApplyTemplateStyle(control);
      break;
  }
  return window;
}

}  // namespace platform
