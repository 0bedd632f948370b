/*
 * Runs the server's option dialog over two kinds of state. Product options are switched on the
 * product objects themselves, so the constructor saves their state, Accept commits it and Cancel
 * restores it. The configuration flags stay in the dialog until Accept calls WriteFlags.
 * FileSystemRule keeps the file system box consistent with its two parts, and Accept ends with a
 * reminder built from the boxes that are checked.
 */
#include "ui/server_options_dialog.h"

#include <string>

#include "core/config_object.h"
#include "core/product_option.h"
#include "core/texts.h"
#include "platform/buttons.h"
#include "platform/message_box.h"
#include "products/qapl386_product.h"
#include "products/qd_product.h"
#include "ui/template_control.h"

namespace {

// A free function, because its result is an argument of the base constructor and is needed before
// the dialog's own members exist.
std::vector<TFlagOptionsDialog::Flag> ServerFlags() {
  ConfigObject* config = configObject();
  using C = ConfigObject;
  return {ConfigFlag(config, 4807, &C::IsQdInstallUps, &C::SetQdInstallUps),
          ConfigFlag(config, 4809, &C::IsQdInstallLoopBackDriver, &C::SetQdInstallLoopBackDriver),
          ConfigFlag(config, 4810, &C::IsQdInstallMigration, &C::SetQdInstallMigration),
          ConfigFlag(config, 4811, &C::IsQdInstallInstallProgram, &C::SetQdInstallInstallProgram),
          ConfigFlag(config, 4812, &C::IsQdInstallKoj, &C::SetQdInstallKoj),
          ConfigFlag(config, 4814, &C::IsQdInstallGenericAlerter, &C::SetQdInstallGenericAlerter),
          ConfigFlag(config, 4815, &C::IsQdInstallDosLanApi, &C::SetQdInstallDosLanApi),
          ConfigFlag(config, 4816, &C::IsQdInstallMsgPopup, &C::SetQdInstallMsgPopup),
          ConfigFlag(config, 4819, &C::IsQdInstallGui, &C::SetQdInstallGui)};
}

}  // namespace

// A part of the file system brings the file system with it; without the file system its
// parts go too.
class TServerOptionsDialog::FileSystemRule : public platform::ControlHandler {
 public:
  // Stores the reference only; the dialog's constructor attaches the handler afterwards.
  explicit FileSystemRule(TServerOptionsDialog& dialog) : dialog_(dialog) {}

 protected:
  bool Control(platform::Event& event) override {
    if (event.notification != platform::Notification::kClicked) return false;
    auto box = [this](int id) -> platform::CheckBox& { return TemplateControl<platform::CheckBox>(dialog_, id); };
    if (event.id == kFaultTolerance || event.id == kLocalSecurity) {
      // Checking either part checks the file system if it was off. Unchecking a part leaves the
      // file system as it is, even when both parts are now off.
      if ((box(kFaultTolerance).IsChecked() || box(kLocalSecurity).IsChecked()) && !box(kFileSystem).IsChecked()) {
        box(kFileSystem).SetChecked(true);
      }
    } else if (event.id == kFileSystem && !box(kFileSystem).IsChecked()) {
      box(kFaultTolerance).SetChecked(false);
      box(kLocalSecurity).SetChecked(false);
    }
    // False in every case, so the dialog's other handlers still receive the click.
    return false;
  }

 private:
  TServerOptionsDialog& dialog_;
};

// Both products must exist, and so must their four options: they are dereferenced here and in the
// body without a test.
TServerOptionsDialog::TServerOptionsDialog(platform::Window* parent, platform::Window* owner, QdProduct* server,
                                           Qapl386Product* fileSystem)
    : TFlagOptionsDialog(kTemplate, parent, owner, ServerFlags()),
      server_(server),
      fileSystem_(fileSystem),
      dosRemoteIpl_(kDosRemoteIpl, *this, server->dosRemoteIplOption.get()),
      murRemoteIpl_(kMurRemoteIpl, *this, server->murRemoteIplOption.get()),
      faultTolerance_(kFaultTolerance, *this, fileSystem->faultToleranceOption.get()),
      localSecurity_(kLocalSecurity, *this, fileSystem->localSecurityOption.get()),
      fileSystemBox_(kFileSystem, *this, fileSystem),
      rule_(std::make_unique<FileSystemRule>(*this)) {
  rule_->HandleEventsFor(*this);
  // The file system's parts are chosen on its own page.
  for (int id : {kFileSystem, kFaultTolerance, kLocalSecurity}) {
    // The boxes are hidden, not left out: their states still feed the reminder and the
    // configuration flags on OK.
    platform::CheckBox& box = TemplateControl<platform::CheckBox>(*this, id);
    box.Disable();
    box.Hide();
  }
  // Saved before the user can touch a box, so Cancel has the state from the opening of the dialog
  // to return to. Each save is paired with a commit or discard in Accept and with a restore in
  // Cancel.
  server_->dosRemoteIplOption->SaveState();
  server_->murRemoteIplOption->SaveState();
  fileSystem_->faultToleranceOption->SaveState();
  fileSystem_->localSecurityOption->SaveState();
  fileSystem_->SaveState();
}

