/*
 * Edits one record's value against the rules of the NIF parameter it points to. The constructor
 * fills the controls from the record and the parameter; command 1 then runs ValidateValue, and
 * only a value that passes is written back to the record. The NifFile is read but not changed
 * here, so the caller decides whether the new value is kept.
 */
#include "ui/adapters/parameter_edit_dialog.h"

#include "core/texts.h"
#include "platform/message_box.h"
#include "ui/adapters/parameter_value_rules.h"

namespace {

constexpr int kDialog = 5000;
constexpr int kNameStatic = 5004;
constexpr int kAllowedStatic = 5005;
constexpr int kValueField = 5006;
constexpr int kHelpList = 5008;
constexpr int kValueLimit = 44;

}  // namespace

TParameterEditDialog::TParameterEditDialog(platform::Window* owner, TParameterRecord& record, NifFile& nifFile)
    : TAnimatedDialog(kDialog, owner, nullptr, 0, 0, 0), record_(record), nifFile_(nifFile) {
  // A control the template lacks leaves its pointer null, so each later use tests it first.
  valueField_ = Find<platform::EntryField>(kValueField);
  allowedStatic_ = Descendant(kAllowedStatic);
  helpList_ = Find<platform::ListBox>(kHelpList);
  nameStatic_ = Descendant(kNameStatic);

  nameText_ = record_.displayName;
  if (nameStatic_ != nullptr) nameStatic_->SetText(nameText_);
  for (const std::string& line : ParameterHelpLines(Parameter())) {
    if (helpList_ != nullptr) helpList_->Append(line);
    helpLines_.AddUnique(line);
  }
  allowedText_ = AllowedValuesText(Parameter());
  if (allowedStatic_ != nullptr) allowedStatic_->SetText(allowedText_);
  valueText_ = record_.value;
  if (valueField_ != nullptr) {
    valueField_->SetLimit(kValueLimit);
    valueField_->SetText(valueText_);
  }
}

TParameterEditDialog::~TParameterEditDialog() = default;

const NifParameter& TParameterEditDialog::Parameter() const {
  // Being static, the fallback outlives the call, so the returned reference stays valid. A
  // negative index gets it as well as one for which the NIF returns null.
  static const NifParameter kWithoutRules;
  const NifParameter* parameter = nifFile_.GetParameter(record_.parameterIndex);
  return parameter != nullptr && record_.parameterIndex >= 0 ? *parameter : kWithoutRules;
}

bool TParameterEditDialog::ValidateValue() {
  std::string typed = valueField_ != nullptr ? valueField_->Text() : std::string();
  // The comparison is with the value in the NIF, not the one in the record: after an accepted but
  // unstored edit, the NIF's value still passes without a rule check, while the edited one is
  // checked again.
  int code = CheckParameterValue(Parameter(), nifFile_.GetParameterValue(record_.parameterIndex), typed);
  if (code == 0) return true;
  errorCode_ = code;
  return BuildErrorText();
}

bool TParameterEditDialog::BuildErrorText() {
  platform::ShowMessageBox(this, ParameterErrorText(Parameter(), errorCode_), LoadResString(kValueRefusedTitle),
                           platform::MessageBoxStyle::kWarning, platform::MessageBoxButtons::kOk);
  return false;
}

bool TParameterEditDialog::HandleCommand(platform::Event& event) {
  if (event.id == 1) {
    // Returning true here ends the command, so the base class does not see it and the record keeps
    // its former value.
    if (!ValidateValue()) return true;
    // The value is stored as typed; only the checks read it lower-cased and trimmed.
    record_.value = valueField_ != nullptr ? valueField_->Text() : std::string();
  }
  return TAnimatedDialog::HandleCommand(event);
}
