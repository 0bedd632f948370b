#include "products/mur_peer_product.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

MurPeerProduct::MurPeerProduct()
    : NotifyingProduct(LoadResString(kTextDisplayName), LoadResString(kTextTag), LoadResString(kTextTitle),
                       nullptr, MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                       LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {}
