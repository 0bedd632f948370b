/*
 * Builds a dialog frame, fits its controls to the font chosen for the desktop width, and routes
 * commands and help requests through two small handler objects. A command goes from the relay to
 * the virtual HandleCommand and on to Accept, Cancel or ShowHelp; a help request ends in the
 * shared HelpInstance. The free functions centre a frame and wrap text, and a text label hands its
 * paint handler to the dialog, which owns it from then on. Vertical coordinates grow upward, so a
 * box's top is y plus height.
 */
#include "ui/dialog_base.h"

#include <algorithm>
#include <vector>

#include "core/texts.h"
#include "platform/system_values.h"
#include "platform/window_system.h"
#include "ui/background_window.h"
#include "ui/config_tree_window.h"
#include "ui/help_instance.h"

namespace {

// Font texts of the resource library: tree pages, then every other dialog; the next
// number is the font for desktops at least this wide.
constexpr unsigned kTreePageFont = 673;
constexpr unsigned kDialogFont = 675;
constexpr int kWideDesktop = 1024;
// The one dialog that keeps its own frame and lays out only the controls it re-fonts.
constexpr int kDialogKeepingItsFrame = 3300;
// A control holding a child of this id is left in place by a partial scaling.
constexpr int kMarkerChildId = 667;
constexpr int kHostHelpEvent = 34;

platform::Window* DefaultOwner(platform::Window* owner) {
  return owner != nullptr ? owner : backgroundWindow().GetOwnerFrame();
}

// Carries the first pass of ScaleToFont over to the second: refonted is true for a child that was
// given the dialog font, false for one that kept its own.
struct ScaledChild {
  platform::Window* window;
  bool refonted;
};

}  // namespace

class TDialogBase::CommandRelay : public platform::CommandHandler {
 public:
  explicit CommandRelay(TDialogBase& dialog) : dialog_(dialog) {}

 protected:
  // The call is virtual, so a derived dialog sees the command before the standard three are tried.
  bool Command(platform::Event& event) override { return dialog_.HandleCommand(event); }

 private:
  TDialogBase& dialog_;
};

// The host delivers the help request as its help event; with the program's help it shows
// the panel of the window the request came for.
class TDialogBase::THelpHandler : public platform::HelpHandler {
 public:
  bool HandleHelp(platform::Event& event) {
    HelpInstance* help = helpInstance();
    if (help == nullptr || event.window == nullptr) return false;
    help->Show(*event.window);
    // Show's result is dropped: once help exists the event counts as handled, even when the table
    // has no panel for the window.
    return true;
  }

 protected:
  bool Help(platform::Event& event) override { return HandleHelp(event); }
};

TDialogBase::TDialogBase(int dialogId, platform::Window* parent, platform::Window* owner)
    : platform::FrameWindow(dialogId, parent != nullptr ? parent : &backgroundWindow(), DefaultOwner(owner)) {
  // Needs the template's controls to exist, which the base constructor has seen to; the handlers
  // are attached only after the layout is final.
  ScaleToFont();
  commands_ = std::make_unique<CommandRelay>(*this);
  help_ = std::make_unique<THelpHandler>();
  commands_->HandleEventsFor(*this);
  help_->HandleEventsFor(*this);
}

TDialogBase::~TDialogBase() {
  // The handlers are released here, while the frame base they are attached to still exists.
  help_.reset();
  commands_.reset();
  keptHandlers_.clear();
}

void TDialogBase::KeepHandler(std::unique_ptr<platform::EventHandler> handler) {
  keptHandlers_.push_back(std::move(handler));
}

bool TDialogBase::HandleCommand(platform::Event& event) {
  switch (event.id) {
    case 1: return Accept(event);
    case 2: return Cancel(event);
    case 1518: return ShowHelp(event);
    default: return false;
  }
}

bool TDialogBase::Accept(platform::Event& event) {
  Dismiss(event.id);
  return true;
}

bool TDialogBase::Cancel(platform::Event& event) {
  Dismiss(event.id);
  return true;
}

bool TDialogBase::ShowHelp(platform::Event& /*event*/) {
  RequestHelp();
  return true;
}

