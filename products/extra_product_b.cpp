#include "products/extra_product_b.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

ExtraProductB::ExtraProductB()
    : NotifyingProduct(LoadResString(kTextDisplayName), LoadResString(kTextTag), LoadResString(kTextTitle),
                       nullptr, MakeProductRequirement(kRequiredBytes, std::string()),
                       LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {}
