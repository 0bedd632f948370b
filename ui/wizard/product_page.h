#pragma once

#include <memory>

#include "platform/event.h"
#include "platform/window.h"
#include "ui/animated_dialog.h"
#include "ui/product_radio_pair.h"

class NotifyingProduct;

// A wizard page for one product: its install and do-not-install radios choose it. The
// product's drive and selection as the page found them come back on Back; Next keeps
// what was chosen.
class TProductPage : public TAnimatedDialog {
 public:
  TProductPage(int dialogId, int installId, int notInstallId, NotifyingProduct* product, platform::Window* owner,
               platform::Window* parent, int pictureId, int firstBitmap, int bitmapCount);

  TProductRadioPair& RadioPair() const { return *radios_; }
  NotifyingProduct* Product() const { return product_; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  NotifyingProduct* product_;
  std::unique_ptr<TProductRadioPair> radios_;
};
