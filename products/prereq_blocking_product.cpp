/*
 * Builds the product from resource texts with a requirement of 0 bytes; ProductBase registers it
 * and supplies its behaviour.
 */
#include "products/prereq_blocking_product.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

PrereqBlockingProduct::PrereqBlockingProduct()
    : ProductBase(LoadResString(kTextTitle), nullptr,
                  MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                  LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {}
