#include "products/base_system_product.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

BaseSystemProduct::BaseSystemProduct()
    : ProductBase(LoadResString(kTextTitle), nullptr,
                  MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                  LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {}
