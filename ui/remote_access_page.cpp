/*
 * Fills the port, modem and frame type lists from the machine and the stored product, and stores
 * the choices back in Validate. The connection radio buttons drive the two modem lists through
 * OnConnectionClick: without a modem the lists lose their choice, which Validate then reads as an
 * empty port and modem. A failed Validate leaves its reason in errorId_, from which ShowError
 * picks the message and the control to return to. The configuration and its PPP product must exist
 * when the page is built.
 */
#include "ui/remote_access_page.h"

#include <string>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/modem_table.h"
#include "core/texts.h"
#include "products/ppp_product.h"
#include "ui/config_tree_window.h"
#include "ui/page_checks.h"
#include "ui/template_control.h"

namespace {

constexpr int kPageDialog = 12000;
constexpr int kPortList = 12003;
constexpr int kModemList = 12008;
constexpr int kWithModemRadio = 12012;
constexpr int kWithoutModemRadio = 12013;
constexpr int kDriveList = 12001;
constexpr int kFrameTypeList = 12018;
constexpr int kSerialPortCount = 8;
constexpr unsigned kTextNoChoice = 550;
constexpr unsigned kTextEthernet = 12016;
constexpr unsigned kTextOtherFrames = 12017;
constexpr int kMsgNoAdapter = 507;
constexpr int kMsgNoPortOrModem = 545;
constexpr unsigned kTextNoPortOrModemTitle = 544;
constexpr int kMsgNoFrameType = 12019;
constexpr unsigned kMsgReminder = 578;
constexpr unsigned kTextReminder1 = 823;
constexpr unsigned kTextReminder2 = 824;

PppProduct& ProductOfRun() { return *configObject()->pppProduct; }

}  // namespace

TRemoteAccessPage::TRemoteAccessPage(TConfigTreeWindow& window)
    : TConfigPage(kPageDialog, &window, &window),
      product_(ProductOfRun()),
      ports_(TemplateControl<platform::DropDown>(*this, kPortList)),
      modems_(TemplateControl<platform::DropDown>(*this, kModemList)),
      withModem_(TemplateControl<platform::RadioButton>(*this, kWithModemRadio)),
      withoutModem_(TemplateControl<platform::RadioButton>(*this, kWithoutModemRadio)),
      drives_(kDriveList, *this, &product_),
      frameTypes_(TemplateControl<platform::DropDown>(*this, kFrameTypeList)) {
  // Made before the click below, so that the handler is in place to receive it.
  connectionClick_ = std::make_unique<TMemberEventHandler>(std::initializer_list<platform::Window*>{&withModem_, &withoutModem_},
                                                           this, &TRemoteAccessPage::OnConnectionClick);
  withModem_.Click();

  FillModemList(modems_);

  ComputerObj* computer = computerObj();
  for (int n = 1; n <= kSerialPortCount; ++n) {
    // Ports are numbered from 1 to 8. Without a computer object none is reported, and the fallback
    // below fills the list.
    if (computer != nullptr && computer->IsComAvailable(n) != 0) {
      ports_.Append("COM" + std::to_string(n));
      serialPorts_.AddUnique("COM" + std::to_string(n));
    }
  }
  // A machine that reports no port still offers the two that every machine is expected to have.
  if (ports_.Count() == 0) {
    for (const char* port : {"COM1", "COM2"}) {
      ports_.Append(port);
      serialPorts_.AddUnique(port);
    }
  }
  // Find gives a negative index for a stored port that is not listed, for instance one this
  // machine does not report; the list then shows the text for no choice.
  const int stored = ports_.Find(product_.comPort);
  if (stored >= 0) {
    ports_.Select(stored);
  } else {
    ShowNoChoice(ports_);
  }

  frameTypes_.Append(LoadResString(kTextEthernet));
  frameTypes_.Append(LoadResString(kTextOtherFrames));
  // Item 0 is Ethernet and item 1 stands for any other stored type. With no stored type nothing is
  // selected here, and Validate asks for a choice.
  if (!product_.lanType.empty()) frameTypes_.Select(product_.lanType == PppProduct::kEthernetLanType ? 0 : 1);
}

// The handler holds a pointer to this page, so it is released before the members it works on.
TRemoteAccessPage::~TRemoteAccessPage() { connectionClick_.reset(); }

void TRemoteAccessPage::ShowNoChoice(platform::DropDown& list) {
  list.Select(-1);
  list.SetShownText(LoadResString(kTextNoChoice));
}

void TRemoteAccessPage::OnConnectionClick(platform::Window* radio) {
  if (radio == &withModem_) {
    ports_.SetReadOnly(false);
    modems_.SetReadOnly(false);
  } else if (radio == &withoutModem_) {
    // The choices are cleared as well as locked; otherwise Validate would still find a port and
    // modem and store them.
    ShowNoChoice(ports_);
    ShowNoChoice(modems_);
    ports_.SetReadOnly(true);
    modems_.SetReadOnly(true);
  }
}

// Stops at the first failure, so one reason is reported at a time. It can fail on the frame type
// after the port and modem have already been stored.
int TRemoteAccessPage::Validate() {
  if (!HasNetworkAdapter()) {
    errorId_ = kMsgNoAdapter;
    return 0;
  }
  const int port = ports_.Selection();
  const int modem = modems_.Selection();
  // The upper bound on the modem protects the table lookup below from an item beyond its end.
  if (port < 0 || modem < 0 || modem >= kModemTableSize) {
    if (withModem_.IsChecked()) {
      errorId_ = kMsgNoPortOrModem;
      return 0;
    }
    // Reached only when the modem connection is not chosen: a missing port or modem is then valid,
    // and both are stored as empty.
    product_.comPort.clear();
    product_.modem.clear();
  } else {
    product_.comPort = ports_.ItemText(port);
    product_.modem = modemTable()[static_cast<std::size_t>(modem)].value;
  }
  if (frameTypes_.Selection() < 0) {
    errorId_ = kMsgNoFrameType;
    return 0;
  }
  // The list position is turned round for the product: item 0, Ethernet, passes 1, and item 1
  // passes 0.
  product_.SetLanType(frameTypes_.Selection() == 0 ? 1 : 0);
  return 1;
}

void TRemoteAccessPage::ShowError() {
  ShowPageMessage(*this, static_cast<unsigned>(errorId_), errorId_ == kMsgNoPortOrModem ? kTextNoPortOrModemTitle : 0);
  int refused = 0;
  // The port is looked at first. With a port chosen and no modem, the focus goes to the modem
  // list; a missing adapter has no control here and leaves 0.
  if (errorId_ == kMsgNoPortOrModem) refused = ports_.Selection() < 0 ? ports_.Id() : modems_.Id();
  if (errorId_ == kMsgNoFrameType) refused = frameTypes_.Id();
  FocusRefusedControl(*this, refused);
}

void TRemoteAccessPage::Refresh() { drives_.Refresh(); }

void TRemoteAccessPage::Leave() {
  if (!withoutModem_.IsChecked()) return;
  ShowTreeReminder(kMsgReminder, {{"%RIM_TRAVERSE_REMINDER1", kTextReminder1}, {"%RIM_TRAVERSE_REMINDER2", kTextReminder2}});
}