TServerOptionsDialog::~TServerOptionsDialog() = default;

bool TServerOptionsDialog::IsChecked(int boxId) const {
  // The lookup wants a dialog it may change; the cast serves it, and the box is only read.
  return TemplateControl<platform::CheckBox>(const_cast<TServerOptionsDialog&>(*this), boxId).IsChecked();
}

std::string TServerOptionsDialog::ReminderText() const {
  // This first line end is present even when nothing is chosen, so the text is never empty and
  // Accept has to go by its length.
  std::string text = "\n";
  if (IsChecked(kFaultTolerance)) {
    text += LoadAndSubstitute(561, {{"%RUN_GLINMOR_MSG1", LoadResString(808)},
                                    {"%RUN_GLINMOR_MSG2", LoadResString(809)}});
    text += "\n";
  }
  if (IsChecked(kLocalSecurity)) {
    text += LoadAndSubstitute(682, {{"%LOCAL_SECURITY_LOGIN1", LoadResString(683)},
                                    {"%LOCAL_SECURITY_LOGIN2", LoadResString(684)}});
    text += "\n";
  }
  // One message serves both kinds of remote IPL, so choosing both does not repeat it.
  if (IsChecked(kDosRemoteIpl) || IsChecked(kMurRemoteIpl)) {
    text += "\n";
    text += LoadAndSubstitute(558, {{"%RUN_KOBALDER_MSG1", LoadResString(802)},
                                    {"%RUN_KOBALDER_MSG2", LoadResString(803)}});
    text += "\n";
  }
  return text;
}

bool TServerOptionsDialog::Accept(platform::Event& event) {
  server_->dosRemoteIplOption->CommitState();
  server_->murRemoteIplOption->CommitState();
  fileSystem_->faultToleranceOption->CommitState();
  fileSystem_->localSecurityOption->CommitState();
  // The file system as a whole has its saved state discarded, where its two parts are committed.
  fileSystem_->DiscardSavedState();
  // Without a configuration object these two flags are skipped, but the rest of the acceptance
  // goes on.
  if (ConfigObject* config = configObject()) {
    config->SetQapl386FaultTolerance(IsChecked(kFaultTolerance) ? 1 : 0);
    config->SetQapl386LocalSecurity(IsChecked(kLocalSecurity) ? 1 : 0);
  }
  WriteFlags();
  const std::string reminder = ReminderText();
  // With nothing chosen the text is a single line end, size 1, and no box appears. Remote IPL
  // alone adds two more line ends, so even with an empty message it reaches just 3 and stays
  // silent; real message text goes beyond that.
  if (reminder.size() > 3) {
    platform::ShowMessageBox(this, reminder, Title(), platform::MessageBoxStyle::kInformation,
                             platform::MessageBoxButtons::kOk);
  }
  // The flags have been written above, so this goes straight to TPlainDialog and passes over the
  // Accept of TFlagOptionsDialog.
  return TPlainDialog::Accept(event);
}

bool TServerOptionsDialog::Cancel(platform::Event& event) {
  server_->dosRemoteIplOption->RestoreState();
  server_->murRemoteIplOption->RestoreState();
  // The file system comes before its parts, so the parts' own saved states are applied last. The
  // flags need no undoing here, as WriteFlags runs only in Accept.
  fileSystem_->RestoreState();
  fileSystem_->faultToleranceOption->RestoreState();
  fileSystem_->localSecurityOption->RestoreState();
  return TFlagOptionsDialog::Cancel(event);
}
