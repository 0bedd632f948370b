/*
 * Offers a user ID and two masked password fields, and passes their texts to a shared
 * administrator check. A nonzero message refuses the page and decides which field is at fault;
 * zero lets the user ID and password into the configuration.
 */
#include "ui/wizard/user_id_page.h"

#include "core/config_object.h"
#include "platform/entry_field.h"
#include "platform/text.h"
#include "ui/administrator_page.h"

TUserIdPage::TUserIdPage(platform::Window* owner) : TWizardPage(2000, owner, 2004, 125, 1) {
  ConfigObject* config = configObject();
  std::string userId;
  if (config != nullptr) {
    // A domain controller starts from the configured administrator, any other server from a
    // resource text.
    userId = config->IsQdDomainController() != 0 ? config->GetQdAdminUserId() : config->GetResourceText(516);
  }
  platform::EntryField& field = CapitalsField(kUserId, 20, userId);
  for (int id : {kPassword, kConfirmation}) CapitalsField(id, 14, "").SetMasked(true);
  field.SetFocus();
}

int TUserIdPage::Validate() {
  ConfigObject* config = configObject();
  // Blanks at the ends are dropped before the check, and the stripped texts are the ones stored.
  const std::string userId = platform::Strip(FieldText(*this, kUserId));
  const std::string password = platform::Strip(FieldText(*this, kPassword));
  const std::string confirmation = platform::Strip(FieldText(*this, kConfirmation));
  message_ = CheckAdministrator(userId, password, confirmation, config != nullptr ? config->GetQdServerName() : "");
  refused_ = AdministratorFieldOf(message_, kUserId, kPassword, kConfirmation);
  if (message_ != 0) return 0;
  // Without a configuration the checks still run, but nothing is stored.
  if (config != nullptr) {
    config->SetQdAdminUserId(userId);
    config->SetQdAdminPassword(password);
  }
  return 1;
}
