/*
 * Builds a product page and, when there is a product, a check box tied to its peerService and
 * dependent on the install radio.
 */
#include "ui/wizard/peer_product_page.h"

#include "products/mur_peer_product.h"

TPeerProductPage::TPeerProductPage(platform::Window* owner, MurPeerProduct* product)
    : TProductPage(1400, 1401, 1404, product, owner, nullptr, 1403, 101, 8) {
  if (product != nullptr) {
    graphical_ = std::make_unique<TDependentCheckBox>(1408, *this, &product->peerService, RadioPair().InstallRadio(), 1);
  }
}
