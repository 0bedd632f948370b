#pragma once

#include <string>

#include "network/nif_file.h"
#include "network/string_list.h"
#include "platform/entry_field.h"
#include "platform/list_controls.h"
#include "platform/static_controls.h"
#include "ui/adapters/parameter_record.h"
#include "ui/animated_dialog.h"

// The editor of one NIF parameter's value: its name, what it allows and its help, and a
// value that is accepted only within the parameter's rules. An accepted value goes into
// the record; the opener stores it.
class TParameterEditDialog : public TAnimatedDialog {
 public:
  TParameterEditDialog(platform::Window* owner, TParameterRecord& record, NifFile& nifFile);
  ~TParameterEditDialog() override;

  // True when the typed value may be taken; on a refusal the code is kept and its message
  // shown.
  bool ValidateValue();
  // Shows the message of the kept code; false, the value being refused.
  bool BuildErrorText();

  int ErrorCode() const { return errorCode_; }
  const std::string& AllowedText() const { return allowedText_; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  // The parameter the record stands for; a record beyond the NIF's parameters has no rules.
  const NifParameter& Parameter() const;

  TParameterRecord& record_;
  NifFile& nifFile_;
  std::string nameText_;
  std::string valueText_;
  std::string allowedText_;
  StringList helpLines_;
  int errorCode_ = 0;
  platform::EntryField* valueField_ = nullptr;
  platform::Window* allowedStatic_ = nullptr;
  platform::ListBox* helpList_ = nullptr;
  platform::Window* nameStatic_ = nullptr;
};
