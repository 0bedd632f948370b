/*
 * Lets radio buttons select or deselect a product and greys them when it cannot be installed. The
 * constructor settles the drive, shows the present choice and validates without interaction; a
 * later click on install validates interactively before selecting. The variant class replaces the
 * base's click handling with its own, so that its flag is set before the shared Install runs.
 */
#include "ui/product_radio_pair.h"

#include "products/notifying_product.h"
#include "products/tcpip_product.h"
#include "ui/template_control.h"

TProductRadioPair::TProductRadioPair(int installId, int notInstallId, platform::Window& parent,
                                     NotifyingProduct* product)
    : product_(product),
      install_(TemplateControl<platform::RadioButton>(parent, installId)),
      notInstall_(TemplateControl<platform::RadioButton>(parent, notInstallId)) {
  HandleEventsFor(parent);
  // The default drive is assigned before the product is asked whether it is placed and valid.
  if (product_->GetTargetDrive() == nullptr) product_->AssignDefaultDrive();
  if (product_->IsPlaced()) {
    install_.SetChecked(true);
  } else {
    notInstall_.SetChecked(true);
  }
  // A failed validation greys the radios only when the product also reports its message as shown.
  // During construction this call reaches the base DisablePair, even for the variant class.
  if (!product_->Validate(false) && product_->IsMessageShown()) DisablePair();
}

void TProductRadioPair::DisablePair() {
  disabled_ = true;
  install_.Disable();
  notInstall_.SetChecked(true);
  notInstall_.Disable();
}

void TProductRadioPair::Install() {
  if (product_->Validate(true)) {
    product_->Select(true, true);
  } else {
    // The call is virtual, so in the variant class the third radio is greyed as well.
    DisablePair();
  }
}

bool TProductRadioPair::Control(platform::Event& event) {
  if (event.notification != platform::Notification::kClicked) return false;
  if (event.id == install_.Id()) {
    Install();
  } else if (event.id == notInstall_.Id()) {
    product_->Select(false, true);
  }
  // The click is reported as not handled, so other handlers can still act on it.
  return false;
}

TProductRadioPairWithVariant::TProductRadioPairWithVariant(int installId, int variantId, int notInstallId,
                                                           platform::Window& parent, TcpipProduct* product)
    : TProductRadioPair(installId, notInstallId, parent, product),
      tcpip_(product),
      variant_(TemplateControl<platform::RadioButton>(parent, variantId)) {
  // The base part disabled the pair before this part existed.
  if (IsPairDisabled()) variant_.Disable();
  if (product->IsPlaced() && tcpip_->wizardFlag != 0) variant_.SetChecked(true);
}

void TProductRadioPairWithVariant::DisablePair() {
  variant_.Disable();
  TProductRadioPair::DisablePair();
}

bool TProductRadioPairWithVariant::Control(platform::Event& event) {
  if (event.notification != platform::Notification::kClicked) return false;
  const bool install = event.id == InstallRadio().Id();
  const bool variant = event.id == variant_.Id();
  // Clicks on other controls of the parent must leave the variant flag alone.
  if (!install && !variant && event.id != NotInstallRadio().Id()) return false;
  // The flag is stored before Install, so validation and selection run with the new choice;
  // do-not-install clears it too.
  tcpip_->wizardFlag = variant ? 1 : 0;
  if (install || variant) {
    Install();
  } else {
    Product()->Select(false, true);
  }
  return false;
}
