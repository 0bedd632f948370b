#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/window.h"

// Push buttons, check boxes and radio buttons. Setting a check box or radio button in code
// raises no notification; Click (what the user does) changes the state and raises kClicked.
namespace platform {

// What the three kinds share: Click is what the user does, and the space bar clicks.
class Button : public Window {
 public:
  // Nothing happens while the button is disabled.
  virtual void Click() = 0;

 protected:
  Button(int id, Window* parent, Window* owner, Rect bounds, std::string text, ControlKind kind);
  Button(const ControlTemplate& control, Window* parent, ControlKind kind);
  bool DefaultProcessing(Event& event) override;
};

class PushButton : public Button {
 public:
  PushButton(int id, Window* parent, Window* owner, Rect bounds, std::string text = {});
  PushButton(const ControlTemplate& control, Window* parent);
  // A command with the button's id goes to its owner (its parent when none).
  void Click() override;
  int DialogCode() const override { return kDialogCodeButton | kDialogCodePushButton; }
  // The button that Enter presses where the focus is on no push button (see
  // FrameWindow::DefaultButton).
  bool IsDefault() const { return default_; }
  void SetDefault(bool isDefault);
 private:
  bool default_ = false;
};

class CheckBox : public Button {
 public:
  CheckBox(int id, Window* parent, Window* owner, Rect bounds, std::string text = {});
  CheckBox(const ControlTemplate& control, Window* parent);
  bool IsChecked() const { return checked_; }
  void SetChecked(bool checked);
  // The state turns over, then kClicked.
  void Click() override;
  int DialogCode() const override { return kDialogCodeButton | kDialogCodeCheckBox; }
 private:
  bool checked_ = false;
};

// A group is the run of radio buttons among the parent's children from one that begins a
// group (SetGroup) up to the next window that begins one.
class RadioButton : public Button {
 public:
  RadioButton(int id, Window* parent, Window* owner, Rect bounds, std::string text = {});
  RadioButton(const ControlTemplate& control, Window* parent);
  bool IsChecked() const { return checked_; }
  // Checking one clears the others of its group.
  void SetChecked(bool checked);
  // Checks this one (clearing the group), then kClicked.
  void Click() override;
  std::vector<RadioButton*> Group() const;
  int DialogCode() const override { return kDialogCodeButton | kDialogCodeRadioButton; }
 protected:
  // Up and left, down and right move to the previous or next enabled button of the group
  // (round its ends), home and end to its first or last: that one takes the focus and is
  // clicked.
  bool DefaultProcessing(Event& event) override;
 private:
  bool checked_ = false;
};

}  // namespace platform
