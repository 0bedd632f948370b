/*
 * Lets the user pick products and keeps the check boxes true to what the drives can hold. A click
 * goes through the row to its product, and the drive observers are then notified, which brings
 * control back to the rows to check placement, enabling and status anew. Notifications from
 * another thread are posted to the dialog and repeated on the window thread. Rows and option
 * dialogs share currentSelectionDialog, which is set when the first row is built and cleared by
 * the dialog's destructor, so OpenOptionDialog gives nothing before or after that.
 */
#include "ui/product_selection_dialog.h"

#include <string>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/texts.h"
#include "platform/message_box.h"
#include "platform/window_system.h"
#include "products/bowk_product.h"
#include "products/ldap_product.h"
#include "products/netscape_product.h"
#include "products/pez_product.h"
#include "products/ppp_product.h"
#include "products/product_base.h"
#include "products/qapl386_product.h"
#include "products/qd_product.h"
#include "products/tcpip_product.h"
#include "ui/bowk_options_dialog.h"
#include "ui/ldap_options_dialog.h"
#include "ui/server_options_dialog.h"
#include "ui/tcpip_options_dialog.h"
#include "ui/template_control.h"

// Borrowed pointer, not an owner. The first row to find it null sets it, so a second dialog built
// meanwhile does not replace the first.
TProductSelectionDialog* currentSelectionDialog = nullptr;

namespace {

constexpr unsigned kStatusNewerInstalled = 32170;
constexpr unsigned kStatusCannotInstall = 32171;
constexpr unsigned kStatusNotInstalled = 32169;
constexpr unsigned kStatusInstalled = 32167;
constexpr unsigned kStatusOlderInstalled = 32168;

constexpr unsigned kBrowserTitle = NetscapeProduct::kTextTitle;
constexpr unsigned kBrowserWarningTitle = 7890;
constexpr unsigned kNoMainProductTitle = 7880;
constexpr unsigned kExitText = 8144;
constexpr int kCancelButton = 2;

}  // namespace

// Builds the row from controls the template already holds. With configureId 0 the button pointer
// stays null, which is why its uses are guarded by a null check.
TProductSelectionRow::TProductSelectionRow(TProductSelectionDialog& dialog, ProductBase* product, int configureId,
                                           int checkBoxId, int statusId)
    : dialog_(dialog),
      product_(product),
      box_(TemplateControl<platform::CheckBox>(dialog, checkBoxId)),
      status_(TemplateControl<platform::StaticText>(dialog, statusId)),
      configure_(configureId != 0 ? &TemplateControl<platform::PushButton>(dialog, configureId) : nullptr) {
  HandleEventsFor(dialog);
  if (currentSelectionDialog == nullptr) currentSelectionDialog = &dialog;
  UpdateStatus();
  box_.SetChecked(product_->IsPlaced());
  if (configure_ != nullptr) configure_->Enable(box_.IsChecked());
  // Runs after the check is set, so a placed product that no longer validates is unchecked,
  // deselected and disabled right here.
  SyncEnable(product_->Validate(false));
  NotifyDriveObservers();
}

// The first matching test wins, so their order matters: installed "5.0" against "4.0" on the CD
// reads as newer even when the product could not be installed. The levels are compared as text,
// character by character.
void TProductSelectionRow::UpdateStatus() {
  const std::string& installed = product_->GetInstalledLevel();
  const std::string& cd = product_->GetCdLevel();
  unsigned text = 0;
  if (installed.compare(cd) > 0) {
    text = kStatusNewerInstalled;
  } else if (!product_->Validate(false)) {
    text = kStatusCannotInstall;
  } else if (!product_->IsInstalled()) {
    text = kStatusNotInstalled;
  } else if (installed == cd) {
    text = kStatusInstalled;
  } else if (installed.compare(cd) < 0) {
    text = kStatusOlderInstalled;
  }
  if (text != 0) status_.SetText(LoadResString(text));
}

// Works on the box's present state, so repeated calls with the same answer change nothing. A box
// cleared here comes back enabled but unchecked: the lost choice is not restored, and the user has
// to make it again.
void TProductSelectionRow::SyncEnable(bool allow) {
  if (!box_.IsEnabled()) {
    if (allow) box_.Enable();
    return;
  }
  if (allow) return;
  if (box_.IsChecked()) {
    box_.SetChecked(false);
    // What the box shows is what will be installed.
    if (product_->IsPlaced()) product_->Select(false, false);
    if (configure_ != nullptr) configure_->Disable();
  }
  box_.Disable();
}

