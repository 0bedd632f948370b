/*
 * Each page here is nothing but a set of constructor arguments for TProductPage, which supplies
 * all the behaviour; the pages differ only in their numbers and product.
 */
#include "ui/wizard/wizard_product_pages.h"

#include "products/duq_product.h"
#include "products/hobr_product.h"
#include "products/nw_product.h"
#include "products/ppp_product.h"

// The base takes the product before the owner, the reverse of this constructor's own order.
TNetWareProductPage::TNetWareProductPage(platform::Window* owner, NwProduct* product)
    : TProductPage(5200, 5205, 5206, product, owner, nullptr, 5202, 157, 8) {}

TDuqProductPage::TDuqProductPage(platform::Window* owner, DuqProduct* product)
    : TProductPage(13100, 13105, 13106, product, owner, nullptr, 13101, 310, 16) {}

THobrProductPage::THobrProductPage(platform::Window* owner, HobrProduct* product)
    : TProductPage(6600, 6603, 6604, product, owner, nullptr, 6609, 175, 6) {}

TRemoteAccessProductPage::TRemoteAccessProductPage(platform::Window* owner, PppProduct* product)
    : TProductPage(2400, 2403, 2404, product, owner, nullptr, 2402, 126, 1) {}
