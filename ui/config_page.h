#pragma once

#include <memory>
#include <vector>

#include "platform/event_handler.h"
#include "platform/window.h"
#include "ui/dialog_base.h"

// A page of the configuration window. The window turns pages and checks them on OK through
// Validate, ShowError, Refresh and Leave. Enter and Escape inside a page are the window's
// OK and Cancel, and tabbing out of either end of a page leads back into the window: past
// the last control to its Cancel button, back past the first to its tree.
class TConfigPage : public TDialogBase {
 public:
  // The configuration window passes itself as parent and owner.
  TConfigPage(int dialogId, platform::Window* parent, platform::Window* owner);
  ~TConfigPage() override;

  // Checks the page's controls and stores their values into the model: nonzero when the
  // page is valid; otherwise 0, and the page keeps the number of the message that says why
  // for ShowError.
  virtual int Validate() = 0;
  // Shows the message of the last failing Validate in a box owned by the page.
  virtual void ShowError() = 0;
  // Reads the model into the controls; run each time the page is turned to.
  virtual void Refresh() {}
  // Run after the page was left and validated, whatever the result.
  virtual void Leave() {}

 protected:
  // Commands 1 and 2 go to the configuration window as its own and count as not handled
  // here; the rest to TDialogBase.
  bool HandleCommand(platform::Event& event) override;

 private:
  class FocusTrap;
  std::vector<std::unique_ptr<FocusTrap>> traps_;
};

// The user message by which a focus trap hands the focus on, once the focus change that
// reached it is over.
inline constexpr int kFocusTrapMessage = 0x1001;
