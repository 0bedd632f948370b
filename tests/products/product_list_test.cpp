/*
 * Fills product lists by hand and through the two global registries, then checks their capacity,
 * order, lookup and bulk selection. Constructing a product is enough to register it, so
 * MakeProducts alone feeds the registry, and PublishConfig does the same with the real products of
 * a configuration. The filter and lookup functions read those registries, and many tests compare
 * the result as one string of titles. The lists hold plain pointers, so the products have to
 * outlive them.
 */
#include "products/product_list.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "products/base_system_product.h"
#include "products/books_product.h"
#include "products/bowk_product.h"
#include "products/duq_product.h"
#include "products/extra_product_a.h"
#include "products/extra_product_b.h"
#include "products/extra_product_c.h"
#include "products/gxt_product.h"
#include "products/hobr_blocking_product.h"
#include "products/hobr_product.h"
#include "products/hoq_product.h"
#include "products/kelt_product.h"
#include "products/ldap_product.h"
#include "products/mur_peer_product.h"
#include "products/netscape_product.h"
#include "products/notifying_product.h"
#include "products/nw_product.h"
#include "products/pez_product.h"
#include "products/ppp_product.h"
#include "products/prereq_blocking_product.h"
#include "products/qapl386_product.h"
#include "products/qd_product.h"
#include "products/tcpip_product.h"
#include "products/yarb_product.h"
#include "support/product_machine.h"

