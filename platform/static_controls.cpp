/*
 * Lays out and paints static text itself, and leaves the painting of group boxes and pictures to
 * Window. Each constructor only forwards to Window with its control kind, from explicit arguments
 * or a template.
 */
#include "platform/static_controls.h"

#include "platform/presentation_space.h"

namespace platform {

StaticText::StaticText(int id, Window* parent, Window* owner, Rect bounds, std::string text)
    : Window(id, parent, owner, bounds, std::move(text), ControlKind::kStaticText) {}

StaticText::StaticText(const ControlTemplate& control, Window* parent)
    : Window(control, parent, ControlKind::kStaticText, control.text) {}

bool StaticText::DefaultProcessing(Event& event) {
  if (event.kind != EventKind::kPaint || event.paint == nullptr) return Window::DefaultProcessing(event);
  PresentationSpace& space = *event.paint;
  const int lineHeight = space.Metrics().LineHeight();
  const std::string& text = Text();
  std::size_t at = 0;
  // y counts upwards from the bottom edge, so the first line starts at the full height. With
  // height 40 and line height 16 the lines lie at 24 and 8; a third would start below 0 and is not
  // drawn.
  int top = Bounds().height;
  while (at < text.size() && top - lineHeight >= 0) {
    while (at < text.size() && text[at] == ' ') ++at;
    Rect line{0, top - lineHeight, Bounds().width, lineHeight};
    int taken = space.DrawText(std::string_view(text).substr(at), line, kDrawWordBreak);
    if (taken == 0) break;
    at += static_cast<std::size_t>(taken);
    // When a line ends between the two bytes of a CR LF pair, the LF is skipped so that the next
    // line does not begin with it.
    if (at < text.size() && text[at - 1] == '\r' && text[at] == '\n') ++at;
    top -= lineHeight;
  }
  return true;
}

GroupBox::GroupBox(int id, Window* parent, Window* owner, Rect bounds, std::string text)
    : Window(id, parent, owner, bounds, std::move(text), ControlKind::kGroupBox) {}

GroupBox::GroupBox(const ControlTemplate& control, Window* parent)
    : Window(control, parent, ControlKind::kGroupBox, control.text) {}

Picture::Picture(int id, Window* parent, Window* owner, Rect bounds, int bitmap)
    : Window(id, parent, owner, bounds, {}, ControlKind::kPicture), bitmap_(bitmap) {}

Picture::Picture(const ControlTemplate& control, Window* parent)
    : Window(control, parent, ControlKind::kPicture, control.text), bitmap_(control.bitmap) {}

}  // namespace platform
