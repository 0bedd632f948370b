/*
 * Fills three drop-down lists and a text field from the product and the configured computer, then
 * writes the choices back to the product. Store runs on commands 1 and 2, before the base dialog
 * handles them.
 */
#include "ui/wizard/remote_access_settings_page.h"

#include <string>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/modem_table.h"
#include "platform/entry_field.h"
#include "products/ppp_product.h"
#include "ui/template_control.h"

namespace {

constexpr const char* kEthernetFrame = "802.3";

std::string PortName(int n) { return "COM" + std::to_string(n); }

}  // namespace

TRemoteAccessSettingsPage::TRemoteAccessSettingsPage(platform::Window* owner, PppProduct& product)
    : TAnimatedDialog(2500, owner, nullptr, 2502, 127, 1),
      product_(product),
      ports_(TemplateControl<platform::DropDown>(*this, kPorts)),
      modems_(TemplateControl<platform::DropDown>(*this, kModems)),
      frameTypes_(TemplateControl<platform::DropDown>(*this, kFrameTypes)),
      furtherText_(TemplateControl<platform::EntryField>(*this, kFurtherText)) {
  furtherText_.SetLimit(50);
  furtherText_.SetText(product_.wizardText);
  FillModemList(modems_);

  ComputerObj* computer = configObject() != nullptr ? configObject()->computer : nullptr;
  bool com2Present = false;
  for (int n = 1; n <= 8; ++n) {
    // Without a computer every port is skipped, which leaves the list empty for the fallback
    // below.
    if (computer == nullptr || computer->IsComAvailable(n) == 0) continue;
    ports_.Append(PortName(n));
    if (n == 2) com2Present = true;
  }
  // With no port found, COM1 to COM4 are offered, so there is something to choose and COM2 can be
  // the default.
  if (ports_.Count() == 0) {
    for (int n = 1; n <= 4; ++n) ports_.Append(PortName(n));
    com2Present = true;
  }

  // The order counts: Store takes position 0 as 802.3 and any other as no frame type. Both entries
  // are added even without a configuration, so the positions hold.
  frameTypes_.Append(configObject() != nullptr ? configObject()->GetResourceText(12016) : "");
  frameTypes_.Append(configObject() != nullptr ? configObject()->GetResourceText(12017) : "");

  // The product's port comes first, then COM2, then the first in the list. If COM1 and COM3 are
  // listed and the product has COM2, COM1 is selected.
  int port = ports_.Find(product_.comPort);
  if (port >= 0) {
    ports_.Select(port);
  } else if (com2Present) {
    ports_.SetShownText(PortName(2));
  } else {
    ports_.Select(0);
  }
  frameTypes_.Select(product_.lanType == kEthernetFrame ? 0 : 1);
}

void TRemoteAccessSettingsPage::Store() {
  product_.comPort = ports_.ShownText();
  // The position in the list is used as the index into the modem table, so the two must keep the
  // same order.
  int modem = modems_.Selection();
  // Without a modem table there is no modem to take; the one configured stays.
  if (modem >= 0 && modem < kModemTableSize) product_.modem = modemTable()[static_cast<std::size_t>(modem)].value;
  product_.wizardText = furtherText_.Text();
  product_.lanType = frameTypes_.Selection() == 0 ? kEthernetFrame : "";
}

bool TRemoteAccessSettingsPage::HandleCommand(platform::Event& event) {
  if (event.id == 1 || event.id == 2) Store();
  return TAnimatedDialog::HandleCommand(event);
}
