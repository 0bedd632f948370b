/*
 * Keeps the tree of windows and carries events through it. The parent link serves position,
 * visibility, font and lookup; the owner link, where set, says where unhandled events go; and
 * owned_ decides which children die with the window. An event passes through the handlers and then
 * DefaultProcessing, which sends characters and commands on to the owner or parent, while Notify
 * does its own passing. Handlers and observers may destroy the window that called them, so code
 * that needs its members afterwards holds a copy of alive_ and tests it first.
 */
#include "platform/window.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/event_handler.h"
#include "platform/frame_window.h"
#include "platform/system_values.h"
#include "platform/window_driver.h"
#include "platform/window_system.h"

namespace platform {

namespace {

// Events passed on from window to owner stop here, so that an owner cycle cannot recurse
// without end.
constexpr int kMaxPassDepth = 64;
// Counts the nested passes on this thread across all windows, shared by Notify and
// DefaultProcessing.
thread_local int passDepth = 0;

// The destructor lowers the count, so it is restored even when a handler throws.
struct PassGuard {
  PassGuard() { ++passDepth; }
  ~PassGuard() { --passDepth; }
};

Event CommandEvent(int command, Window* control) {
  Event event;
  event.kind = EventKind::kCommand;
  event.id = command;
  event.control = control;
  return event;
}

Event UserEvent(int message, std::uintptr_t param1, std::uintptr_t param2) {
  Event event;
  event.kind = EventKind::kUser;
  event.id = message;
  event.param1 = param1;
  event.param2 = param2;
  return event;
}

}  // namespace

// The id is cut to 16 bits: 65537 becomes 1 and -1 becomes 65535. A window without a parent hangs
// under the desktop.
Window::Window(int id, Window* parent, Window* owner, Rect bounds, std::string text, ControlKind kind)
    : id_(static_cast<std::uint16_t>(id)),
      kind_(kind),
      text_(std::move(text)),
      bounds_(bounds),
      owner_(owner),
      alive_(std::make_shared<bool>(true)) {
  WindowSystem& system = Windows();
  handle_ = system.Register(*this);
  Link(parent != nullptr ? parent : &system.Desktop());
}

// The parent serves as owner too, and ApplyTemplateStyle ends with Show, so a template control is
// visible once built.
Window::Window(const ControlTemplate& control, Window* parent, ControlKind kind, std::string text)
    : Window(control.id, parent, parent, control.rect, std::move(text), kind) {
  ApplyTemplateStyle(control);
}

// The desktop is the root and links to no parent. It starts visible because IsShowing climbs to
// the root, and a hidden root would leave no window below it showing.
Window::Window(DesktopTag)
    : id_(0), kind_(ControlKind::kCanvas), visible_(true), alive_(std::make_shared<bool>(true)) {
  WindowSystem* system = detail::LiveWindowSystem();
  if (system != nullptr) handle_ = system->Register(*this);
}

// The shared flag falls first, so callers up the stack that hold a copy can tell the window is
// gone. Handlers and children are detached next, and the window leaves its parent and the window
// system last.
Window::~Window() {
  *alive_ = false;
  // Handlers keep a list of their windows, which would otherwise hold a dangling pointer.
  for (EventHandler* handler : handlers_) {
    auto& windows = handler->windows_;
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
  }
  handlers_.clear();
  while (!owned_.empty()) {
    // The child leaves owned_ before it is destroyed, so code run by its destructor finds no
    // half-dead entry there. Its own Unlink takes it out of children_.
    std::unique_ptr<Window> child = std::move(owned_.back());
    owned_.pop_back();
    child.reset();
  }
  WindowSystem* system = detail::LiveWindowSystem();
  // The children left are not owned here, so they move to the desktop instead of being destroyed.
  // When the desktop itself goes, or no window system is live, they end up without a parent.
  std::vector<Window*> orphans = children_;
  for (Window* child : orphans) {
    child->parent_ = nullptr;
    if (system != nullptr && this != &system->Desktop()) {
      child->Link(&system->Desktop());
    }
  }
  children_.clear();
  Unlink();
  if (system != nullptr) system->Unregister(*this);
}

// The old parent's list is not touched, so a window must be unlinked first or it would stand in
// two lists.
void Window::Link(Window* parent) {
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

void Window::Unlink() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

// Observers are told even when the text is the same, unlike in Show and Enable.
void Window::SetText(const std::string& text) {
  text_ = text;
  NotifyObservers();
}

void Window::SetBounds(Rect bounds) {
  bounds_ = bounds;
  BoundsChanged();
}

void Window::MoveTo(int x, int y) {
  Rect bounds = bounds_;
  bounds.x = x;
  bounds.y = y;
  SetBounds(bounds);
}

void Window::SizeTo(int width, int height) {
  Rect bounds = bounds_;
  bounds.width = width;
  bounds.height = height;
  SetBounds(bounds);
}

Rect Window::DesktopBounds() const {
  Rect result = bounds_;
  // Bounds are relative to the parent, and the root's own position is left out. A control at 5,5
  // on a page at 10,20 in a frame at 100,50 gives 115,75.
  for (const Window* up = parent_; up != nullptr && up->parent_ != nullptr; up = up->parent_) {
    result.x += up->bounds_.x;
    result.y += up->bounds_.y;
  }
  return result;
}

bool Window::IsShowing() const {
  for (const Window* w = this; w != nullptr; w = w->parent_) {
    if (!w->visible_) return false;
  }
  return true;
}

void Window::Show(bool show) {
  if (visible_ == show) return;
  visible_ = show;
  NotifyObservers();
}

void Window::Enable(bool enable) {
  if (enabled_ == enable) return;
  enabled_ = enable;
  NotifyObservers();
}

void Window::ApplyTemplateStyle(const ControlTemplate& control) {
  group_ = control.group;
  tabStop_ = control.tabStop;
  // An empty template font leaves font_ alone, so Font can go on to ask the parents.
  if (!control.font.empty()) font_ = control.font;
  Show();
}

void Window::SetParent(Window* parent) {
  if (parent == nullptr) parent = &Windows().Desktop();
  // The window then keeps its old parent. A cycle would make the loops that climb parent_ run
  // without end.
  if (parent == this || parent->IsDescendantOf(*this)) return;  // no window lies inside itself
  Unlink();
  Link(parent);
}

Window* Window::Child(int id) const {
  for (Window* child : children_) {
    if (child->Id() == id) return child;
  }
  return nullptr;
}

// The search goes depth first and includes hidden windows: a match deep inside the first child is
// found before a direct second child with the same id.
Window* Window::Descendant(int id) const {
  for (Window* child : children_) {
    if (child->Id() == id) return child;
    if (Window* found = child->Descendant(id)) return found;
  }
  return nullptr;
}

bool Window::IsDescendantOf(const Window& ancestor) const {
  for (const Window* up = parent_; up != nullptr; up = up->parent_) {
    if (up == &ancestor) return true;
  }
  return false;
}

// Child and Descendant search in list order, so of two siblings with the same id the one placed
// first is found.
void Window::PlaceFirst() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.insert(siblings.begin(), this);
}

void Window::PlaceLast() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.push_back(this);
}

