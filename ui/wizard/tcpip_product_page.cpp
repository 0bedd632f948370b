/*
 * Saves the product's state and its wizard flag when the page opens. Command 1 discards the saved
 * state, command 2 restores both, and the base dialog then handles the command. The product must
 * not be null, as the constructor uses it at once.
 */
#include "ui/wizard/tcpip_product_page.h"

#include "products/tcpip_product.h"

TTcpipProductPage::TTcpipProductPage(platform::Window* owner, TcpipProduct* product)
    : TAnimatedDialog(2600, owner, nullptr, 2602, 129, 12),
      product_(product),
      radios_(std::make_unique<TProductRadioPairWithVariant>(2603, 2610, 2604, *this, product)) {
  product_->SaveState();
  savedWizardFlag_ = product_->wizardFlag;
}

bool TTcpipProductPage::HandleCommand(platform::Event& event) {
  if (event.id == 1) product_->DiscardSavedState();
  if (event.id == 2) {
    product_->RestoreState();
    product_->wizardFlag = savedWizardFlag_;
  }
  return TAnimatedDialog::HandleCommand(event);
}
