#pragma once

#include <memory>
#include <string>

#include "platform/entry_field.h"
#include "ui/config_page.h"

class TConfigTreeWindow;
class TUpperCaseKeyHandler;

// The administrator's user ID and password. The password fields are masked, and the
// password is kept only in the model, for the identity file.
class TAdministratorPage : public TConfigPage {
 public:
  explicit TAdministratorPage(TConfigTreeWindow& window);
  ~TAdministratorPage() override;

  int Validate() override;
  void ShowError() override;

 private:
  platform::EntryField& userId_;
  platform::EntryField& password_;
  platform::EntryField& confirmation_;
  std::unique_ptr<TUpperCaseKeyHandler> upperCase_;
  std::string defaultUserId_;
  int message_ = 0;
};

// The characters that no administrator user ID or password may hold.
inline constexpr const char* kInvalidAdministratorChars = "\"/\\[];|<>+=,?*";

// The administrator's user ID and password, stripped, against the server's name: the
// number of the message that refuses them, 0 when they are sound.
int CheckAdministrator(const std::string& userId, const std::string& password, const std::string& confirmation,
                       const std::string& serverName);

// The field a message of CheckAdministrator is about: of the user ID, the password or its
// confirmation, the one of the three ids given.
int AdministratorFieldOf(int message, int userId, int password, int confirmation);
