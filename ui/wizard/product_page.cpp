/*
 * Saves the product's state when the page opens and settles it when the page is left: command 1
 * discards the saved state, command 2 restores it. The product may be null, in which case these
 * steps are skipped. The base dialog gets the command either way, after the product is settled.
 */
#include "ui/wizard/product_page.h"

#include "products/notifying_product.h"

TProductPage::TProductPage(int dialogId, int installId, int notInstallId, NotifyingProduct* product,
                           platform::Window* owner, platform::Window* parent, int pictureId, int firstBitmap,
                           int bitmapCount)
    : TAnimatedDialog(dialogId, owner, parent, pictureId, firstBitmap, bitmapCount),
      product_(product),
      radios_(std::make_unique<TProductRadioPair>(installId, notInstallId, *this, product)) {
  if (product_ != nullptr) product_->SaveState();
}

bool TProductPage::HandleCommand(platform::Event& event) {
  if (product_ != nullptr) {
    if (event.id == 1) product_->DiscardSavedState();
    if (event.id == 2) product_->RestoreState();
  }
  return TAnimatedDialog::HandleCommand(event);
}
