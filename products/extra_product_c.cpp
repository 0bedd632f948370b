/*
 * Supplies NotifyingProduct with its texts and size; all behaviour is inherited.
 */
#include "products/extra_product_c.h"

ExtraProductC::ExtraProductC()
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kNoDirectoryText,
                       kRequiredBytes) {}
