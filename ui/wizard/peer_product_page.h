#pragma once

#include <memory>

#include "platform/window.h"
#include "ui/dependent_control.h"
#include "ui/wizard/product_page.h"

class MurPeerProduct;

// Peer services, and whether their graphical part comes too (offered while they do).
class TPeerProductPage : public TProductPage {
 public:
  TPeerProductPage(platform::Window* owner, MurPeerProduct* product);

 private:
  std::unique_ptr<TDependentCheckBox> graphical_;
};