// Takes over the memory and, if needed, the parent link; owner_ stays as it was, so unhandled
// events keep their route.
Window* Window::Adopt(std::unique_ptr<Window> child) {
  if (!child) return nullptr;
  Window* raw = child.get();
  if (raw->parent_ != this) raw->SetParent(this);
  owned_.push_back(std::move(child));
  return raw;
}

FrameWindow* Window::Frame() {
  for (Window* w = this; w != nullptr; w = w->parent_) {
    if (auto* frame = dynamic_cast<FrameWindow*>(w)) return frame;
  }
  return nullptr;
}

std::string Window::Font() const {
  for (const Window* w = this; w != nullptr; w = w->parent_) {
    if (!w->font_.empty()) return w->font_;
  }
  return kDefaultFont;
}

// True means handled or window destroyed; in both cases the caller must go no further.
bool Window::RunHandlers(Event& event) {
  std::shared_ptr<bool> alive = alive_;
  // Handlers run from the back of the list, over a copy, since one may add or remove others. One
  // added meanwhile waits for the next event.
  std::vector<EventHandler*> snapshot(handlers_.rbegin(), handlers_.rend());
  for (EventHandler* handler : snapshot) {
    if (!*alive) return true;
    // A handler removed by an earlier one may no longer exist; its pointer is compared here but
    // not followed.
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) continue;
    // Set anew for each handler, because the same event may have been sent on to another window,
    // which writes its own address here.
    event.window = this;
    if (handler->Dispatch(event)) return true;
  }
  event.window = this;
  return !*alive;
}

bool Window::Send(Event& event) {
  std::shared_ptr<bool> alive = alive_;
  if (RunHandlers(event)) return true;
  if (!*alive) return true;
  return DefaultProcessing(event);
}

