/*
 * Takes the administrator's user ID and password and stores them in the configuration object once
 * they pass the checks. Validate reads the three fields, lets CheckAdministrator pick a message
 * number and keeps it in message_; ShowError then uses that number both for the text and, through
 * AdministratorFieldOf, for the field to focus. ShowError therefore belongs after a Validate that
 * returned 0.
 */
#include "ui/administrator_page.h"

#include <string_view>

#include "core/config_object.h"
#include "core/texts.h"
#include "core/upper_case_key_handler.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "ui/config_tree_window.h"
#include "ui/template_control.h"
#include "ui/page_checks.h"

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
  // Only the user ID is filled in from the configuration; both password fields start empty and
  // have to be typed.
  if (ConfigObject* config = configObject()) userId_.SetText(config->GetQdAdminUserId());
  for (platform::EntryField* field : {&userId_, &password_, &confirmation_}) upperCase_->HandleEventsFor(*field);
}

TAdministratorPage::~TAdministratorPage() = default;

// The first rule broken decides the message, so a user ID problem is reported before a password
// one. A result of 0 means that all three values pass.
int CheckAdministrator(const std::string& userId, const std::string& password, const std::string& confirmation,
                       const std::string& serverName) {
  if (platform::EqualsIgnoringCase(userId, serverName)) return 852;
  if (platform::IsWhiteSpace(userId)) return 511;
  if (HoldsInvalidChar(userId)) return 513;
  if (platform::IsWhiteSpace(password)) return 512;
  // With the field's limit of 15, a password has 4 to 15 characters: "ABC" gives 514, "ABCD"
  // passes.
  if (HoldsInvalidChar(password) || password.size() < 4) return 514;
  // This comparison is exact, whereas the one with the server name ignores case.
  if (confirmation != password) return 515;
  return 0;
}

int AdministratorFieldOf(int message, int userId, int password, int confirmation) {
  switch (message) {
    case 512:
    case 514: return password;
    case 515: return confirmation;
    // The user ID's own messages 511, 513 and 852 end here, as does any other number.
    default: return userId;
  }
}

int TAdministratorPage::Validate() {
  ConfigObject* config = configObject();
  // Blanks at the ends are removed before the checks and are not stored: " ABC " counts as three
  // characters, and a confirmation that differs only in such blanks still matches.
  const std::string userId = platform::Strip(userId_.Text());
  const std::string password = platform::Strip(password_.Text());
  const std::string confirmation = platform::Strip(confirmation_.Text());
  const std::string serverName = config != nullptr ? config->GetQdServerName() : std::string();
  message_ = CheckAdministrator(userId, password, confirmation, serverName);
  if (message_ != 0) return 0;
  // Without a configuration object, values that pass still return 1, but nothing is stored.
  if (config != nullptr) {
    config->SetQdAdminUserId(userId);
    config->SetQdAdminPassword(password);
  }
  return 1;
}

void TAdministratorPage::ShowError() {
  platform::ShowMessageBox(this, LoadResString(static_cast<unsigned>(message_)), "",
                           platform::MessageBoxStyle::kInformation, platform::MessageBoxButtons::kOk);
  // The focus moves after the message box call, so the user comes back to the field the message is
  // about.
  FocusRefusedControl(*this, AdministratorFieldOf(message_, userId_.Id(), password_.Id(), confirmation_.Id()));
}
