/*
 * Binds the NetWare client's controls to the product in the configuration object and refuses
 * server names and contexts that are too short. The context field and its label depend on the
 * version 4 radio, and Validate goes by the field's enabled state. Validate leaves its first
 * failure in errorId_, from which ShowError takes both the message and the control to focus, so
 * ShowError belongs after a failed Validate.
 */
#include "ui/netware_client_page.h"

#include <string>

#include "core/config_object.h"
#include "platform/text.h"
#include "products/nw_product.h"
#include "ui/config_tree_window.h"
#include "ui/page_checks.h"

namespace {

constexpr int kPageDialog = 11600;
constexpr int kDriveList = 11603;
constexpr int kVersion4Radio = 11619;
constexpr int kVersion3Radio = 11618;
constexpr int kServerField = 11609;
constexpr int kContextField = 11620;
constexpr int kContextLabel = 11604;
constexpr int kServerLimit = 47;
constexpr int kContextLimit = 254;
constexpr unsigned kTextTitle = 505;
constexpr int kMsgShortServer = 11622;
constexpr int kMsgShortContext = 11623;

// What NetWare refuses in a server name; a context may hold blanks.
constexpr const char* kRefusedInServer = "\"*+,\\/|:;=<>?[]{} ";
constexpr const char* kRefusedInContext = "\"*+,\\/|:;=<>?[]{}";

// The configuration object and its product must exist before a page is built, as neither pointer
// is tested.
NwProduct& ProductOfRun() { return *configObject()->nwProduct; }

// An empty or blank text passes, because both entries may be left out: " ab " counts as 2 and is
// too short, "abc" is not.
bool IsTooShort(const std::string& text) {
  const std::size_t length = platform::Strip(text).size();
  return length == 1 || length == 2;
}

}  // namespace

// The members are built in the order of their declaration, so version_ exists when context_ and
// contextLabel_ ask for its radio.
TNetWareClientPage::TNetWareClientPage(TConfigTreeWindow& window)
    : TConfigPage(kPageDialog, &window, &window),
      product_(ProductOfRun()),
      drives_(kDriveList, *this, &product_),
      version_(kVersion4Radio, kVersion3Radio, *this, &product_.version4),
      preferredServer_(kServerField, *this, &product_.preferredServer, kServerLimit, true, kRefusedInServer),
      context_(kContextField, *this, &product_.context, version_.RadioA(), 1, kContextLimit, true, kRefusedInContext),
      contextLabel_(kContextLabel, *this, version_.RadioA(), 1) {
  AttachTextLabel(*this, 11601, 11607, -2);
  AttachTextLabel(*this, 11621, 0, -1);
}

int TNetWareClientPage::Validate() {
  // Clearing comes before the length checks, so a leftover "ab" in the disabled field cannot
  // refuse the page.
  if (!context_.Field().IsEnabled()) context_.Field().SetText("");
  if (IsTooShort(preferredServer_.Field().Text())) {
    errorId_ = kMsgShortServer;
    return 0;
  }
  if (IsTooShort(context_.Field().Text())) {
    errorId_ = kMsgShortContext;
    return 0;
  }
  return 1;
}

void TNetWareClientPage::ShowError() {
  ShowPageMessage(*this, static_cast<unsigned>(errorId_), kTextTitle);
  FocusRefusedControl(*this, errorId_ == kMsgShortServer ? kServerField : errorId_ == kMsgShortContext ? kContextField : 0);
}

void TNetWareClientPage::Refresh() { drives_.Refresh(); }
