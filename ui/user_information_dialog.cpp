/*
 * Edits four stored facts about the user and derives the server's identity from them. The
 * constructor fills the fields from the configuration object, and HandleCommand runs Apply before
 * the base class sees the OK command. Apply stores the fields first and then builds the domain,
 * server and administrator names from the stored values, touching only names that are still empty.
 * SetDefaultServerIdentity fills the same three names without using the user's data.
 */
#include "ui/user_information_dialog.h"

#include <string>

#include "core/config_object.h"
#include "core/texts.h"
#include "platform/text.h"
#include "products/qd_product.h"

namespace {

constexpr int kUserInformationDialog = 17280;
constexpr int kUserInformationPicture = 17281;
constexpr int kPictureBitmap = 239;

constexpr int kFirstNameField = 27280;
constexpr int kLastNameField = 27281;
constexpr int kDepartmentField = 27282;
constexpr int kCompanyField = 27283;

constexpr std::size_t kDomainLength = 8;
// The server name is this stem, an X and two random characters, which makes 8 characters.
constexpr std::size_t kServerStemLength = 5;
constexpr std::size_t kAdminLength = 8;
constexpr int kRandomDigit = 2;

// The name without the invalid characters, cut to `length` letters (a name is UTF-8, never
// cut inside a letter) and upper-cased; empty when nothing is left.
std::string NamePart(const std::string& name, std::size_t length) {
  // Removing comes before cutting, so dropped characters do not use up the length: "A B C Sales
  // Team" at 8 gives "ABCSALES", where cutting first would leave only "ABCSA".
  return platform::ToUpper(platform::FirstCharacters(RemoveChars(name, invalidNameChars), length));
}

// The last name, or the first name when nothing is left of the last one.
std::string PersonalPart(const ConfigObject& config, std::size_t length) {
  std::string part = NamePart(config.GetLastName(), length);
  // The test is made on the cleaned name, so a last name of nothing but blanks or asterisks also
  // falls back to the first name.
  return part.empty() ? NamePart(config.GetFirstName(), length) : part;
}

}  // namespace

// Each of these is a single ASCII byte, so the bytewise search in RemoveChars cannot hit the
// inside of a longer UTF-8 letter.
const char invalidNameChars[] = "\"/\\[];:|<>+=,?* ";

std::string RemoveChars(std::string text, const std::string& characters) {
  // Each pass shortens the text by one byte, so the loop ends; text is a copy, and the caller's
  // string stays as it was.
  for (std::size_t at = text.find_first_of(characters); at != std::string::npos; at = text.find_first_of(characters)) {
    text.erase(at, 1);
  }
  return text;
}

TUserInformationDialog::TUserInformationDialog(platform::Window* owner)
    : TAnimatedDialog(kUserInformationDialog, owner, nullptr, kUserInformationPicture, kPictureBitmap, 1) {
  ConfigObject* config = configObject();
  if (config == nullptr) return;
  const std::pair<int, const std::string*> fields[] = {{kFirstNameField, &config->GetFirstName()},
                                                       {kLastNameField, &config->GetLastName()},
                                                       {kDepartmentField, &config->GetDepartment()},
                                                       {kCompanyField, &config->GetCompany()}};
  for (const auto& [id, value] : fields) {
    // A field missing from the template is passed over here, and Apply reads it as an empty
    // string.
    if (platform::Window* field = Descendant(id)) field->SetText(*value);
  }
}

bool TUserInformationDialog::HandleCommand(platform::Event& event) {
  // Returning true here keeps a refused OK from the base class. Apply as written returns 1, so
  // this path is for an override that can refuse.
  if (event.id == 1 && Apply() == 0) {
    ShowError();
    return true;
  }
  return TAnimatedDialog::HandleCommand(event);
}

int TUserInformationDialog::Apply() {
  ConfigObject* config = configObject();
  if (config == nullptr) return 1;
  auto text = [this](int id) {
    platform::Window* field = Descendant(id);
    return field != nullptr ? field->Text() : std::string();
  };
  // The fields are stored before any name is derived, because NamePart and PersonalPart are given
  // the configuration object's values and not the controls' text.
  config->SetFirstName(text(kFirstNameField));
  config->SetLastName(text(kLastNameField));
  config->SetDepartment(text(kDepartmentField));
  config->SetCompany(text(kCompanyField));

  if (config->GetQdDomain().empty()) {
    std::string domain = NamePart(config->GetDepartment(), kDomainLength);
    config->SetQdDomain(domain.empty() ? QdProduct::DefaultDomainName() : domain);
  }
  if (config->GetQdServerName().empty()) {
    std::string server = PersonalPart(*config, kServerStemLength);
    if (server.empty()) {
      server = QdProduct::DefaultServerName();
    } else {
      // Short stems are filled with zeros to five letters, counted as characters and not bytes:
      // "Li" becomes "LI000", then "LI000X" and two random characters.
      for (std::size_t n = platform::CharacterCount(server); n < kServerStemLength; ++n) server += '0';
      server += 'X';
      server += static_cast<char>(RandomCharacter(kRandomDigit));
      server += static_cast<char>(RandomCharacter(kRandomDigit));
    }
    config->SetQdServerName(server);
  }
  if (config->GetQdAdminUserId().empty()) {
    std::string admin = PersonalPart(*config, kAdminLength);
    // The administrator's name is not padded, so "Li" stays "LI".
    config->SetQdAdminUserId(admin.empty() ? QdProduct::DefaultAdminUserId() : admin);
  }
  return 1;
}

int TUserInformationDialog::ShowError() { return 1; }

void SetDefaultServerIdentity() {
  ConfigObject* config = configObject();
  if (config == nullptr) return;
  if (config->GetQdDomain().empty()) config->SetQdDomain(QdProduct::DefaultDomainName());
  if (config->GetQdServerName().empty()) config->SetQdServerName(QdProduct::DefaultServerName());
  if (config->GetQdAdminUserId().empty()) config->SetQdAdminUserId(QdProduct::DefaultAdminUserId());
}