// Works in two passes, because the scale is known only once a child without its own font has been
// measured, and children listed before that one must be scaled too.
void TDialogBase::ScaleToFont() {
  unsigned fontId = currentTreeWindow != nullptr && Parent() == currentTreeWindow ? kTreePageFont : kDialogFont;
  // The wide variant is the next resource number, so a desktop 1024 wide turns 675 into 676.
  if (platform::Windows().Desktop().Bounds().width >= kWideDesktop) ++fontId;
  const std::string font = LoadResString(fontId);
  // Without a font text the dialog keeps the template's fonts and sizes.
  if (font.empty()) return;

  const platform::Rect own = Bounds();
  std::vector<ScaledChild> children;
  int horizontal = 0;
  int vertical = 0;
  bool measured = false;
  for (platform::Window* child : Children()) {
    if (child->Id() >= platform::kFirstFrameControlId) continue;
    if (!child->OwnFont().empty()) {
      // A child with its own font keeps it, but is still listed so that a full scaling moves and
      // sizes it with the rest.
      children.push_back({child, false});
      continue;
    }
    if (!measured) {
      measured = true;
      const platform::FontMetrics before = child->Metrics();
      child->SetFont(font);
      const platform::FontMetrics after = child->Metrics();
      // Ratios are integers in 64ths, measured on the first re-fonted child and used for the whole
      // dialog. An average width going from 6 to 8 gives 8 * 64 / 6 = 85, and an x of 100 then
      // becomes 100 * 85 / 64 = 132.
      if (before.averageCharWidth > 0) horizontal = after.averageCharWidth * 64 / before.averageCharWidth;
      if (before.LineHeight() > 0) vertical = after.LineHeight() * 64 / before.LineHeight();
    } else {
      child->SetFont(font);
    }
    children.push_back({child, true});
  }

  const bool scaleAll = Id() != kDialogKeepingItsFrame;
  // Zero means that no child could be measured; scaling by it would collapse every box, so the
  // layout stays while fonts already set remain.
  if (horizontal == 0 || vertical == 0) return;
  const int lineHeight = platform::MetricsOfFont(font).LineHeight();
  for (const ScaledChild& entry : children) {
    platform::Window& child = *entry.window;
    if (!scaleAll && (!entry.refonted || child.Child(kMarkerChildId) != nullptr)) continue;
    platform::Rect box = child.Bounds();
    if (scaleAll) {
      box.x = box.x * horizontal / 64;
      box.y = box.y * vertical / 64;
    } else {
      // Keeps the top edge in place and lets the box grow downward. With vertical 80, a box at y
      // 100 and 20 high becomes 25 high at y 95, and its top is still 120.
      box.y = box.y + box.height - box.height * vertical / 64;
    }
    box.width = box.width * horizontal / 64;
    box.height = box.height * vertical / 64;
    if (child.DialogCode() == platform::kDialogCodeEntryField) {
      // An entry field is cut to one line of the new font and centred in its scaled box: 25 high
      // with a line of 16 moves it up by 5.
      box.y += (box.height - lineHeight + 1) / 2;
      box.height = lineHeight;
    }
    child.SetBounds(box);
  }
  if (scaleAll) {
    SetBounds(platform::Rect{own.x * horizontal / 64, own.y * vertical / 64, own.width * horizontal / 64,
                             own.height * vertical / 64});
  }
}

namespace {

int CentreOf(int low, int high) { return (low + high) / 2; }

}  // namespace

void CenterDialog(platform::FrameWindow& dialog) {
  platform::Rect reference;
  platform::Window* owner = dialog.Owner();
  if (owner == nullptr) {
    reference = platform::Windows().Desktop().Bounds();
  } else if (owner == backgroundWindow().GetOwnerFrame()) {
    reference = platform::Rect{0, 0, platform::QuerySystemValue(platform::SystemValue::kScreenWidth),
                               platform::QuerySystemValue(platform::SystemValue::kScreenHeight) -
                                   platform::QuerySystemValue(platform::SystemValue::kTitleBarHeight)};
  } else {
    reference = owner->DesktopBounds();
  }
  const platform::Rect own = dialog.DesktopBounds();
  // Both centres are in desktop coordinates, and only their difference is added to the
  // parent-relative position, so no conversion is needed. Centres 512 and 300 move the frame 212
  // to the right.
  const int dx = CentreOf(reference.x, reference.Right()) - CentreOf(own.x, own.Right());
  const int dy = CentreOf(reference.y, reference.Top()) - CentreOf(own.y, own.Top());
  const platform::Rect place = dialog.Bounds();
  dialog.MoveTo(place.x + dx, place.y + dy);
}

