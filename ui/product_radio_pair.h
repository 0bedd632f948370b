#pragma once

#include "platform/buttons.h"
#include "platform/event_handler.h"
#include "platform/window.h"

class NotifyingProduct;
class TcpipProduct;

// The install and do-not-install radio buttons of a product page: they show whether the
// product is placed, and a click selects or deselects it. A product that cannot be
// installed leaves both radios disabled with do-not-install selected.
class TProductRadioPair : public platform::ControlHandler {
 public:
  TProductRadioPair(int installId, int notInstallId, platform::Window& parent, NotifyingProduct* product);

  virtual void DisablePair();

  platform::RadioButton& InstallRadio() const { return install_; }
  platform::RadioButton& NotInstallRadio() const { return notInstall_; }
  NotifyingProduct* Product() const { return product_; }
  bool IsPairDisabled() const { return disabled_; }

 protected:
  bool Control(platform::Event& event) override;
  // Selects the product when it validates interactively, else disables the radios.
  void Install();

 private:
  NotifyingProduct* product_;
  platform::RadioButton& install_;
  platform::RadioButton& notInstall_;
  bool disabled_ = false;
};

// The same for TCP/IP with a third radio, which installs it too and sets the product's
// variant flag.
class TProductRadioPairWithVariant : public TProductRadioPair {
 public:
  TProductRadioPairWithVariant(int installId, int variantId, int notInstallId, platform::Window& parent,
                               TcpipProduct* product);

  void DisablePair() override;

  platform::RadioButton& VariantRadio() const { return variant_; }

 protected:
  bool Control(platform::Event& event) override;

 private:
  TcpipProduct* tcpip_;
  platform::RadioButton& variant_;
};
