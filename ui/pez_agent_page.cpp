/*
 * Edits the agent's ports and options in plain entry fields and copies them to the product by
 * hand. The constructor fills the fields from the product, and Validate writes back what is good
 * and notes each bad port in a flag. ShowError works from those flags, so it reports the state of
 * the last Validate.
 */
#include "ui/pez_agent_page.h"

#include <string>

#include "core/config_object.h"
#include "products/pez_product.h"
#include "ui/config_tree_window.h"
#include "ui/page_checks.h"
#include "ui/template_control.h"

namespace {

constexpr int kPageDialog = 9100;
constexpr int kDriveList = 9108;
constexpr int kGatewayPortField = 9110;
constexpr int kLocalPortField = 9111;
constexpr int kOptionsField = 9112;
// Five digits hold the highest port but also 99999, so the range check is still needed.
constexpr int kPortLimit = 5;
constexpr int kOptionsLimit = 1024;
constexpr unsigned kMsgBadPort = 9120;
constexpr std::uint64_t kHighestPort = 65535;

// The port as stored: the number without leading zeros; false when it is no port.
bool ReadPort(const platform::EntryField& field, std::string& port) {
  // On failure the stored port keeps its old value: "00080" is stored as "80", while "70000" or an
  // empty field changes nothing.
  if (!DigitsWithin(field.Text(), 0, kHighestPort)) return false;
  // DigitsWithin has already shown that there is a value, so it is read without a test.
  port = std::to_string(*DigitsValue(field.Text()));
  return true;
}

}  // namespace

TPezAgentPage::TPezAgentPage(TConfigTreeWindow& window)
    : TConfigPage(kPageDialog, &window, &window),
      product_(*configObject()->pezProduct),
      drives_(kDriveList, *this, &product_),
      gatewayPort_(TemplateControl<platform::EntryField>(*this, kGatewayPortField)),
      localPort_(TemplateControl<platform::EntryField>(*this, kLocalPortField)),
      options_(TemplateControl<platform::EntryField>(*this, kOptionsField)) {
  AttachTextLabel(*this, 9101, 9109, -2);
  gatewayPort_.SetLimit(kPortLimit);
  localPort_.SetLimit(kPortLimit);
  options_.SetLimit(kOptionsLimit);
  gatewayPort_.SetText(product_.gatewayPort);
  localPort_.SetText(product_.localPort);
  options_.SetText(product_.options);
}

int TPezAgentPage::Validate() {
  // Both ports are read before the result is formed, so a bad gateway port does not hide a bad
  // local one.
  badGatewayPort_ = !ReadPort(gatewayPort_, product_.gatewayPort);
  badLocalPort_ = !ReadPort(localPort_, product_.localPort);
  product_.options = options_.Text();
  return badGatewayPort_ || badLocalPort_ ? 0 : 1;
}

void TPezAgentPage::ShowError() {
  if (badGatewayPort_) ShowPageMessage(*this, kMsgBadPort);
  if (badLocalPort_) ShowPageMessage(*this, kMsgBadPort);
  // When both ports are bad, the focus goes to the gateway port.
  FocusRefusedControl(*this, badGatewayPort_ ? kGatewayPortField : badLocalPort_ ? kLocalPortField : 0);
}

void TPezAgentPage::Refresh() { drives_.Refresh(); }
