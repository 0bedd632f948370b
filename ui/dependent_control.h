#pragma once

#include <string>

#include "platform/window.h"
#include "ui/bound_check_box.h"
#include "ui/bound_entry_field.h"
#include "ui/template_control.h"

// A control that is enabled only while its controlling check box or radio button is
// enabled and in the wanted state: wanted state 1 while it is checked, any other while it
// is not. The rule is applied at once and on every change of the controlling button.
class DependentRule {
 public:
  DependentRule(platform::Window& control, platform::Window& controllingButton, int wantedState);
  ~DependentRule();
  DependentRule(const DependentRule&) = delete;
  DependentRule& operator=(const DependentRule&) = delete;

  void Apply();

 private:
  platform::Window& control_;
  platform::Window& button_;
  WindowWatch controlWatch_;
  WindowWatch buttonWatch_;
  unsigned char wantedState_;
  int observer_ = 0;
};

// Checked state of a check box or radio button; false for any other window.
bool IsButtonChecked(const platform::Window& button);

// A static text (or any control) of the template that follows its controlling button.
class TDependentControl {
 public:
  TDependentControl(int id, platform::Window& parent, platform::Window& controllingButton, int wantedState);

  platform::Window& Control() const { return control_; }

 private:
  platform::Window& control_;
  DependentRule rule_;
};

// A bound entry field that follows its controlling button.
class TDependentEntryField : public TBoundEntryField {
 public:
  TDependentEntryField(int id, platform::Window& parent, std::string* value, platform::Window& controllingButton,
                       int wantedState, int limit = 0, bool keepCase = true, std::string refused = {});

 private:
  DependentRule rule_;
};

// A bound check box that follows its controlling button.
class TDependentCheckBox : public TBoundCheckBox {
 public:
  TDependentCheckBox(int id, platform::Window& parent, int* value, platform::Window& controllingButton,
                     int wantedState);

 private:
  DependentRule rule_;
};
