#pragma once

#include <memory>
#include <string>

#include "platform/entry_field.h"
#include "platform/event.h"
#include "platform/window.h"
#include "ui/animated_dialog.h"

// A wizard page that checks its input on Next: while it is refused the page shows why, in
// a box of its own, and stays open. Back never checks.
class TUpperCaseKeyHandler;

class TWizardPage : public TAnimatedDialog {
 public:
  TWizardPage(int dialogId, platform::Window* owner, int pictureId, int firstBitmap, int bitmapCount);
  ~TWizardPage() override;

  // 1 when the input is valid, and then stored; else 0 with the message kept.
  virtual int Validate() { return 1; }
  // The kept message in a box owned by the page; then the focus goes to the control the
  // refusal is about.
  virtual void ShowError();

  int Message() const { return message_; }

 protected:
  bool HandleCommand(platform::Event& event) override;
  // The message box's title; the page's own title unless a page names another.
  virtual std::string ErrorTitle() const { return Title(); }
  // The template's entry field with its limit and text, turning what is typed into capitals.
  platform::EntryField& CapitalsField(int id, int limit, const std::string& text);

  int message_ = 0;
  int refused_ = 0;  // the control the message is about; 0: none

 private:
  std::unique_ptr<TUpperCaseKeyHandler> upperCase_;
};

// The text of the page's control as it stands; empty without one.
std::string FieldText(const platform::Window& page, int id);
