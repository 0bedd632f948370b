#include "ui/wizard/user_id_page.h"

#include "core/config_object.h"
#include "core/upper_case_key_handler.h"
#include "platform/entry_field.h"
#include "platform/text.h"
#include "ui/administrator_page.h"
#include "ui/template_control.h"

TUserIdPage::TUserIdPage(platform::Window* owner)
    : TWizardPage(2000, owner, 2004, 125, 1), upperCase_(std::make_unique<TUpperCaseKeyHandler>()) {
  auto& userId = TemplateControl<platform::EntryField>(*this, kUserId);
  userId.SetLimit(20);
  if (ConfigObject* config = configObject()) {
    userId.SetText(config->IsQdDomainController() != 0 ? config->GetQdAdminUserId() : config->GetResourceText(516));
  }
  upperCase_->HandleEventsFor(userId);
  for (int id : {kPassword, kConfirmation}) {
    auto& field = TemplateControl<platform::EntryField>(*this, id);
    field.SetLimit(14);
    field.SetMasked(true);
    upperCase_->HandleEventsFor(field);
  }
  userId.SetFocus();
}

TUserIdPage::~TUserIdPage() = default;

int TUserIdPage::Validate() {
  ConfigObject* config = configObject();
  const std::string userId = platform::Strip(FieldText(*this, kUserId));
  const std::string password = platform::Strip(FieldText(*this, kPassword));
  const std::string confirmation = platform::Strip(FieldText(*this, kConfirmation));
  message_ = CheckAdministrator(userId, password, confirmation, config != nullptr ? config->GetQdServerName() : "");
  if (message_ != 0) return 0;
  if (config != nullptr) {
    config->SetQdAdminUserId(userId);
    config->SetQdAdminPassword(password);
  }
  return 1;
}
