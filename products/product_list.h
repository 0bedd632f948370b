#pragma once

#include <array>
#include <ostream>
#include <string>

class ProductBase;
class NotifyingProduct;

// A fixed list of up to 25 products, in the order they were added. It does not own them.
class ProductList {
 public:
  static constexpr int kCapacity = 25;

  ProductList() = default;

  void Clear();
  // False, adding nothing, when 25 entries are held (or for no product).
  bool Add(ProductBase* product);
  // Append the other list's entries (all, installed ones, placed ones) in its order; after
  // the first refused append nothing more is added and the result is false.
  bool AppendAll(const ProductList& other);
  bool AppendInstalled(const ProductList& other);
  bool AppendSelected(const ProductList& other);
  // Takes the product out, keeping the order of the rest; false when it is not listed.
  bool Remove(const ProductBase* product);

  // The first entry whose title equals the text exactly (case counts).
  ProductBase* FindByTitle(const std::string& text) const;

  void SelectAll(bool on, bool interactive);
  void ApplyDefaultSelection(bool interactive);
  void SaveStates();
  void RestoreStates();
  void DiscardSavedStates();
  // Every title followed by " ".
  void WriteTitles(std::ostream& out) const;

  int GetCount() const { return count_; }
  // 0-based; null outside 0..count-1.
  ProductBase* GetAt(int index) const;
  bool Contains(const ProductBase* product) const;

  ProductBase* const* begin() const { return entries_.data(); }
  ProductBase* const* end() const { return entries_.data() + count_; }

 private:
  int count_ = 0;
  std::array<ProductBase*, kCapacity> entries_{};
};

// The two registries: every product, and the notifying ones, in construction order (the
// order of their sections in VELMORAD.CFG). Built on first use.
ProductList& productRegistry();
ProductList& notifyingProductRegistry();
// Tests: forget every registered product.
void ResetProductRegistries();

// Fill `list` (cleared first) from a registry, or return a new list so filled.
void GetAllProducts(ProductList& list);
ProductList GetAllProducts();
void GetInstalledProducts(ProductList& list);
ProductList GetInstalledProducts();
// The placed products.
void GetSelectedProducts(ProductList& list);
ProductList GetSelectedProducts();
void GetAllNotifyingProducts(ProductList& list);
ProductList GetAllNotifyingProducts();
void GetSelectedNotifyingProducts(ProductList& list);
ProductList GetSelectedNotifyingProducts();

// Lookups by exact title.
ProductBase* FindProduct(const std::string& title);
NotifyingProduct* FindNotifyingProduct(const std::string& title);
