/*
 * Moves the TCP/IP settings between the product and the controls of a dialog template. The
 * constructor binds the controls, fills them and sets which of them can be used from the product's
 * DHCP values; the two click handlers keep that state right while the user works. Validate either
 * marks the existing configuration as kept or checks every field and only then writes the product.
 * A refusal leaves its message and title ids in error_, from which ShowError finds both the text
 * to show and the control to focus.
 */
#include "ui/tcpip_settings_page.h"

#include "core/config_object.h"
#include "products/tcpip_product.h"
#include "ui/config_tree_window.h"
#include "ui/page_checks.h"
#include "ui/tcpip_address_checks.h"
#include "ui/template_control.h"

namespace {

constexpr int kPageDialog = 9000;
constexpr int kDriveList = 9002;
constexpr int kMigrateBox = 9022;
constexpr int kDhcpBox = 9020;
constexpr int kDdnsBox = 9021;
constexpr int kHintLabel = 9019;
constexpr int kHintAnchor = 9018;

// Field, label and the text that names the field in a refusal, in the page's order.
struct FieldIds {
  int field;
  int label;
  unsigned title;
};
constexpr std::array<FieldIds, 6> kFields{{
    {9007, 9006, 502},  // IP address
    {9009, 9008, 503},  // subnet mask
    {9011, 9010, 504},  // router
    {9013, 9012, 519},  // host name
    {9015, 9014, 521},  // domain name
    {9017, 9016, 508},  // name server
}};
// These values index kFields, fields_ and the text array in Validate, and the constructor's list
// of values follows the same order, so all of them must change together. kRouter, for example, is
// 2 and leads to field 9011 with title 504.
enum Field { kIpAddress, kSubnetMask, kRouter, kHostName, kDomainName, kNameServer };

// The field a refusal with this title is about; 0 for a title that names no field.
int FieldTitled(int title) {
  for (const FieldIds& ids : kFields) {
    if (static_cast<int>(ids.title) == title) return ids.field;
  }
  return 0;
}

constexpr int kMsgNoAdapter = 507;
constexpr unsigned kMsgReminder = 577;
constexpr unsigned kTextReminder1 = 821;
constexpr unsigned kTextReminder2 = 822;

// The configuration object and its TCP/IP product must exist before the page is built, since the
// page keeps a reference to the product.
TcpipProduct& ProductOfRun() { return *configObject()->tcpipProduct; }

}  // namespace

TTcpipSettingsPage::TTcpipSettingsPage(TConfigTreeWindow& window)
    : TConfigPage(kPageDialog, &window, &window),
      product_(ProductOfRun()),
      drives_(kDriveList, *this, &product_),
      migrate_(TemplateControl<platform::CheckBox>(*this, kMigrateBox)),
      dhcp_(TemplateControl<platform::CheckBox>(*this, kDhcpBox)),
      ddns_(TemplateControl<platform::CheckBox>(*this, kDdnsBox)) {
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    fields_[i] = {&TemplateControl<platform::EntryField>(*this, kFields[i].field),
                  &TemplateControl<platform::Window>(*this, kFields[i].label)};
  }
  AttachTextLabel(*this, kHintLabel, kHintAnchor, -2);
  // The handlers are attached before the state is set below: the branch that clicks the DHCP box
  // makes no call to OnDhcpClick of its own and leaves the locking to the click.
  dhcpClick_ = std::make_unique<TCheckStateHandler>(dhcp_, this, &TTcpipSettingsPage::OnDhcpClick);
  migrateClick_ = std::make_unique<TCheckStateHandler>(migrate_, this, &TTcpipSettingsPage::OnMigrateClick);

  // The server case is tested first, so a stored dhcp value does not tick the box while the DHCP
  // server is chosen.
  if (product_.dhcpDdnsServer != 0) {
    // A DHCP server takes no address from DHCP.
    OnDhcpClick(false);
    dhcp_.Disable();
  } else if (product_.dhcp != 0) {
    dhcp_.Click();
    // OnDhcpClick(true) enables this box but does not tick it, so the stored choice is applied
    // separately.
    if (product_.ddns != 0) ddns_.SetChecked(true);
  } else {
    OnDhcpClick(false);
  }

  const std::array<const std::string*, 6> values{&product_.ipAddress, &product_.subnetMask, &product_.router,
                                                 &product_.hostName,  &product_.domainName, &product_.nameServer};
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i].field->SetText(*values[i]);

  // Only an installed TCP/IP has a configuration to keep.
  migrate_.SetChecked(false);
  if (!product_.IsInstalled()) migrate_.Disable();
}

