#include "ui/alert_page.h"

#include "core/config_object.h"
#include "platform/text.h"
#include "ui/config_tree_window.h"
#include "ui/template_control.h"

TAlertPage::TAlertPage(TConfigTreeWindow& window)
    : TConfigPage(10000, &window, &window), workstationId_(TemplateControl<platform::EntryField>(*this, 10005)) {
  workstationId_.SetLimit(8);
  ConfigObject* config = configObject();
  idText_ = config != nullptr ? config->GetYarbWorkstationId() : std::string();
  if (!platform::IsWhiteSpace(idText_)) {
    idDerived_ = false;
    workstationId_.SetText(idText_);
  } else {
    idDerived_ = true;
    DeriveWorkstationId(config != nullptr ? config->GetQdServerName() : std::string());
  }
}

void TAlertPage::DeriveWorkstationId(const std::string& serverName) {
  if (!idDerived_) return;
  idText_ = serverName.substr(0, 8);
  for (char& c : idText_) {
    if (c < '0' || c > '9') c = '0';
  }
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
