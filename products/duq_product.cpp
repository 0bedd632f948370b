#include "products/duq_product.h"

#include <string>

#include "core/config_object.h"
#include "core/drive_list.h"
#include "core/texts.h"
#include "products/mur_peer_product.h"
#include "products/nw_product.h"
#include "products/qd_product.h"

namespace {

// Peer services or the NetWare client chosen or installed, or an installed server.
bool HasNetworkProduct(const ConfigObject& config) {
  ProductBase* peer = config.murPeerProduct;
  ProductBase* netware = config.nwProduct;
  ProductBase* server = config.qdProduct;
  return (peer != nullptr && (peer->IsPlaced() || peer->IsInstalled())) ||
         (netware != nullptr && (netware->IsPlaced() || netware->IsInstalled())) ||
         (server != nullptr && server->IsInstalled());
}

}  // namespace

DuqProduct::DuqProduct(ComputerObj* computer)
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes),
      computer(computer) {}

void DuqProduct::OnDrivesChanged() {
  // Until its own configuration is the run's (its products are still being built) there is
  // nothing to look at yet.
  ConfigObject* config = configObject();
  if (config == nullptr || config->duqProduct != this) return;
  if (HasNetworkProduct(*config)) {
    ClearReasonBits(kReasonExcluded);
    return;
  }
  std::string text = LoadResString(kTextNeedsNetwork1) + LoadResString(kTextNeedsNetwork2) + "\n\n" +
                     LoadResString(kTextNeedsNetwork3) + LoadResString(kTextNeedsNetwork4);
  MarkUnavailable(kReasonExcluded, text, false);
}

void DuqProduct::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  out << "\nDUQ_Drive=";
  WriteDriveLetter(out, targetDrive);
}
