/*
 * Asks for the server name, starting from the stored one. Validate refuses a blank name or one
 * with a forbidden character, and otherwise stores it.
 */
#include "ui/wizard/computer_name_page.h"

#include "core/config_object.h"
#include "platform/text.h"
#include "ui/alert_page.h"
#include "ui/server_identity_page.h"

TComputerNamePage::TComputerNamePage(platform::Window* owner) : TWizardPage(1600, owner, 1603, 109, 7) {
  ConfigObject* config = configObject();
  CapitalsField(kName, 15, config != nullptr ? config->GetQdServerName() : std::string()).SetFocus();
}

int TComputerNamePage::Validate() {
  const std::string name = FieldText(*this, kName);
  refused_ = kName;
  if (platform::IsWhiteSpace(name)) {
    message_ = 509;
  } else if (name.find_first_of(kInvalidServerNameChars) != std::string::npos) {
    message_ = 1610;
  } else {
    if (ConfigObject* config = configObject()) {
      config->SetQdServerName(name);
      // The ID is made again on each accepted name, so the two stay in step when the user comes
      // back and changes it.
      config->SetYarbWorkstationId(WorkstationIdOf(name));
    }
    return 1;
  }
  return 0;
}