bool Window::SendCommand(int command, Window* control) {
  Event event = CommandEvent(command, control);
  return Send(event);
}

long Window::SendUserMessage(int message, std::uintptr_t param1, std::uintptr_t param2) {
  Event event = UserEvent(message, param1, param2);
  Send(event);
  // The event is local, so the result can be read even if the window was destroyed.
  return event.result;
}

void Window::PostUserMessage(int message, std::uintptr_t param1, std::uintptr_t param2) {
  Windows().Post(handle_, UserEvent(message, param1, param2));
}

void Window::PostCommand(int command) { Windows().Post(handle_, CommandEvent(command, nullptr)); }

bool Window::Notify(Notification notification, ContainerRecord* record, int pointerX, int pointerY) {
  Event event;
  event.kind = EventKind::kControl;
  event.id = Id();
  event.control = this;
  event.notification = notification;
  event.record = record;
  event.pointerX = pointerX;
  event.pointerY = pointerY;
  std::shared_ptr<bool> alive = alive_;
  if (RunHandlers(event)) return true;
  if (!*alive) return true;
  // The notification climbs one step only, because DefaultProcessing does not pass on kControl
  // events.
  Window* target = owner_ != nullptr ? owner_ : parent_;
  if (target == nullptr || passDepth >= kMaxPassDepth) return false;
  PassGuard guard;
  return target->Send(event);
}

void Window::RequestHelp() {
  WindowSystem& system = Windows();
  const std::uint64_t answered = system.HelpAnswers();
  // Copied before sending, since a handler may destroy the window and the title is needed
  // afterwards.
  const std::string title = Text();
  Event event;
  event.kind = EventKind::kHelp;
  event.id = Id();
  Send(event);
  // A key that seems to do nothing leaves a person guessing; the driver says there is no help.
  if (system.HelpAnswers() == answered) {
    if (WindowDriver* driver = system.Driver()) driver->HelpUnavailable(title);
  }
}

// Only announces the wish to close; DefaultProcessing here does nothing with kClose, so the effect
// is up to whoever handles it.
void Window::Close() {
  Event event;
  event.kind = EventKind::kClose;
  Send(event);
}

void Window::Repaint() {
  std::shared_ptr<bool> alive = alive_;
  PresentationSpace space(*this);
  Event event;
  event.kind = EventKind::kPaint;
  event.paint = &space;
  Send(event);
  // The items are kept only if the window outlived its paint handlers.
  if (*alive) lastPaint_ = space.TakeItems();
}

void Window::SetFocus() { Windows().SetFocus(this); }

bool Window::HasFocus() const { return Windows().Focus() == this; }

void Window::StartTimer(int timerId, std::uint64_t intervalMilliseconds) {
  Windows().StartWindowTimer(*this, timerId, intervalMilliseconds);
}

void Window::StopTimer(int timerId) { Windows().StopWindowTimer(*this, timerId); }

int Window::AddObserver(std::function<void(Window&)> observer) {
  int number = nextObserver_++;
  observers_.emplace_back(number, std::move(observer));
  return number;
}

void Window::RemoveObserver(int number) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [number](const auto& entry) { return entry.first == number; }),
                   observers_.end());
}

void Window::NotifyObservers() {
  if (observers_.empty()) return;
  std::shared_ptr<bool> alive = alive_;
  std::vector<int> numbers;
  for (const auto& entry : observers_) numbers.push_back(entry.first);
  // Going by number lets observers add or remove entries during the round: removed ones are
  // skipped, and new ones wait for the next change.
  for (int number : numbers) {
    if (!*alive) return;
    auto it = std::find_if(observers_.begin(), observers_.end(),
                           [number](const auto& entry) { return entry.first == number; });
    if (it == observers_.end()) continue;
    // The function is copied because an observer may remove itself, which would destroy it while
    // it runs.
    std::function<void(Window&)> observer = it->second;
    observer(*this);
  }
}

bool Window::DefaultProcessing(Event& event) {
  switch (event.kind) {
    case EventKind::kCharacter:
    case EventKind::kCommand: {
      // Keys a control does not use, and commands of a plain window, go on to the owner,
      // as the host's default window procedure passes them.
      Window* target = owner_ != nullptr ? owner_ : parent_;
      // Passing stops below the root of the tree, so the desktop is not sent events that no window
      // used.
      if (target == nullptr || target->parent_ == nullptr || passDepth >= kMaxPassDepth) return false;
      PassGuard guard;
      return target->Send(event);
    }
    default:
      return false;
  }
}

}  // namespace platform
