/*
 * The constructor fills the controls from the config object and settles whether the workstation ID
 * is a stored one or derived from the server name. While it is derived, Refresh remembers the text
 * on show and Leave compares it with the field, so a change made between the two ends the
 * derivation. Validate writes the choices back and sets two flags, from which ShowError picks its
 * message.
 */
#include "ui/alert_page.h"

#include "core/config_object.h"
#include "platform/text.h"
#include "ui/config_tree_window.h"
#include "ui/page_checks.h"
#include "ui/template_control.h"

namespace {

constexpr int kIdLimit = 8;
constexpr unsigned kMsgIdEmpty = 10007;
constexpr unsigned kMsgIdNotDigits = 10008;

}  // namespace

TAlertPage::TAlertPage(TConfigTreeWindow& window)
    : TConfigPage(10000, &window, &window),
      displayMessages_(TemplateControl<platform::CheckBox>(*this, 10001)),
      toQuimble_(TemplateControl<platform::RadioButton>(*this, 10003)),
      toLanManager_(TemplateControl<platform::RadioButton>(*this, 10004)),
      workstationId_(TemplateControl<platform::EntryField>(*this, 10005)) {
  AttachTextLabel(*this, 10010, 10009, -2);
  ConfigObject& config = *configObject();
  if (config.IsYarbDisplayMsg() != 0) displayMessages_.SetChecked(true);
  (config.IsYarbRouteAlertsToQuimble() != 0 ? toQuimble_ : toLanManager_).SetChecked(true);
  workstationId_.SetLimit(kIdLimit);
  idText_ = config.GetYarbWorkstationId();
  if (!platform::IsWhiteSpace(idText_)) {
    idDerived_ = false;
    workstationId_.SetText(idText_);
  } else {
    // Must be set before the call, since DeriveWorkstationId returns at once while the flag is
    // false.
    idDerived_ = true;
    DeriveWorkstationId(config.GetQdServerName());
  }
}

std::string WorkstationIdOf(const std::string& serverName) {
  std::string id = serverName.substr(0, kIdLimit);
  // Digits keep their places: "SRV12" gives "00012". An empty name gives an empty ID, which
  // Validate refuses.
  for (char& c : id) {
    if (c < '0' || c > '9') c = '0';
  }
  return id;
}

void TAlertPage::DeriveWorkstationId(const std::string& serverName) {
  if (!idDerived_) return;
  idText_ = WorkstationIdOf(serverName);
  workstationId_.SetText(idText_);
}

void TAlertPage::Refresh() {
  if (idDerived_) shownText_ = workstationId_.Text();
}

void TAlertPage::Leave() {
  // An ID the user typed no longer follows the server name.
  if (idDerived_ && shownText_ && workstationId_.Text() != *shownText_) idDerived_ = false;
  shownText_.reset();
}

int TAlertPage::Validate() {
  ConfigObject& config = *configObject();
  // Cleared on each call, because ShowError reads the flags afterwards and would otherwise repeat
  // an earlier refusal.
  idEmpty_ = idNotDigits_ = false;
  config.SetYarbDisplayMsg(displayMessages_.IsChecked() ? 1 : 0);
  config.SetYarbRouteAlertsToQuimble(toQuimble_.IsChecked() ? 1 : 0);
  const std::string& id = workstationId_.Text();
  if (id.empty()) {
    idEmpty_ = true;
  } else if (!platform::IsDigits(id)) {
    idNotDigits_ = true;
  } else {
    config.SetYarbWorkstationId(id);
  }
  return idEmpty_ || idNotDigits_ ? 0 : 1;
}

void TAlertPage::ShowError() {
  if (idEmpty_) ShowPageMessage(*this, kMsgIdEmpty);
  if (idNotDigits_) ShowPageMessage(*this, kMsgIdNotDigits);
  if (idEmpty_ || idNotDigits_) FocusRefusedControl(*this, workstationId_.Id());
}
