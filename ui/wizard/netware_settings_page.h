#pragma once

#include <memory>

#include "platform/window.h"
#include "ui/bound_entry_field.h"
#include "ui/wizard/wizard_page.h"

class NwProduct;

// The NetWare client's name context and preferred server; the client is set up for
// version 4. Either may be left empty, but neither may be only one or two characters.
class TNetWareSettingsPage : public TWizardPage {
 public:
  static constexpr int kContext = 13209;
  static constexpr int kPreferredServer = 13205;

  TNetWareSettingsPage(platform::Window* owner, NwProduct& product);

  int Validate() override;

 private:
  std::unique_ptr<TBoundEntryField> context_;
  std::unique_ptr<TBoundEntryField> preferredServer_;
};
