#include "products/ldap_product.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

LdapProduct::LdapProduct(ComputerObj* computer)
    : NotifyingProduct(LoadResString(kTextDisplayName), LoadResString(kTextTag), LoadResString(kTextTitle),
                       nullptr, MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                       LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)),
      computer(computer) {}
