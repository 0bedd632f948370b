#include "products/extra_product_a.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

ExtraProductA::ExtraProductA()
    : NotifyingProduct(LoadResString(kTextDisplayName), LoadResString(kTextTag), LoadResString(kTextTitle),
                       nullptr, MakeProductRequirement(kRequiredBytes, std::string()),
                       LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {}
