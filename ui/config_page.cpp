#include "ui/config_page.h"

#include "platform/buttons.h"
#include "platform/window_system.h"
#include "ui/config_tree_window.h"

namespace {

// The two traps sit first (id 2) and last (id 1) in the page's order, take no room and
// carry the ids of the window's Cancel and OK, so that Enter on them is still OK.
constexpr int kLastTrapId = 1;
constexpr int kFirstTrapId = 2;

}  // namespace

// FocusTrapProc: a trap that gains the focus sends it on to the tree (first trap) or to the
// window's Cancel button (last trap).
class TConfigPage::FocusTrap : public platform::EventHandler {
 public:
  explicit FocusTrap(platform::Window& button) { HandleEventsFor(button); }

  bool Dispatch(platform::Event& event) override {
    platform::Window* button = event.window;
    if (button == nullptr) return false;
    if (event.kind == platform::EventKind::kFocus && event.gaining && currentTreeWindow != nullptr) {
      const int target = button->Id() == kFirstTrapId ? kConfigTreeControlId : kConfigTreeCancelId;
      if (platform::Window* chosen = currentTreeWindow->Child(target)) {
        button->PostUserMessage(kFocusTrapMessage, chosen->Handle());
      }
      return false;
    }
    if (event.kind == platform::EventKind::kUser && event.id == kFocusTrapMessage) {
      if (platform::Window* chosen = platform::Windows().FromHandle(event.param1)) chosen->SetFocus();
      event.result = 0;
      return true;
    }
    return false;
  }
};

TConfigPage::TConfigPage(int dialogId, platform::Window* parent, platform::Window* owner)
    : TDialogBase(dialogId, parent, owner) {
  for (int id : {kLastTrapId, kFirstTrapId}) {
    auto button = std::make_unique<platform::PushButton>(id, this, this, platform::Rect{});
    button->SetGroup(true);
    button->SetTabStop(true);
    button->Show();
    platform::PushButton* trap = Adopt(std::move(button));
    if (id == kLastTrapId) {
      trap->PlaceLast();
    } else {
      trap->PlaceFirst();
    }
    traps_.push_back(std::make_unique<FocusTrap>(*trap));
  }
}

TConfigPage::~TConfigPage() { traps_.clear(); }

bool TConfigPage::HandleCommand(platform::Event& event) {
  if (event.id == 1 || event.id == 2) {
    if (currentTreeWindow != nullptr) currentTreeWindow->SendCommand(event.id);
    return false;
  }
  return TDialogBase::HandleCommand(event);
}
