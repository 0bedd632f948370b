#include "products/extra_product_c.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

ExtraProductC::ExtraProductC()
    : NotifyingProduct(LoadResString(kTextDisplayName), LoadResString(kTextTag), LoadResString(kTextTitle),
                       nullptr, MakeProductRequirement(kRequiredBytes, std::string()),
                       LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {}