// Draws one line per pass, each in a strip one line high below what is used so far, and stops at
// the first strip that would reach under the rectangle. The result therefore counts only the lines
// that fitted.
int DrawWrappedText(platform::PresentationSpace& space, const std::string& text, platform::Rect rect, unsigned flags,
                    int* widest) {
  const int h = space.Metrics().LineHeight();
  unsigned drawing = platform::kDrawWordBreak | platform::kDrawVerticalCenter | platform::kDrawTextAttributes;
  if ((flags & kWrapMeasureOnly) != 0) drawing |= platform::kDrawQueryExtent;
  if ((flags & kWrapCenterLines) != 0) drawing |= platform::kDrawHorizontalCenter;
  int used = 0;
  int wide = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    platform::Rect line = rect;
    line.height = h;
    line.y = rect.Top() - used - h;
    if (line.y < rect.y) break;
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    const int taken = space.DrawText(std::string_view(text).substr(at), line, drawing);
    // Without progress the loop would never end.
    if (taken <= 0) break;
    at += static_cast<std::size_t>(taken);
    // A line end is recognised when the drawn part stops after the carriage return, leaving the
    // line feed to be skipped here. With a line height of 16 the next line starts 16 + 6 = 22
    // lower, or 16 + 12 = 28 after an empty line. A line end closing the text adds its gap to the
    // result too.
    if (text[at - 1] == '\r' && at < text.size() && text[at] == '\n') {
      if (text.compare(at + 1, 2, "\r\n") == 0) {
        at += 3;
        used += 3 * h / 4;
      } else {
        at += 1;
        used += 3 * h / 8;
      }
    }
    wide = std::max(wide, line.width);
    used += h;
  }
  if (widest != nullptr) *widest = wide;
  return used;
}

namespace {

// Paints the label's text word-wrapped in dark blue, the block centred vertically.
class TextLabelHandler : public platform::PaintHandler {
 protected:
  bool Paint(platform::Event& event) override {
    if (event.paint == nullptr || event.window == nullptr) return false;
    PaintTextLabel(*event.window, *event.paint);
    return true;
  }

 private:
  static void PaintTextLabel(platform::Window& label, platform::PresentationSpace& space) {
    constexpr std::size_t kMaxLabelText = 2048;
    const std::string text = label.Text().substr(0, kMaxLabelText);
    platform::Rect box{0, 0, label.Bounds().width, label.Bounds().height};
    space.SetColor(platform::Color::kDarkBlue);
    // The measuring rectangle is far taller than a label, so that the label's own height does not
    // cut the count short.
    const int height = DrawWrappedText(space, text, platform::Rect{box.x, 0, box.width, 10000}, kWrapMeasureOnly);
    const int lower = (box.Top() - height) / 2;
    // Lowering the top by half the spare height centres the block, since drawing starts at the
    // top. A label 100 high with 40 of text gives lower 30, and the text runs from 70 down to 30.
    box.height -= lower;
    DrawWrappedText(space, text, box, 0);
  }
};

}  // namespace

void AttachTextLabel(TDialogBase& dialog, int labelId, int anchorId, int margin) {
  platform::Window* label = dialog.Descendant(labelId);
  if (label == nullptr) return;
  auto handler = std::make_unique<TextLabelHandler>();
  handler->HandleEventsFor(*label);
  dialog.KeepHandler(std::move(handler));

  platform::Window* anchor = anchorId != 0 ? dialog.Descendant(anchorId) : nullptr;
  if (anchor == nullptr) return;
  platform::Rect labelBox = label->Bounds();
  platform::Rect anchorBox = anchor->Bounds();
  // Only the shorter control moves; at equal heights the anchor takes the label's y.
  if (anchorBox.height > labelBox.height) {
    labelBox.y = anchorBox.y + (anchorBox.height - labelBox.height) / 2;
  } else {
    anchorBox.y = labelBox.y + (labelBox.height - anchorBox.height) / 2;
  }
  if (margin == -2) margin = platform::QuerySystemValue(platform::SystemValue::kIconWidth) / 3;
  if (margin != -1) {
    // The right edge is held while the left one moves. With a label from 40 to 240, an anchor
    // ending at 72 and an icon width of 32, the margin is 10, so the label starts at 82 and is 158
    // wide.
    const int right = labelBox.Right();
    labelBox.x = anchorBox.Right() + margin;
    labelBox.width = std::max(0, right - labelBox.x);
  }
  label->SetBounds(labelBox);
  anchor->SetBounds(anchorBox);
}
