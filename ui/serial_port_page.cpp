/*
 * Lets the user pick the port for the power supply, working from what the computer object reports.
 * The constructor settles the radios once, disabling a port that is absent; Validate later copies
 * the radios into the configuration object, and ShowError has something to say when neither port
 * was found.
 */
#include "ui/serial_port_page.h"

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "ui/config_tree_window.h"
#include "ui/page_checks.h"
#include "ui/template_control.h"

namespace {

constexpr unsigned kMsgNoPort = 10106;

}  // namespace

TSerialPortPage::TSerialPortPage(TConfigTreeWindow& window)
    : TConfigPage(10100, &window, &window),
      com1_(TemplateControl<platform::RadioButton>(*this, 10104)),
      com2_(TemplateControl<platform::RadioButton>(*this, 10105)) {
  // Without a computer object both ports count as absent, which ends in the no-port state.
  ComputerObj* computer = computerObj();
  const bool hasCom1 = computer != nullptr && computer->IsComAvailable(1) != 0;
  const bool hasCom2 = computer != nullptr && computer->IsComAvailable(2) != 0;
  if (hasCom1 && hasCom2) {
    (configObject()->IsQdUpsCom1() != 0 ? com1_ : com2_).SetChecked(true);
  } else if (hasCom1) {
    com1_.SetChecked(true);
    com2_.Disable();
  } else if (hasCom2) {
    com2_.SetChecked(true);
    com1_.Disable();
  } else {
    noPort_ = true;
  }
}

int TSerialPortPage::Validate() {
  ConfigObject& config = *configObject();
  // The flags are written before the verdict, so a refused page stores them too.
  config.SetQdUpsCom1(com1_.IsChecked() ? 1 : 0);
  config.SetQdUpsCom2(com2_.IsChecked() ? 1 : 0);
  return noPort_ ? 0 : 1;
}

void TSerialPortPage::ShowError() {
  if (noPort_) ShowPageMessage(*this, kMsgNoPort);
}