namespace {

class ProductListTest : public ProductTest {
 protected:
  // Products "P1" .. "Pn" of 1,000,000 bytes each.
  void MakeProducts(int n) {
    // Titles count from 1 and indexes from 0, so products[1] is "P2". The order of construction is
    // also the order in the registry.
    for (int i = 1; i <= n; ++i) products.push_back(MakeProduct(1000000, "", "P" + std::to_string(i)));
  }
  static std::string Titles(const ProductList& list) {
    std::ostringstream out;
    list.WriteTitles(out);
    return out.str();
  }
  // Owns the products. Lists made in a test body hold pointers from get() and are gone before this
  // vector frees its entries.
  std::vector<std::unique_ptr<ProductBase>> products;
};

TEST_F(ProductListTest, AListHoldsAtMostTwentyFiveProducts) {
  MakeProducts(26);
  ProductList list;
  for (int i = 0; i < 25; ++i) EXPECT_TRUE(list.Add(products[i].get()));
  EXPECT_FALSE(list.Add(products[25].get()));
  EXPECT_EQ(list.GetCount(), 25);
  EXPECT_EQ(list.GetAt(24), products[24].get());
  // Valid indexes run from 0 to 24; one past the end and -1 both give null.
  EXPECT_EQ(list.GetAt(25), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);
}

TEST_F(ProductListTest, ATwentySixthProductIsNotRegistered) {
  MakeProducts(26);
  EXPECT_EQ(productRegistry().GetCount(), 25);
  EXPECT_FALSE(productRegistry().Contains(products[25].get()));
  // The product still works on its own.
  products[25]->Select(true, false);
  EXPECT_TRUE(products[25]->IsPlaced());
}

TEST_F(ProductListTest, AppendingStopsAtTheFirstRefusal) {
  MakeProducts(5);
  ProductList full;
  // Five products fill 23 places because Add accepts duplicates: entry 22 is products[22 % 5],
  // which is products[2].
  for (int i = 0; i < 23; ++i) full.Add(products[i % 5].get());
  ProductList three;
  for (int i = 0; i < 3; ++i) three.Add(products[i].get());
  // Two places are free for three entries. The first two go in at 23 and 24, the third is refused,
  // and the false result does not undo the two.
  EXPECT_FALSE(full.AppendAll(three));
  EXPECT_EQ(full.GetCount(), 25);
  EXPECT_EQ(full.GetAt(23), products[0].get());
  EXPECT_EQ(full.GetAt(24), products[1].get());
}

TEST_F(ProductListTest, AppendInstalledAndAppendSelected) {
  MakeProducts(3);
  std::string record(416, '\0');
  // This record is enough to make P2 count as installed, which the title lists below rely on.
  record[0] = 'D';
  products[1]->ApplyInstalledLevel(record);
  products[2]->Select(true, false);
  ProductList all = GetAllProducts();
  ProductList installed;
  // Entries that are skipped are not refusals: P1 and P3 stay out and the result is still true.
  EXPECT_TRUE(installed.AppendInstalled(all));
  EXPECT_EQ(Titles(installed), "P2 ");
  ProductList selected;
  EXPECT_TRUE(selected.AppendSelected(all));
  EXPECT_EQ(Titles(selected), "P3 ");
  EXPECT_EQ(Titles(GetInstalledProducts()), "P2 ");
  EXPECT_EQ(Titles(GetSelectedProducts()), "P3 ");
}

TEST_F(ProductListTest, FindByTitleIsExact) {
  MakeProducts(3);
  EXPECT_EQ(FindProduct("P2"), products[1].get());
  EXPECT_EQ(FindProduct("p2"), nullptr);
  EXPECT_EQ(FindProduct("P"), nullptr);
  // P2 is a plain product, so the registry of notifying products does not know it.
  EXPECT_EQ(FindNotifyingProduct("P2"), nullptr);
}

TEST_F(ProductListTest, WriteTitlesEndsEveryTitleWithABlank) {
  MakeProducts(3);
  EXPECT_EQ(Titles(productRegistry()), "P1 P2 P3 ");
  EXPECT_EQ(Titles(ProductList()), "");
}

TEST_F(ProductListTest, SelectAllAndTheStatesOfEveryEntry) {
  MakeProducts(3);
  ProductList list = GetAllProducts();
  list.SelectAll(true, false);
  EXPECT_EQ(Titles(GetSelectedProducts()), "P1 P2 P3 ");
  list.SaveStates();
  list.SelectAll(false, false);
  EXPECT_EQ(Titles(GetSelectedProducts()), "");
  list.RestoreStates();
  EXPECT_EQ(Titles(GetSelectedProducts()), "P1 P2 P3 ");
  // Restoring also reserves the room again, once per product: 3 * 1,000,000 bytes on C:.
  EXPECT_EQ(Reserved('C'), 3000000u);
  list.DiscardSavedStates();
  for (ProductBase* product : list) EXPECT_EQ(product->GetSavedDrive(), nullptr);
  list.SelectAll(false, false);
  // The saved states are gone by now, so this selection comes from the products' defaults.
  list.ApplyDefaultSelection(false);
  EXPECT_EQ(Titles(GetSelectedProducts()), "P1 P2 P3 ");
}

TEST_F(ProductListTest, AGivenListIsClearedBeforeItIsFilled) {
  MakeProducts(2);
  ProductList list;
  // P2 is put in first so that mere appending would show up as "P2 P1 P2 ".
  list.Add(products[1].get());
  GetAllProducts(list);
  EXPECT_EQ(Titles(list), "P1 P2 ");
  GetAllNotifyingProducts(list);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ProductListTest, RemoveKeepsTheOrderOfTheRest) {
  MakeProducts(3);
  ProductList list = GetAllProducts();
  EXPECT_TRUE(list.Remove(products[1].get()));
  EXPECT_FALSE(list.Remove(products[1].get()));
  EXPECT_EQ(Titles(list), "P1 P3 ");
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ProductListTest, ResetForgetsTheRegisteredProducts) {
  MakeProducts(2);
  ResetProductRegistries();
  EXPECT_EQ(productRegistry().GetCount(), 0);
  EXPECT_EQ(notifyingProductRegistry().GetCount(), 0);
}

// --- The registries of a configuration ------------------------------------------------

TEST_F(ProductListTest, TheRegistriesHoldTheProductsInConstructionOrder) {
  ConfigObject* config = PublishConfig();
  // The expected construction order. A product added to the configuration needs an entry at the
  // matching place, and the counts below change with it.
  const std::vector<ProductBase*> all = {config->qdProduct,          config->pppProduct,
                                         config->tcpipProduct,       config->ldapProduct,
                                         config->netscapeProduct,    config->duqProduct,
                                         config->keltProduct,        config->hobrProduct,
                                         config->pezProduct,         config->booksProduct,
                                         config->nwProduct,          config->qapl386Product,
                                         config->bowkProduct,        config->gxtProduct,
                                         config->yarbProduct,        config->prereqBlockingProduct,
                                         config->murPeerProduct,     config->extraProductA,
                                         config->extraProductB,      config->extraProductC,
                                         config->hoqProduct,         config->baseSystemProduct,
                                         config->hobrBlockingProduct};
  ASSERT_EQ(productRegistry().GetCount(), 23);
  for (int i = 0; i < 23; ++i) EXPECT_EQ(productRegistry().GetAt(i), all[static_cast<std::size_t>(i)]) << i;

  std::vector<ProductBase*> notifying;
  for (ProductBase* product : all) {
    // Five of the 23 are not notifying, which leaves 18 in the same relative order.
    if (product != config->yarbProduct && product != config->prereqBlockingProduct &&
        product != config->hoqProduct && product != config->baseSystemProduct &&
        product != config->hobrBlockingProduct)
      notifying.push_back(product);
  }
  ASSERT_EQ(notifyingProductRegistry().GetCount(), 18);
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(notifyingProductRegistry().GetAt(i), notifying[static_cast<std::size_t>(i)]) << i;
  for (ProductBase* product : notifying) EXPECT_NE(dynamic_cast<NotifyingProduct*>(product), nullptr);
}

TEST_F(ProductListTest, EveryProductHasItsOwnTitleAndFindsItself) {
  PublishConfig();
  for (ProductBase* product : productRegistry()) {
    EXPECT_FALSE(product->GetTitle().empty());
    // WriteTitles sets titles apart by blanks, so a blank inside a title would read as two titles.
    EXPECT_EQ(product->GetTitle().find(' '), std::string::npos) << product->GetTitle();
    // Two products with one title would fail here, since a lookup returns the same product for
    // both.
    EXPECT_EQ(FindProduct(product->GetTitle()), product);
  }
  for (ProductBase* product : notifyingProductRegistry())
    EXPECT_EQ(FindNotifyingProduct(product->GetTitle()), dynamic_cast<NotifyingProduct*>(product));
}

TEST_F(ProductListTest, DeletingTheConfigurationEmptiesTheRegistries) {
  PublishConfig();
  // Pointers to products of the old configuration must not stay behind for later lookups.
  DeleteConfigObject();
  EXPECT_EQ(productRegistry().GetCount(), 0);
  EXPECT_EQ(notifyingProductRegistry().GetCount(), 0);
}

}  // namespace
