/*
 * Builds the page around a drive list bound to the given product, then places its painted label
 * beside the icon.
 */
#include "ui/duq_page.h"

#include "products/duq_product.h"

namespace {
constexpr int kLabel = 12407;
constexpr int kIcon = 12406;
constexpr int kBesideTheIcon = -2;
}  // namespace

TDuqPage::TDuqPage(platform::Window* parent, platform::Window* owner, DuqProduct* product)
    : TConfigPage(kTemplate, parent, owner), drives_(kDriveList, *this, product) {
  AttachTextLabel(*this, kLabel, kIcon, kBesideTheIcon);
}