// May be called on a thread other than the window's. There it only posts a message and touches
// neither product nor controls; ControlEventsTold turns the message into a new notification, which
// arrives here again on the window thread.
void TProductSelectionRow::OnDrivesChanged() {
  if (!platform::IsWindowThread()) {
    // The products and the rows belong to the window thread; it looks again when it takes
    // the message.
    dialog_.PostUserMessage(TProductSelectionDialog::kDrivesChangedMessage);
    return;
  }
  if (product_->Validate(false)) {
    SyncEnable(true);
  } else {
    // Each reason is told once, also when the selection told it already.
    if (box_.IsChecked() && !product_->IsMessageShown()) product_->ShowUnavailableMessage();
    // Comes after the message, since it clears the check that decides whether the user is told.
    SyncEnable(false);
  }
  // Needed even after a successful Validate, because a product that is allowed may still not be
  // placed.
  KeepBoxToPlacement();
  UpdateStatus();
}

void TProductSelectionRow::KeepBoxToPlacement() {
  // A product that could not be reserved on its drive is no product to install.
  if (box_.IsChecked() && !product_->IsPlaced()) {
    box_.SetChecked(false);
    if (configure_ != nullptr) configure_->Disable();
  }
}

// Has no result: on Cancel it checks the box again, and HandleClick learns the answer by reading
// the box afterwards. The box is already unchecked when this is called.
void TProductSelectionRow::ConfirmBrowserGivenUp() {
  std::string text = LoadResString(7891) + "\n\n" + LoadResString(7892) + " " + LoadResString(7893) + "\n\n" +
                     LoadResString(7894);
  platform::Window* owner = currentSelectionDialog != nullptr ? currentSelectionDialog : &dialog_;
  int answer = platform::ShowMessageBox(owner, text, LoadResString(kBrowserWarningTitle),
                                        platform::MessageBoxStyle::kWarning, platform::MessageBoxButtons::kOkCancel);
  if (answer == platform::kAnswerCancel) box_.SetChecked(true);
}

// The box has its new state when the click arrives here. The result is false even for a click that
// was handled, so the event goes on to the other handlers, among them the one that notifies the
// observers.
bool TProductSelectionRow::HandleClick(platform::Event& event) {
  if (event.control != &box_ || event.notification != platform::Notification::kClicked) return false;
  // Must come before the branches below, as a cancelled removal turns the click back into a
  // selection.
  if (!box_.IsChecked() && product_->GetTitle() == LoadResString(kBrowserTitle)) ConfirmBrowserGivenUp();

  // While no selection dialog is showing, Validate is skipped and the click is carried out
  // directly.
  const bool showing = currentSelectionDialog != nullptr && currentSelectionDialog->IsShowing();
  if (!showing || product_->Validate(true)) {
    if (box_.IsChecked()) {
      // A product kept after all stays where it is.
      if (!product_->IsPlaced()) product_->AssignDefaultDrive();
      // A drive is assigned before this call, so Select finds one to work with.
      product_->Select(true, true);
    } else {
      product_->Select(false, true);
    }
    if (configure_ != nullptr) configure_->Enable(box_.IsChecked());
    NotifyDriveObservers();
    // Runs last, because the button was enabled from the box alone: if the product turned out not
    // to be placed, both the check and the button are taken back.
    KeepBoxToPlacement();
  } else {
    SyncEnable(false);
  }
  return false;
}

// The rows hear of a change of the drives through the drive model; after every control
// event of the dialog they are told once more, so a change that the model did not tell
// (an option given up in code) shows too.
class TProductSelectionDialog::ControlEventsTold : public platform::EventHandler {
 public:
  // Takes the posted drive message for itself by returning true. Control events are only listened
  // to and passed on with false, so their normal handling is unaffected.
  bool Dispatch(platform::Event& event) override {
    if (event.kind == platform::EventKind::kUser && event.id == kDrivesChangedMessage) {
      NotifyDriveObservers();
      return true;
    }
    if (event.kind == platform::EventKind::kControl) NotifyDriveObservers();
    return false;
  }
};

