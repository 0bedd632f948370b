#include "products/hoq_product.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

HoqProduct::HoqProduct()
    : ProductBase(LoadResString(kTextTitle), nullptr,
                  MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                  LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {}
