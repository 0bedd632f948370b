#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/fonts.h"
#include "platform/presentation_space.h"
#include "platform/resources.h"

// The window model: every window and control is a Window with a 16-bit id, a text, a
// rectangle (pixels, origin at the lower left, relative to its parent), visible and enabled
// states, a parent and a separate owner, and its children in order (a template's order for
// the controls of a dialog). All of it lives on the window thread; only PostUserMessage and
// PostCommand may be called from another thread.
namespace platform {

class EventHandler;
class FrameWindow;

// The host's dialog-code bits that a control answers.
inline constexpr int kDialogCodeEntryField = 0x0001;
inline constexpr int kDialogCodeButton = 0x0002;
inline constexpr int kDialogCodeRadioButton = 0x0004;
inline constexpr int kDialogCodeStatic = 0x0008;
inline constexpr int kDialogCodePushButton = 0x0020;
inline constexpr int kDialogCodeCheckBox = 0x0040;

// Ids from here up belong to a frame's own controls.
inline constexpr int kFirstFrameControlId = 0x8000;

class Window {
 public:
  // A window made at run time; it becomes the last child of `parent` (the desktop when none)
  // and starts hidden (Show makes it visible; the controls of a template start visible).
  // Whoever makes it owns it, unless it is handed to Adopt.
  Window(int id, Window* parent, Window* owner = nullptr, Rect bounds = {}, std::string text = {},
         ControlKind kind = ControlKind::kCanvas);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // Leaves its parent, detaches its handlers, gives up the focus, and destroys the children
  // it owns (the others lose their parent and are moved to the desktop).
  virtual ~Window();

  int Id() const { return id_; }
  void SetId(int id) { id_ = static_cast<std::uint16_t>(id); }
  ControlKind Kind() const { return kind_; }
  // A number for this window that is never given to another; see WindowSystem::FromHandle.
  std::uintptr_t Handle() const { return handle_; }

  const std::string& Text() const { return text_; }
  virtual void SetText(const std::string& text);
  // What a person would see of the text (masked entry fields: one "*" per character).
  virtual std::string DisplayText() const { return text_; }

  Rect Bounds() const { return bounds_; }
  void SetBounds(Rect bounds);
  void MoveTo(int x, int y);
  void SizeTo(int width, int height);
  Rect DesktopBounds() const;  // in desktop coordinates

  bool IsVisible() const { return visible_; }  // its own state
  bool IsShowing() const;                     // visible, and every ancestor too
  virtual void Show(bool show = true);
  void Hide() { Show(false); }
  bool IsEnabled() const { return enabled_; }
  void Enable(bool enable = true);
  void Disable() { Enable(false); }
  bool IsGroup() const { return group_; }
  void SetGroup(bool group) { group_ = group; }
  bool IsTabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
  // A template control's group and tab-stop styles and its own font; it becomes visible.
  void ApplyTemplateStyle(const ControlTemplate& control);

  // The parent is where the window lies; the owner gets its notifications and commands.
  Window* Parent() const { return parent_; }
  void SetParent(Window* parent);  // null: the desktop; the window becomes its last child
  Window* Owner() const { return owner_; }
  void SetOwner(Window* owner) { owner_ = owner; }
  const std::vector<Window*>& Children() const { return children_; }
  Window* Child(int id) const;       // a direct child
  Window* Descendant(int id) const;  // depth first in child order
  template <class T>
  T* Find(int id) const { return dynamic_cast<T*>(Descendant(id)); }
  bool IsDescendantOf(const Window& ancestor) const;
  void PlaceFirst();  // first among its siblings (window and tab order)
  void PlaceLast();
  // This window owns `child` from now on (and becomes its parent when it has another).
  Window* Adopt(std::unique_ptr<Window> child);
  template <class T>
  T* Adopt(std::unique_ptr<T> child) { return static_cast<T*>(Adopt(std::unique_ptr<Window>(std::move(child)))); }
  // The nearest frame: this window or an ancestor; null when none.
  FrameWindow* Frame();

  // The font presentation parameter: OwnFont is the window's own (empty: none, as a query
  // without inheritance answers); Font also looks at the ancestors.
  const std::string& OwnFont() const { return font_; }
  void SetFont(const std::string& font) { font_ = font; }
  std::string Font() const;
  FontMetrics Metrics() const { return MetricsOfFont(Font()); }

  virtual int DialogCode() const { return 0; }

  // Events. Send runs the handlers (last attached first) and, unless one stopped the event,
  // the default processing; it returns whether the event was handled.
  bool Send(Event& event);
  bool SendCommand(int command, Window* control = nullptr);
  long SendUserMessage(int message, std::uintptr_t param1 = 0, std::uintptr_t param2 = 0);
  // Delivered after the current event, in the order posted (WindowSystem::DispatchPosted).
  void PostUserMessage(int message, std::uintptr_t param1 = 0, std::uintptr_t param2 = 0);
  void PostCommand(int command);
  // A notification of this control: its own handlers see it first, then the owner's (the
  // parent's when it has no owner).
  bool Notify(Notification notification, ContainerRecord* record = nullptr, int pointerX = 0, int pointerY = 0);
  void RequestHelp();
  void Close();
  // Paints at once; the drawing stays readable until the next paint.
  void Repaint();
  const std::vector<DrawItem>& LastPaint() const { return lastPaint_; }

  void SetFocus();
  bool HasFocus() const;

  // kTimer events on the window system's virtual clock.
  void StartTimer(int timerId, std::uint64_t intervalMilliseconds);
  void StopTimer(int timerId);

  // Observers learn of every change of the text, the checked state, the enabled and the
  // visible state (the class library's notifier); the number removes one again.
  int AddObserver(std::function<void(Window&)> observer);
  void RemoveObserver(int number);

 protected:
  // A control of a template: its id, rectangle and styles, visible, its parent its owner.
  Window(const ControlTemplate& control, Window* parent, ControlKind kind, std::string text);
  // The host's default window procedure of this kind of window.
  virtual bool DefaultProcessing(Event& event);
  virtual void BoundsChanged() {}
  void NotifyObservers();
  // False once the window is destroyed: for code that runs handlers that may delete it.
  std::shared_ptr<bool> AliveFlag() const { return alive_; }

 private:
  friend class EventHandler;
  friend class WindowSystem;
  struct DesktopTag {};
  explicit Window(DesktopTag);
  bool RunHandlers(Event& event);
  void Link(Window* parent);
  void Unlink();

  std::uint16_t id_ = 0;
  ControlKind kind_;
  std::uintptr_t handle_ = 0;
  std::string text_;
  Rect bounds_;
  bool visible_ = false;
  bool enabled_ = true;
  bool group_ = false;
  bool tabStop_ = false;
  Window* parent_ = nullptr;
  Window* owner_ = nullptr;
  std::vector<Window*> children_;
  std::vector<std::unique_ptr<Window>> owned_;
  std::vector<EventHandler*> handlers_;
  std::string font_;
  std::vector<DrawItem> lastPaint_;
  std::vector<std::pair<int, std::function<void(Window&)>>> observers_;
  int nextObserver_ = 1;
  std::shared_ptr<bool> alive_;
};

}  // namespace platform
