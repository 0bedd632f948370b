/*
 * Builds two dialogs from their template numbers alone and fills in missing server identity
 * settings.
 */
#include "ui/start_dialogs.h"

#include "core/config_object.h"
#include "products/qd_product.h"

TStartDialog::TStartDialog(platform::Window* owner) : TDialogBase(1200, nullptr, owner) {}

TUserInformationDialog::TUserInformationDialog(platform::Window* owner) : TDialogBase(17280, nullptr, owner) {}

void SetDefaultServerIdentity() {
  ConfigObject* config = configObject();
  if (config == nullptr) return;
  // Each setting is tested by itself: with a domain name stored and no server name, the domain
  // name stays and the server name is generated.
  if (config->GetQdDomain().empty()) config->SetQdDomain(QdProduct::DefaultDomainName());
  if (config->GetQdServerName().empty()) config->SetQdServerName(QdProduct::DefaultServerName());
  if (config->GetQdAdminUserId().empty()) config->SetQdAdminUserId(QdProduct::DefaultAdminUserId());
}
