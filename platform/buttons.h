#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/window.h"

// Push buttons, check boxes and radio buttons. Setting a check box or radio button in code
// raises no notification; Click (what the user does) changes the state and raises kClicked.
namespace platform {

class PushButton : public Window {
 public:
  PushButton(int id, Window* parent, Window* owner, Rect bounds, std::string text = {});
  PushButton(const ControlTemplate& control, Window* parent);
  // When enabled: a command with the button's id goes to its owner (its parent when none).
  void Click();
  int DialogCode() const override { return kDialogCodeButton | kDialogCodePushButton; }
 protected:
  bool DefaultProcessing(Event& event) override;  // the space bar clicks
};

class CheckBox : public Window {
 public:
  CheckBox(int id, Window* parent, Window* owner, Rect bounds, std::string text = {});
  CheckBox(const ControlTemplate& control, Window* parent);
  bool IsChecked() const { return checked_; }
  void SetChecked(bool checked);
  // When enabled: the state turns over, then kClicked.
  void Click();
  int DialogCode() const override { return kDialogCodeButton | kDialogCodeCheckBox; }
 protected:
  bool DefaultProcessing(Event& event) override;
 private:
  bool checked_ = false;
};

// A group is the run of radio buttons among the parent's children from one that begins a
// group (SetGroup) up to the next window that begins one.
class RadioButton : public Window {
 public:
  RadioButton(int id, Window* parent, Window* owner, Rect bounds, std::string text = {});
  RadioButton(const ControlTemplate& control, Window* parent);
  bool IsChecked() const { return checked_; }
  // Checking one clears the others of its group.
  void SetChecked(bool checked);
  // When enabled: checks this one (clearing the group), then kClicked.
  void Click();
  std::vector<RadioButton*> Group() const;
  int DialogCode() const override { return kDialogCodeButton | kDialogCodeRadioButton; }
 protected:
  bool DefaultProcessing(Event& event) override;
 private:
  bool checked_ = false;
};

}  // namespace platform
