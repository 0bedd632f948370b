/*
 * Collects the server's role, names and drive, and passes the results to the configuration object
 * and to other pages. A click on a role radio takes two paths: RoleHandler adjusts the database
 * box, and the connector then shows or removes the administrator page. Validate checks the names
 * in a fixed order and writes the settings once everything has passed, leaving a message number
 * for ShowError otherwise. Leave stores the domain controller flag without validation and hands
 * the server name to the alerts page.
 */
#include "ui/server_identity_page.h"

#include <string_view>

#include "core/config_object.h"
#include "core/texts.h"
#include "core/upper_case_key_handler.h"
#include "network/binding_model.h"
#include "platform/event_handler.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "products/qd_product.h"
#include "ui/alert_page.h"
#include "ui/config_tree_window.h"
#include "ui/drive_combo.h"
#include "ui/member_event_handler.h"
#include "ui/page_checks.h"
#include "ui/template_control.h"

namespace {

constexpr int kDomainControllerId = 8307;
constexpr int kAdditionalServerId = 8308;
constexpr int kBackupControllerId = 8309;

// The set includes the space, so a name such as "MY SERVER" is refused. An empty name holds no
// invalid character and passes here, so blank names need their own test first.
bool HoldsInvalidChar(std::string_view name) {
  return name.find_first_of(kInvalidServerNameChars) != std::string_view::npos;
}

// False as well when the configuration object or its product does not exist yet.
bool ServerInstalled() {
  ConfigObject* config = configObject();
  return config != nullptr && config->qdProduct != nullptr && config->qdProduct->IsInstalled();
}

}  // namespace

// Sees a click of a role radio before the page's connector and leaves it to it.
class TServerIdentityPage::RoleHandler : public platform::ControlHandler {
 public:
  explicit RoleHandler(TServerIdentityPage& page) : page_(page) {}

 protected:
  bool Control(platform::Event& event) override {
    // The event carries the ID of the clicked radio, which is all that ApplyRole needs to know
    // about the new role.
    if (event.notification == platform::Notification::kClicked) page_.ApplyRole(event.id);
    return false;
  }

 private:
  TServerIdentityPage& page_;
};

TServerIdentityPage::TServerIdentityPage(TConfigTreeWindow& window)
    : TConfigPage(8300, &window, &window),
      window_(&window),
      domainController_(TemplateControl<platform::RadioButton>(*this, kDomainControllerId)),
      additionalServer_(TemplateControl<platform::RadioButton>(*this, kAdditionalServerId)),
      backupController_(TemplateControl<platform::RadioButton>(*this, kBackupControllerId)),
      initializeRtvb_(TemplateControl<platform::CheckBox>(*this, 8317)),
      serverName_(TemplateControl<platform::EntryField>(*this, 8312)),
      domainName_(TemplateControl<platform::EntryField>(*this, 8314)),
      upperCase_(std::make_unique<TUpperCaseKeyHandler>()) {
  ConfigObject* config = configObject();
  // Without a product there is no drive list, and drive_ stays null.
  if (config != nullptr && config->qdProduct != nullptr) {
    drive_ = std::make_unique<TDriveCombo>(8310, *this, config->qdProduct);
  }
  // The connector is attached first, so the role's rule has run when it hears of a click.
  roleConnector_ = std::make_unique<TMemberEventHandler>(
      std::initializer_list<platform::Window*>{&domainController_, &additionalServer_, &backupController_}, this,
      &TServerIdentityPage::RoleChanged);
  roleHandler_ = std::make_unique<RoleHandler>(*this);
  for (platform::Window* radio : {&domainController_, &additionalServer_, &backupController_}) {
    roleHandler_->HandleEventsFor(*radio);
  }

  // The domain controller flag is tested first and wins if both flags are set. With neither flag,
  // or without a configuration object, the server is an additional one.
  platform::RadioButton& role = config != nullptr && config->IsQdDomainController()         ? domainController_
                                : config != nullptr && config->IsQdBackupDomainController() ? backupController_
                                                                                            : additionalServer_;
  role.SetChecked(true);
  // Set before ApplyRole runs below, which may clear it again: on an installed additional server a
  // stored 1 checks the box here, then the role's rule unchecks it, and Validate stores 0.
  initializeRtvb_.SetChecked(config != nullptr && config->qdProduct != nullptr &&
                             config->qdProduct->rtvbInitialize != 0);
  // Checking a radio in code raises no click, so the role's rule runs here as well: on a
  // server not yet installed the database box is hidden from the start, and under a role
  // other than domain controller it starts cleared and disabled.
  ApplyRole(role.Id());

  serverName_.SetLimit(15);
  domainName_.SetLimit(15);
  if (config != nullptr) {
    domainName_.SetText(config->GetQdDomain());
    serverName_.SetText(config->GetQdServerName());
  }
  upperCase_->HandleEventsFor(serverName_);
  upperCase_->HandleEventsFor(domainName_);
}

