#pragma once

#include <string>

#include "platform/window.h"
#include "ui/animated_dialog.h"

// First name, last name, department and company of the user, shown as stored before. On
// OK they are stored, and the server's domain name, server name and administrator user ID
// that are still empty are made from them.
class TUserInformationDialog : public TAnimatedDialog {
 public:
  explicit TUserInformationDialog(platform::Window* owner);

  // Stores the fields and derives what is still empty; nonzero when the dialog may close
  // (always).
  virtual int Apply();
  // What a failing Apply would show; nothing, as Apply never fails.
  virtual int ShowError();

 protected:
  bool HandleCommand(platform::Event& event) override;
};

// The characters a name made from the user's names must not hold: the double quote, "/",
// "\", "[", "]", ";", ":", "|", "<", ">", "+", "=", ",", "?", "*" and the blank.
extern const char invalidNameChars[];

// The text without any of the characters.
std::string RemoveChars(std::string text, const std::string& characters);

// The server's domain name, server name and administrator user ID that are still empty
// take their generated defaults.
void SetDefaultServerIdentity();