TTcpipSettingsPage::~TTcpipSettingsPage() {
  // The handlers hold a pointer to this page, so they go before anything else of it does.
  migrateClick_.reset();
  dhcpClick_.reset();
}

void TTcpipSettingsPage::LockAddressFields(bool locked) {
  for (AddressField& entry : fields_) {
    entry.field->SetReadOnly(locked);
    entry.label->Enable(!locked);
  }
}

void TTcpipSettingsPage::OnDhcpClick(bool selected) {
  // Validate reads this box whether or not it is enabled, so it is unticked as well as disabled;
  // otherwise ddns could be stored as 1 with DHCP off.
  if (!selected) ddns_.SetChecked(false);
  ddns_.Enable(selected);
  LockAddressFields(selected);
}

void TTcpipSettingsPage::OnMigrateClick(bool selected) {
  // Given up again, the choice hands the fields back to the DHCP box, which a DHCP server
  // never gets: what the page shows editable is what it writes.
  LockAddressFields(selected || dhcp_.IsChecked());
  dhcp_.Enable(!selected && product_.dhcpDdnsServer == 0);
  if (selected && ddns_.IsEnabled()) ddns_.Disable();
}

int TTcpipSettingsPage::Validate() {
  // Keeping the configuration skips all the checks below and leaves the product's DHCP and address
  // values as they were.
  if (migrate_.IsChecked()) {
    product_.migrate = 1;
    return 1;
  }
  std::array<std::string, 6> text;
  for (std::size_t i = 0; i < fields_.size(); ++i) text[i] = fields_[i].field->Text();

  // The address checks look at read-only fields too: what DHCP leaves there must be sound.
  for (Field field : {kIpAddress, kSubnetMask, kRouter, kNameServer}) {
    if (error_.IsInvalid(text[field])) {
      error_.titleId = static_cast<int>(kFields[field].title);
      return 0;
    }
  }
  if (!CheckHostNameChars(text[kHostName], error_.messageId)) {
    error_.titleId = static_cast<int>(kFields[kHostName].title);
    return 0;
  }
  if (!CheckDomainNameChars(text[kDomainName], error_.messageId)) {
    error_.titleId = static_cast<int>(kFields[kDomainName].title);
    return 0;
  }
  if (!HasNetworkAdapter()) {
    error_.messageId = kMsgNoAdapter;
    error_.titleId = static_cast<int>(TcpipProduct::kTextDisplayName);
    return 0;
  }
  const int incomplete = IncompleteAddressTitle(text[kIpAddress], text[kSubnetMask],
                                                {text[kRouter], text[kHostName], text[kDomainName], text[kNameServer]});
  // Gaps matter only when DHCP does not give the address. The nonzero result serves directly as
  // the title, so 503 would make ShowError focus the subnet mask, field 9009.
  if (!dhcp_.IsChecked() && incomplete != 0) {
    error_.messageId = kMsgIncompleteAddress;
    error_.titleId = incomplete;
    return 0;
  }

  product_.dhcp = dhcp_.IsChecked() ? 1 : 0;
  product_.ddns = ddns_.IsChecked() ? 1 : 0;
  // With DHCP the product keeps its earlier address values, and the constructor shows them again
  // the next time. Nothing is written before this point, so a refused page leaves the product
  // unchanged.
  if (product_.dhcp == 0) {
    product_.ipAddress = text[kIpAddress];
    product_.subnetMask = text[kSubnetMask];
    product_.router = text[kRouter];
    product_.hostName = text[kHostName];
    product_.domainName = text[kDomainName];
    product_.nameServer = text[kNameServer];
  }
  product_.migrate = 0;
  return 1;
}

void TTcpipSettingsPage::ShowError() {
  // Relies on the ids left by the last Validate that returned 0.
  ShowPageMessage(*this, static_cast<unsigned>(error_.messageId), static_cast<unsigned>(error_.titleId));
  FocusRefusedControl(*this, FieldTitled(error_.titleId));
}

void TTcpipSettingsPage::Refresh() { drives_.Refresh(); }

void TTcpipSettingsPage::Leave() {
  if (migrate_.IsChecked() || dhcp_.IsChecked()) return;
  for (const AddressField& entry : fields_) {
    // One field with any text in it is enough to leave without the reminder.
    if (!entry.field->Text().empty()) return;
  }
  ShowTreeReminder(kMsgReminder, {{"%TCPIP_REMINDER1", kTextReminder1}, {"%TCPIP_REMINDER2", kTextReminder2}});
}
