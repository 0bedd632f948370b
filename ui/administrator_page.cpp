#include "ui/administrator_page.h"

#include <string_view>

#include "core/config_object.h"
#include "core/texts.h"
#include "core/upper_case_key_handler.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "ui/config_tree_window.h"
#include "ui/template_control.h"

namespace {

bool HoldsInvalidChar(std::string_view text) {
  return text.find_first_of(kInvalidAdministratorChars) != std::string_view::npos;
}

}  // namespace

TAdministratorPage::TAdministratorPage(TConfigTreeWindow& window)
    : TConfigPage(8400, &window, &window),
      userId_(TemplateControl<platform::EntryField>(*this, 8410)),
      password_(TemplateControl<platform::EntryField>(*this, 8411)),
      confirmation_(TemplateControl<platform::EntryField>(*this, 8412)),
      upperCase_(std::make_unique<TUpperCaseKeyHandler>()),
      defaultUserId_(LoadResString(516)) {
  if (auto* hint = Descendant(8408)) hint->SetText(defaultUserId_);
  userId_.SetLimit(20);
  password_.SetLimit(15);
  confirmation_.SetLimit(15);
  // What is typed into the password fields is never shown.
  password_.SetMasked(true);
  confirmation_.SetMasked(true);
  if (ConfigObject* config = configObject()) userId_.SetText(config->GetQdAdminUserId());
  for (platform::EntryField* field : {&userId_, &password_, &confirmation_}) upperCase_->HandleEventsFor(*field);
}

TAdministratorPage::~TAdministratorPage() = default;

int TAdministratorPage::Validate() {
  ConfigObject* config = configObject();
  const std::string userId = platform::Strip(userId_.Text());
  const std::string password = platform::Strip(password_.Text());
  const std::string confirmation = platform::Strip(confirmation_.Text());
  const std::string serverName = config != nullptr ? config->GetQdServerName() : std::string();
  if (platform::EqualsIgnoringCase(userId, serverName)) {
    message_ = 852;
  } else if (platform::IsWhiteSpace(userId)) {
    message_ = 511;
  } else if (HoldsInvalidChar(userId)) {
    message_ = 513;
  } else if (platform::IsWhiteSpace(password)) {
    message_ = 512;
  } else if (HoldsInvalidChar(password) || password.size() < 4) {
    message_ = 514;
  } else if (confirmation != password) {
    message_ = 515;
  } else {
    if (config != nullptr) {
      config->SetQdAdminUserId(userId);
      config->SetQdAdminPassword(password);
    }
    return 1;
  }
  return 0;
}

void TAdministratorPage::ShowError() {
  platform::ShowMessageBox(this, LoadResString(static_cast<unsigned>(message_)), "",
                           platform::MessageBoxStyle::kInformation, platform::MessageBoxButtons::kOk);
}