TProductSelectionDialog::TProductSelectionDialog(platform::Window* parent)
    : TPlainDialog(kTemplate, parent, nullptr), told_(std::make_unique<ControlEventsTold>()) {
  // Attached before the rows, so it sees an event after them.
  told_->HandleEventsFor(*this);
  ConfigObject* config = configObject();
  if (config != nullptr) {
    struct RowPlace {
      ProductBase* product;
      int configure, checkBox, status;
    };
    // The rows are built in this order, and a configure id of 0 marks a product without an option
    // dialog. The other two ids are the check box and the status text in the template.
    const RowPlace places[] = {
        {config->qdProduct, kConfigureServer, 8101, 8113},  {config->tcpipProduct, kConfigureTcpip, 8106, 8115},
        {config->pppProduct, 0, 8105, 8112},                {config->bowkProduct, kConfigureBackup, 8102, 8118},
        {config->ldapProduct, kConfigureLdap, 8104, 8116},  {config->pezProduct, 0, 8107, 8117},
        {config->netscapeProduct, 0, 8103, 8111},
    };
    for (const RowPlace& place : places) {
      rows_.push_back(
          std::make_unique<TProductSelectionRow>(*this, place.product, place.configure, place.checkBox, place.status));
    }
  }
  ComputerObj* computer = computerObj();
  // Outside an install pass, or with no computer object, button 2 is relabelled; its command stays
  // the same.
  if (computer == nullptr || !computer->IsInstallPass()) {
    TemplateControl<platform::PushButton>(*this, kCancelButton).SetText(LoadResString(kExitText));
  }
}

TProductSelectionDialog::~TProductSelectionDialog() {
  // The rows hold references to the dialog and its controls, so they go first, while the dialog
  // still exists.
  rows_.clear();
  // Cleared only when it points here, so destroying another dialog leaves the current one
  // registered.
  if (currentSelectionDialog == this) currentSelectionDialog = nullptr;
}

// Cancel returns before anything is changed, so the user is back in the dialog with the selection
// intact. Without a configuration there is nothing to ask and the answer is true.
bool TProductSelectionDialog::ConfirmWithoutMainProduct() {
  ConfigObject* config = configObject();
  if (config == nullptr) return true;
  const bool anyMain = config->IsQdSelected() || config->IsTcpipSelected() || config->IsGxtSelected() ||
                       config->IsPppSelected() || config->IsPezSelected() || config->IsNetscapeSelected() ||
                       config->IsLdapSelected() || config->IsBowkSelected();
  if (!anyMain) {
    std::string text = LoadResString(7881) + " " + LoadResString(7882) + "\n" + "\n   " + LoadResString(7883) + "\n\n";
    int answer = platform::ShowMessageBox(this, text, LoadResString(kNoMainProductTitle),
                                          platform::MessageBoxStyle::kWarning, platform::MessageBoxButtons::kOkCancel);
    if (answer == platform::kAnswerCancel) return false;
  }
  // Reached both when a main product is selected and when the user accepts having none. The
  // qapl386 product is not kept without the qd product.
  if (!config->IsQdSelected()) config->SelectQapl386(false);
  return true;
}

bool TProductSelectionDialog::HandleCommand(platform::Event& event) {
  // Returning true here ends the command, so the base class does not get to act on OK and the
  // dialog stays.
  if (event.id == 1 && !ConfirmWithoutMainProduct()) return true;
  // A command that opens no option dialog, such as 1 or 2, gives null and falls through to the
  // base class. An option dialog lives until the end of this block, after its modal run.
  if (std::unique_ptr<TPlainDialog> options = OpenOptionDialog(event.id)) {
    CenterDialog(*options);
    options->ShowModally();
  }
  return TPlainDialog::HandleCommand(event);
}

// The caller owns the result. The products are passed as pointers from the configuration, which
// must outlive the option dialog.
std::unique_ptr<TPlainDialog> OpenOptionDialog(int command) {
  ConfigObject* config = configObject();
  if (config == nullptr || currentSelectionDialog == nullptr) return nullptr;
  platform::Window* parent = currentSelectionDialog->Parent();
  platform::Window* owner = currentSelectionDialog;
  switch (command) {
    case TProductSelectionDialog::kConfigureTcpip:
      return std::make_unique<TTcpipOptionsDialog>(parent, owner, config->tcpipProduct);
    case TProductSelectionDialog::kConfigureBackup:
      return std::make_unique<TBowkOptionsDialog>(parent, owner, config);
    case TProductSelectionDialog::kConfigureServer:
      return std::make_unique<TServerOptionsDialog>(parent, owner, config->qdProduct, config->qapl386Product);
    case TProductSelectionDialog::kConfigureLdap:
      return std::make_unique<TLdapOptionsDialog>(parent, owner, config->ldapProduct);
    default:
      return nullptr;
  }
}
