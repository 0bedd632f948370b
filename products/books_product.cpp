#include "products/books_product.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

BooksProduct::BooksProduct(ConfigObject* config)
    : NotifyingProduct(LoadResString(kTextDisplayName), LoadResString(kTextTag), LoadResString(kTextTitle),
                       nullptr, MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                       LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)),
      config(config) {}
