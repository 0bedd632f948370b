/*
 * Ties check boxes to integer flags through callbacks: construction reads each flag into its box,
 * and accepting writes them all back before the dialog closes.
 */
#include "ui/flag_options_dialog.h"

#include "core/config_object.h"
#include "ui/template_control.h"

TFlagOptionsDialog::TFlagOptionsDialog(int dialogId, platform::Window* parent, platform::Window* owner,
                                       std::vector<Flag> flags)
    : TPlainDialog(dialogId, parent, owner) {
  for (Flag& flag : flags) {
    platform::CheckBox& box = TemplateControl<platform::CheckBox>(*this, flag.boxId);
    box.SetChecked(flag.read() != 0);
    flags_.push_back({&box, std::move(flag.write)});
  }
}

void TFlagOptionsDialog::WriteFlags() const {
  // Values are normalised: a flag that was read as 5 is written back as 1.
  for (const BoundFlag& flag : flags_) flag.write(flag.box->IsChecked() ? 1 : 0);
}

bool TFlagOptionsDialog::Accept(platform::Event& event) {
  WriteFlags();
  return TPlainDialog::Accept(event);
}

TFlagOptionsDialog::Flag ConfigFlag(ConfigObject* config, int boxId, int (ConfigObject::*read)() const,
                                    int (ConfigObject::*write)(int)) {
  // Both callbacks hold the bare pointer, so config must outlive the dialog.
  return {boxId, [config, read] { return (config->*read)(); }, [config, write](int value) { (config->*write)(value); }};
}
