#include "products/tcpip_product.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

TcpipProduct::TcpipProduct(ComputerObj* computer)
    : NotifyingProduct(LoadResString(kTextDisplayName), LoadResString(kTextTag), LoadResString(kTextTitle),
                       nullptr, MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                       LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)),
      computer(computer) {}
