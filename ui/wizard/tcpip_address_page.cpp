/*
 * Fills six entry fields from the product through a table of member pointers, and stores them back
 * through the same table. On command 1 Validate runs its checks in a fixed order and stores all
 * the texts or none. A refusal leaves message and title in error_, and ShowError finds the field
 * to focus by that title. When the texts pass, a reminder may appear before the base dialog gets
 * the command.
 */
#include "ui/wizard/tcpip_address_page.h"

#include "core/texts.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "products/tcpip_product.h"
#include "ui/page_checks.h"
#include "ui/tcpip_address_checks.h"
#include "ui/template_control.h"

namespace {

struct FieldSpec {
  int id;
  int title;  // the message box's title when the field is refused
  std::string TcpipProduct::*value;
};

// In the order the fields are made.
constexpr FieldSpec kFields[] = {
    {2806, 519, &TcpipProduct::hostName},  {2810, 521, &TcpipProduct::domainName},
    {2314, 505, &TcpipProduct::nameServer}, {2812, 504, &TcpipProduct::router},
    {2808, 503, &TcpipProduct::subnetMask}, {2804, 502, &TcpipProduct::ipAddress},
};
// Runs parallel to kFields: entry 0 there is control 2806 with hostName, so entry 0 here is
// kHostName. Reordering one table alone would store texts in the wrong members.
constexpr TTcpipAddressPage::Field kFieldOf[] = {
    TTcpipAddressPage::kHostName,   TTcpipAddressPage::kDomainName, TTcpipAddressPage::kNameServer,
    TTcpipAddressPage::kRouter,     TTcpipAddressPage::kSubnetMask, TTcpipAddressPage::kIpAddress,
};

// The field a refusal with this title is about.
int FieldTitled(int title) {
  for (const FieldSpec& spec : kFields) {
    if (spec.title == title) return spec.id;
  }
  return 0;
}

}  // namespace

TTcpipAddressPage::TTcpipAddressPage(platform::Window* owner, TcpipProduct& product)
    : TWizardPage(2800, owner, 2802, 141, 1), product_(product) {
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    auto& field = TemplateControl<platform::EntryField>(*this, kFields[i].id);
    field.SetText(product_.*kFields[i].value);
    // The slots follow the Field enum, not the table: the first field made, the host name, goes to
    // slot 3.
    fields_[kFieldOf[i]] = &field;
  }
}

int TTcpipAddressPage::Validate() {
  std::array<std::string, kFieldCount> text;
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = fields_[i]->Text();
  // Sets the title alone, so the message id has to be in error_ by then. The 0 it returns is
  // Validate's own result.
  auto refuse = [this](int title) {
    error_.titleId = title;
    return 0;
  };
  // The first failing check decides what is reported: if both the name server and the IP address
  // are bad, the title is 505.
  if (error_.IsInvalid(text[kNameServer])) return refuse(505);
  if (!CheckHostNameChars(text[kHostName], error_.messageId)) return refuse(519);
  if (!CheckDomainNameChars(text[kDomainName], error_.messageId)) return refuse(521);
  if (error_.IsInvalid(text[kIpAddress])) return refuse(502);
  if (error_.IsInvalid(text[kSubnetMask])) return refuse(503);
  if (error_.IsInvalid(text[kRouter])) return refuse(504);
  const int incomplete = IncompleteAddressTitle(text[kIpAddress], text[kSubnetMask],
                                                {text[kRouter], text[kHostName], text[kDomainName], text[kNameServer]});
  // Missing values count only when DHCP is off; the checks above apply with DHCP too.
  if (product_.dhcp == 0 && incomplete != 0) {
    error_.messageId = kMsgIncompleteAddress;
    return refuse(incomplete);
  }
  // Reached after every check has passed, so a refused page leaves the product unchanged.
  for (std::size_t i = 0; i < std::size(kFields); ++i) product_.*kFields[i].value = text[kFieldOf[i]];
  return 1;
}

void TTcpipAddressPage::ShowError() {
  platform::ShowMessageBox(this, LoadResString(static_cast<unsigned>(error_.messageId)),
                           LoadResString(static_cast<unsigned>(error_.titleId)), platform::MessageBoxStyle::kInformation,
                           platform::MessageBoxButtons::kOk);
  // The title doubles as the key to the field: 503 leads to control 2808, the subnet mask.
  FocusRefusedControl(*this, FieldTitled(error_.titleId));
}

void TTcpipAddressPage::Remind() {
  for (platform::EntryField* field : fields_) {
    // The text is not stripped, so a single blank in one field is enough to suppress the reminder.
    if (!field->Text().empty()) return;
  }
  std::string text = "\n" +
                     LoadAndSubstitute(577, {{"%TCPIP_REMINDER1", LoadResString(821)},
                                             {"%TCPIP_REMINDER2", LoadResString(822)}}) +
                     "\n";
  platform::ShowMessageBox(this, text, Title(), platform::MessageBoxStyle::kInformation,
                           platform::MessageBoxButtons::kOk);
}

bool TTcpipAddressPage::HandleCommand(platform::Event& event) {
  if (event.id == 1) {
    if (Validate() == 0) {
      ShowError();
      return true;
    }
    // The texts are already stored here, and the reminder does not hold the page back.
    Remind();
  }
  // Calls TAnimatedDialog directly; going through TWizardPage would run Validate a second time.
  return TAnimatedDialog::HandleCommand(event);
}
