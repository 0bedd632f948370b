#pragma once

#include "ui/flag_options_dialog.h"

class LdapProduct;

// The optional parts of the directory client: toolkit, documentation, examples and the two
// Java parts.
class TLdapOptionsDialog : public TFlagOptionsDialog {
 public:
  static constexpr int kTemplate = 17300;
  TLdapOptionsDialog(platform::Window* parent, platform::Window* owner, LdapProduct* ldap);
};
