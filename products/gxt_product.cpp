#include "products/gxt_product.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

GxtProduct::GxtProduct(ConfigObject* config)
    : NotifyingProduct(LoadResString(kTextDisplayName), LoadResString(kTextTag), LoadResString(kTextTitle),
                       nullptr, MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                       LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)),
      config(config) {}
