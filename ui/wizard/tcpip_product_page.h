#pragma once

#include <memory>

#include "platform/event.h"
#include "platform/window.h"
#include "ui/animated_dialog.h"
#include "ui/product_radio_pair.h"

class TcpipProduct;

// TCP/IP installed and set up on the following pages, installed as it is, or not
// installed. Back brings back the product as the page found it.
class TTcpipProductPage : public TAnimatedDialog {
 public:
  TTcpipProductPage(platform::Window* owner, TcpipProduct* product);

  TProductRadioPairWithVariant& Radios() const { return *radios_; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  TcpipProduct* product_;
  // The variant radio sets the product's wizard flag, which its saved state does not hold.
  int savedWizardFlag_ = 0;
  std::unique_ptr<TProductRadioPairWithVariant> radios_;
};
