/*
 * Builds a product whose requirement is zero bytes with an empty directory text.
 */
#include "products/hobr_blocking_product.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

HobrBlockingProduct::HobrBlockingProduct()
    : ProductBase(LoadResString(kTextTitle), nullptr, MakeProductRequirement(kRequiredBytes, std::string()),
                  LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {}
