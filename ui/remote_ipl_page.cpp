/*
 * Stores which workstation types and which network adapters take part in remote IPL. Validate
 * writes everything to the configuration first and refuses afterwards if no adapter is checked,
 * while ShowError explains that refusal. A separate information message about the workstation
 * types is shared by Validate and Leave and appears once for the life of the page.
 */
#include "ui/remote_ipl_page.h"

#include "core/config_object.h"
#include "core/texts.h"
#include "platform/buttons.h"
#include "platform/message_box.h"

namespace {

constexpr unsigned kNoAdapterMessage = 9408;
constexpr unsigned kWarningTitle = 9412;
constexpr unsigned kWarning = 9413;

}  // namespace

TRemoteIplPage::TRemoteIplPage(platform::Window& treeWindow)
    : TConfigPage(kDialogId, &treeWindow, &treeWindow), boxes_(*this, kFirstBox) {
  ConfigObject& config = *configObject();
  platform::CheckBox* mur = Find<platform::CheckBox>(kMurWorkstations);
  platform::CheckBox* dos = Find<platform::CheckBox>(kDosWorkstations);
  if (mur != nullptr && config.IsQdInstallMurRemoteIpl() == 0) mur->Disable();
  if (dos != nullptr && config.IsQdInstallDosRemoteIpl() == 0) dos->Disable();
  // The adapter boxes are scanned before ChooseStored puts the four stored choices on them.
  Refresh();
  if (mur != nullptr && config.IsRiplMurNet() != 0) mur->SetChecked(true);
  if (dos != nullptr && config.IsRiplDosNet() != 0) dos->SetChecked(true);
  boxes_.ChooseStored({config.IsQdRiplNet1(), config.IsQdRiplNet2(), config.IsQdRiplNet3(), config.IsQdRiplNet4()});
}

// A box missing from the template counts as unchecked.
bool TRemoteIplPage::Checked(int id) const {
  platform::CheckBox* box = Find<platform::CheckBox>(id);
  return box != nullptr && box->IsChecked();
}

void TRemoteIplPage::Refresh() { boxes_.Scan("LANDD", false); }

int TRemoteIplPage::Validate() {
  noAdapterChosen = 0;
  ConfigObject& config = *configObject();
  config.SetRiplMurNet(Checked(kMurWorkstations) ? 1 : 0);
  config.SetRiplDosNet(Checked(kDosWorkstations) ? 1 : 0);
  // Comes before the adapter test, so the information can appear even when the page is then
  // refused.
  WarnOnce();
  config.SetQdRiplNet1(boxes_.IsChecked(0) ? 1 : 0);
  config.SetQdRiplNet2(boxes_.IsChecked(1) ? 1 : 0);
  config.SetQdRiplNet3(boxes_.IsChecked(2) ? 1 : 0);
  config.SetQdRiplNet4(boxes_.IsChecked(3) ? 1 : 0);
  // By now the four adapter choices are stored, also when none is checked and 0 is returned.
  if (boxes_.AnyChecked()) return 1;
  noAdapterChosen = 1;
  return 0;
}

void TRemoteIplPage::ShowError() {
  // Silent unless the last Validate failed for want of an adapter.
  if (noAdapterChosen == 0) return;
  platform::MessageBox(this).Show(LoadResString(kNoAdapterMessage), platform::MessageBoxStyle::kWarning);
}

void TRemoteIplPage::Leave() { WarnOnce(); }

void TRemoteIplPage::WarnOnce() {
  // With neither workstation type checked, nothing is shown and the one showing is not used up;
  // checking a type later still brings it.
  if (warningShown != 0 || (!Checked(kMurWorkstations) && !Checked(kDosWorkstations))) return;
  platform::MessageBox(this).SetTitle(LoadResString(kWarningTitle)).Show(LoadResString(kWarning),
                                                                         platform::MessageBoxStyle::kInformation);
  warningShown = 1;
}