// Defined here because the header only declares the types its unique pointers own, and deleting
// them needs the full definitions.
TServerIdentityPage::~TServerIdentityPage() = default;

void TServerIdentityPage::ApplyRole(int radioId) {
  if (!ServerInstalled()) {
    // Hidden whatever the role is. The check is left as it was, and Validate writes it back to the
    // product.
    initializeRtvb_.Hide();
    return;
  }
  if (radioId == kDomainControllerId) {
    initializeRtvb_.Enable();
  } else if (radioId == kAdditionalServerId || radioId == kBackupControllerId) {
    // The check is lost for good: going back to domain controller enables the box but does not
    // check it again.
    if (initializeRtvb_.IsChecked()) initializeRtvb_.SetChecked(false);
    initializeRtvb_.Disable();
  }
}

void TServerIdentityPage::RoleChanged(platform::Window* radio) {
  // Any radio other than the domain controller's passes false, so a change between the other two
  // roles asks for the same state again.
  if (window_ != nullptr && radio != nullptr) window_->ShowAdministratorPage(radio->Id() == kDomainControllerId);
}

int TServerIdentityPage::Validate() {
  const std::string& name = serverName_.Text();
  const std::string& domain = domainName_.Text();
  // The first test that fails decides the message. A server name of blanks only gets 509 here,
  // before the character test could refuse its spaces with 1610.
  if (platform::IsWhiteSpace(name)) {
    message_ = 509;
  } else if (HoldsInvalidChar(name)) {
    message_ = 1610;
  } else if (platform::IsWhiteSpace(domain)) {
    message_ = 510;
  } else if (HoldsInvalidChar(domain)) {
    // Names that differ only in case count as equal, so "Sales" and "SALES" are refused with 8316.
    message_ = 8315;
  } else if (platform::EqualsIgnoringCase(domain, name)) {
    message_ = 8316;
  } else {
    ConfigObject* config = configObject();
    // Reached once both names have passed. A missing configuration object, a missing binding model
    // and a count of zero adapters all give the same message.
    if (config == nullptr || config->bindingModel == nullptr || config->bindingModel->GetAdapterCount() == 0) {
      message_ = 507;
      return 0;
    }
    // Nothing has been written before this point, so a refused page leaves the stored settings as
    // they were.
    config->SetQdDomain(domain);
    config->SetQdServerName(name);
    config->SetQdDomainController(IsDomainControllerChosen() ? 1 : 0);
    config->SetQdBackupDomainController(backupController_.IsChecked() ? 1 : 0);
    if (config->qdProduct != nullptr) config->qdProduct->rtvbInitialize = initializeRtvb_.IsChecked() ? 1 : 0;
    return 1;
  }
  return 0;
}

void TServerIdentityPage::ShowError() {
  platform::ShowMessageBox(this, LoadResString(static_cast<unsigned>(message_)), LoadResString(505),
                           platform::MessageBoxStyle::kInformation, platform::MessageBoxButtons::kOk);
  // The name messages are about the server name, the domain messages about the domain
  // name; a missing adapter is about neither.
  int refused = 0;
  if (message_ == 509 || message_ == 1610) refused = serverName_.Id();
  if (message_ == 510 || message_ == 8315 || message_ == 8316) refused = domainName_.Id();
  FocusRefusedControl(*this, refused);
}

void TServerIdentityPage::Leave() {
  // Stored even if the page would not pass Validate, because other pages go by the role; the
  // server components page reads this flag to decide on the time source. The names and the backup
  // flag wait for Validate.
  if (ConfigObject* config = configObject()) config->SetQdDomainController(IsDomainControllerChosen() ? 1 : 0);
  if (alertPage_ != nullptr) alertPage_->DeriveWorkstationId(serverName_.Text());
}
