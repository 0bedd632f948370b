/*
 * Gathers the selected notifying products, gives those without a drive their default one, and
 * shows the placed ones in a container. The drives button opens a modal dialog that works on the
 * same products. Its result 1 keeps the moves, any other brings the saved states back, and the
 * container is then filled again.
 */
#include "ui/wizard/selected_products_page.h"

#include "core/texts.h"
#include "platform/buttons.h"
#include "products/notifying_product.h"
#include "ui/dialog_base.h"
#include "ui/template_control.h"
#include "ui/wizard/product_drives_dialog.h"

TSelectedProductsPage::ProductRecord::ProductRecord(NotifyingProduct* product)
    : platform::ContainerRecord(product->GetDisplayName()), product(product) {}

// The cast is unchecked; it holds because FillContainer inserts nothing but ProductRecords.
const NotifyingProduct& TSelectedProductsPage::ProductOf(const platform::ContainerRecord& record) {
  return *static_cast<const ProductRecord&>(record).product;
}

TSelectedProductsPage::TSelectedProductsPage(platform::Window* owner)
    : TAnimatedDialog(3200, owner, nullptr, 3202, 144, 12),
      products_(TemplateControl<platform::Container>(*this, kProducts)) {
  TemplateControl<platform::PushButton>(*this, kChangeDrives);
  products_.AddColumn({LoadResString(864), [](const platform::ContainerRecord& r) { return ProductOf(r).GetDisplayName(); }, true});
  products_.AddColumn({LoadResString(865), [](const platform::ContainerRecord& r) { return ProductOf(r).GetDriveText(); }, false});
  GetSelectedNotifyingProducts(list_);
  for (ProductBase* product : list_) {
    if (product->GetTargetDrive() == nullptr) product->SetDrive(product->FindDefaultDrive());
  }
  FillContainer();
  products_.SetView(platform::Container::View::kDetails);
}

// The container refers to records that records_ owns, so it is emptied before they are destroyed.
TSelectedProductsPage::~TSelectedProductsPage() { products_.RemoveAll(); }

void TSelectedProductsPage::FillContainer() {
  // The container lets go of the old records before clear() frees them.
  products_.RemoveAll();
  records_.clear();
  for (ProductBase* product : list_) {
    auto* notifying = dynamic_cast<NotifyingProduct*>(product);
    if (notifying == nullptr || !notifying->IsPlaced()) continue;
    records_.push_back(std::make_unique<ProductRecord>(notifying));
    products_.Insert(*records_.back());
  }
}

bool TSelectedProductsPage::HandleCommand(platform::Event& event) {
  if (event.id != kChangeDrives) return TAnimatedDialog::HandleCommand(event);
  // Saved before the dialog opens, because it changes the products themselves and not copies.
  list_.SaveStates();
  int result = 0;
  {
    // The dialog observes the drives; the block destroys it before the states are discarded or
    // restored.
    TProductDrivesDialog drives(this, list_);
    CenterDialog(drives);
    result = drives.ShowModally();
  }
  if (result == 1) {
    list_.DiscardSavedStates();
  } else {
    list_.RestoreStates();
  }
  FillContainer();
  return true;
}
