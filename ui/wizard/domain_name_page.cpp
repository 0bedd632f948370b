/*
 * Asks for the domain name, starting from the stored one. Validate refuses a blank name, a
 * forbidden character or a match with the server name, and stores the name only when all three
 * tests pass.
 */
#include "ui/wizard/domain_name_page.h"

#include "core/config_object.h"
#include "core/launcher.h"
#include "platform/text.h"
#include "ui/server_identity_page.h"

TDomainNamePage::TDomainNamePage(platform::Window* owner) : TWizardPage(1700, owner, 1703, 116, 9) {
  ConfigObject* config = configObject();
  CapitalsField(kName, 15, config != nullptr ? config->GetQdDomain() : std::string()).SetFocus();
}

int TDomainNamePage::Validate() {
  ConfigObject* config = configObject();
  const std::string name = FieldText(*this, kName);
  // In the wizard the computer name step comes earlier, so the name to compare with is already
  // stored.
  const std::string server = config != nullptr ? config->GetQdServerName() : std::string();
  refused_ = kName;
  if (platform::IsWhiteSpace(name)) {
    message_ = 510;
  } else if (name.find_first_of(kInvalidServerNameChars) != std::string::npos) {
    message_ = 8315;
  } else if (MatchWildcard(name, server)) {
    message_ = 8316;
  } else {
    if (config != nullptr) config->SetQdDomain(name);
    return 1;
  }
  return 0;
}
