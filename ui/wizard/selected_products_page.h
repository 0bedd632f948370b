#pragma once

#include <memory>
#include <vector>

#include "platform/container.h"
#include "platform/event.h"
#include "platform/window.h"
#include "products/product_list.h"
#include "ui/animated_dialog.h"

class NotifyingProduct;

// The last page: the products to be installed with their drives; its button moves them to
// other drives.
class TSelectedProductsPage : public TAnimatedDialog {
 public:
  static constexpr int kChangeDrives = 3205;
  static constexpr int kProducts = 3206;

  explicit TSelectedProductsPage(platform::Window* owner);
  ~TSelectedProductsPage() override;

  // The placed products of the list into the container, in list order.
  void FillContainer();

  platform::Container& Products() const { return products_; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  struct ProductRecord : platform::ContainerRecord {
    explicit ProductRecord(NotifyingProduct* product);
    NotifyingProduct* product;
  };
  static const NotifyingProduct& ProductOf(const platform::ContainerRecord& record);

  platform::Container& products_;
  ProductList list_;
  std::vector<std::unique_ptr<ProductRecord>> records_;
};
