#include "ui/wizard/computer_name_page.h"

#include "core/config_object.h"
#include "core/upper_case_key_handler.h"
#include "platform/entry_field.h"
#include "platform/text.h"
#include "ui/server_identity_page.h"
#include "ui/template_control.h"

std::string WorkstationIdOf(const std::string& serverName) {
  std::string id = serverName.substr(0, 8);
  for (char& c : id) {
    if (c < '0' || c > '9') c = '0';
  }
  return id;
}

TComputerNamePage::TComputerNamePage(platform::Window* owner)
    : TWizardPage(1600, owner, 1603, 109, 7), upperCase_(std::make_unique<TUpperCaseKeyHandler>()) {
  auto& name = TemplateControl<platform::EntryField>(*this, kName);
  name.SetLimit(15);
  if (ConfigObject* config = configObject()) name.SetText(config->GetQdServerName());
  upperCase_->HandleEventsFor(name);
  name.SetFocus();
}

TComputerNamePage::~TComputerNamePage() = default;

int TComputerNamePage::Validate() {
  const std::string name = FieldText(*this, kName);
  if (platform::IsWhiteSpace(name)) {
    message_ = 509;
  } else if (name.find_first_of(kInvalidServerNameChars) != std::string::npos) {
    message_ = 1610;
  } else {
    if (ConfigObject* config = configObject()) {
      config->SetQdServerName(name);
      config->SetYarbWorkstationId(WorkstationIdOf(name));
    }
    return 1;
  }
  return 0;
}
