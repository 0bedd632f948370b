/*
 * Keeps product pointers, which it does not own, packed at the front of a fixed array: the slots
 * below the count are in use and the rest are null. Two of these lists serve as the global
 * registries. The Get functions clear a list and fill it from a registry, either whole or filtered
 * by asking each product whether it is installed or placed. The result is a snapshot, so a later
 * registration or selection does not show in it.
 */
#include "products/product_list.h"

#include "products/notifying_product.h"
#include "products/product_base.h"

void ProductList::Clear() {
  count_ = 0;
  entries_.fill(nullptr);
}

bool ProductList::Add(ProductBase* product) {
  if (product == nullptr || count_ >= kCapacity) return false;
  entries_[count_++] = product;
  return true;
}

bool ProductList::AppendAll(const ProductList& other) {
  for (ProductBase* product : other) {
    if (!Add(product)) return false;
  }
  return true;
}

bool ProductList::AppendInstalled(const ProductList& other) {
  for (ProductBase* product : other) {
    // The test comes before Add, so a product that is not installed can never cause a refusal: a
    // full list still gives true as long as no further installed product follows.
    if (product->IsInstalled() && !Add(product)) return false;
  }
  return true;
}

bool ProductList::AppendSelected(const ProductList& other) {
  for (ProductBase* product : other) {
    if (product->IsPlaced() && !Add(product)) return false;
  }
  return true;
}

bool ProductList::Remove(const ProductBase* product) {
  for (int i = 0; i < count_; ++i) {
    if (entries_[i] != product) continue;
    // Closes the gap so that the used slots stay contiguous, as begin and end need: taking A out
    // of A, B, C leaves B, C, null and a count of 2. Only the first match goes; Add does not look
    // for duplicates.
    for (int j = i + 1; j < count_; ++j) entries_[j - 1] = entries_[j];
    entries_[--count_] = nullptr;
    return true;
  }
  return false;
}

ProductBase* ProductList::FindByTitle(const std::string& text) const {
  for (ProductBase* product : *this) {
    if (product->GetTitle() == text) return product;
  }
  return nullptr;
}

void ProductList::SelectAll(bool on, bool interactive) {
  for (ProductBase* product : *this) product->Select(on, interactive);
}

void ProductList::ApplyDefaultSelection(bool interactive) {
  for (ProductBase* product : *this) product->ApplyDefaultSelection(interactive);
}

void ProductList::SaveStates() {
  for (ProductBase* product : *this) product->SaveState();
}

void ProductList::RestoreStates() {
  for (ProductBase* product : *this) product->RestoreState();
}

void ProductList::DiscardSavedStates() {
  for (ProductBase* product : *this) product->DiscardSavedState();
}

void ProductList::WriteTitles(std::ostream& out) const {
  for (ProductBase* product : *this) out << product->GetTitle() << " ";
}

ProductBase* ProductList::GetAt(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  return entries_[index];
}

bool ProductList::Contains(const ProductBase* product) const {
  for (ProductBase* entry : *this) {
    if (entry == product) return true;
  }
  return false;
}

ProductList& productRegistry() {
  // Being local to the function, the list exists before its first caller uses it, even when that
  // is the constructor of a global product.
  static ProductList list;
  return list;
}

ProductList& notifyingProductRegistry() {
  static ProductList list;
  return list;
}

void ResetProductRegistries() {
  productRegistry().Clear();
  notifyingProductRegistry().Clear();
}

void GetAllProducts(ProductList& list) {
  // Clearing comes first, so the list passed in must not be the registry itself. With both of the
  // same capacity, the append into an empty list cannot be refused.
  list.Clear();
  list.AppendAll(productRegistry());
}

ProductList GetAllProducts() {
  ProductList list;
  GetAllProducts(list);
  return list;
}

void GetInstalledProducts(ProductList& list) {
  list.Clear();
  list.AppendInstalled(productRegistry());
}

ProductList GetInstalledProducts() {
  ProductList list;
  GetInstalledProducts(list);
  return list;
}

void GetSelectedProducts(ProductList& list) {
  list.Clear();
  list.AppendSelected(productRegistry());
}

ProductList GetSelectedProducts() {
  ProductList list;
  GetSelectedProducts(list);
  return list;
}

void GetAllNotifyingProducts(ProductList& list) {
  list.Clear();
  list.AppendAll(notifyingProductRegistry());
}

ProductList GetAllNotifyingProducts() {
  ProductList list;
  GetAllNotifyingProducts(list);
  return list;
}

void GetSelectedNotifyingProducts(ProductList& list) {
  list.Clear();
  list.AppendSelected(notifyingProductRegistry());
}

ProductList GetSelectedNotifyingProducts() {
  ProductList list;
  GetSelectedNotifyingProducts(list);
  return list;
}

ProductBase* FindProduct(const std::string& title) { return productRegistry().FindByTitle(title); }

NotifyingProduct* FindNotifyingProduct(const std::string& title) {
  // The registry holds base pointers, hence the checked cast; an unknown title gives null, which
  // the cast passes through.
  return dynamic_cast<NotifyingProduct*>(notifyingProductRegistry().FindByTitle(title));
}
