/*
 * Ties two entry fields to the product's context and preferred server, and refuses a text of one
 * or two characters. Validate leaves the message and the refused control's id in the base page,
 * whose ShowError uses them.
 */
#include "ui/wizard/netware_settings_page.h"

#include "platform/text.h"
#include "products/nw_product.h"

namespace {

constexpr const char* kRefusedInContext = "\"*+,\\/|:;=<>?[]{}";

// Blanks at the ends do not count: " ab " has length 2 and is too short, while blanks alone have
// length 0 and pass.
bool TooShort(const std::string& text) {
  std::size_t length = platform::Strip(text).size();
  return length == 1 || length == 2;
}

}  // namespace

TNetWareSettingsPage::TNetWareSettingsPage(platform::Window* owner, NwProduct& product)
    : TWizardPage(13200, owner, 13201, 330, 5),
      context_(std::make_unique<TBoundEntryField>(kContext, *this, &product.context, 254, true, kRefusedInContext)),
      preferredServer_(std::make_unique<TBoundEntryField>(kPreferredServer, *this, &product.preferredServer, 47, true,
                                                          std::string(kRefusedInContext) + " ")) {
  product.version4 = 1;
}

int TNetWareSettingsPage::Validate() {
  if (TooShort(preferredServer_->Field().Text())) {
    message_ = 11622;
    refused_ = kPreferredServer;
  } else if (TooShort(context_->Field().Text())) {
    message_ = 11623;
    refused_ = kContext;
  } else {
    return 1;
  }
  return 0;
}
