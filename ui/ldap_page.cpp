/*
 * Accepts or refuses the LDAP client's target drive by the name of its file system. Validate reads
 * the drive from the product in the configuration object, and ShowError reports the single
 * possible refusal and returns the focus to the drive list.
 */
#include "ui/ldap_page.h"

#include "core/config_object.h"
#include "core/drive_info.h"
#include "platform/files.h"
#include "products/ldap_product.h"
#include "ui/config_tree_window.h"
#include "ui/page_checks.h"

namespace {

constexpr int kDriveList = 11903;
constexpr unsigned kMsgWrongFileSystem = 11904;

}  // namespace

TLdapPage::TLdapPage(TConfigTreeWindow& window)
    : TConfigPage(11900, &window, &window), drives_(kDriveList, *this, configObject()->ldapProduct) {
  AttachTextLabel(*this, 11906, 11905, -2);
}

int TLdapPage::Validate() {
  const DriveInfo* drive = configObject()->ldapProduct->GetTargetDrive();
  platform::FileSystemInfo fileSystem;
  // A nonzero result means the query failed, so the name is compared only after a query that
  // worked.
  if (platform::QueryFileSystem(drive != nullptr ? drive->GetLetter() : '\0', fileSystem) != 0) return 1;
  return fileSystem.name == "QAPL" || fileSystem.name == "WEX" ? 1 : 0;
}

void TLdapPage::ShowError() {
  ShowPageMessage(*this, kMsgWrongFileSystem);
  FocusRefusedControl(*this, kDriveList);
}

void TLdapPage::Refresh() { drives_.Refresh(); }
