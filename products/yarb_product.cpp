#include "products/yarb_product.h"

#include "core/disk_requirement.h"
#include "core/drive_list.h"
#include "core/texts.h"

YarbProduct::YarbProduct()
    : ProductBase(LoadResString(kTextTitle), GetBootDriveWithSpace(0),
                  MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                  LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {}
