#include "ui/dialog_base.h"

#include "platform/event_handler.h"
#include "platform/window_system.h"
#include "ui/background_window.h"
#include "ui/help_instance.h"

class TDialogBase::CommandRelay : public platform::CommandHandler {
 public:
  explicit CommandRelay(TDialogBase& dialog) : dialog_(dialog) {}
 protected:
  bool Command(platform::Event& event) override { return dialog_.HandleCommand(event); }
 private:
  TDialogBase& dialog_;
};

TDialogBase::TDialogBase(int dialogId, platform::Window* parent, platform::Window* owner)
    : platform::FrameWindow(dialogId, parent ? parent : &backgroundWindow(), owner),
      relay_(new CommandRelay(*this)) {
  relay_->HandleEventsFor(*this);
}

TDialogBase::~TDialogBase() { delete relay_; }

bool TDialogBase::HandleCommand(platform::Event& event) {
  if (event.id == 1518) {
    if (HelpInstance* help = helpInstance()) help->Show(*this);
    return true;
  }
  Dismiss(event.id);
  return true;
}

void CenterDialog(platform::FrameWindow& dialog) {
  platform::Rect screen = platform::Windows().Desktop().Bounds();
  platform::Rect own = dialog.DesktopBounds();
  platform::Rect place = dialog.Bounds();
  int dx = (screen.x + (screen.width - own.width) / 2) - own.x;
  int dy = (screen.y + (screen.height - own.height) / 2) - own.y;
  dialog.MoveTo(place.x + dx, place.y + dy);
}
