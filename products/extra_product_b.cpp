/*
 * Passes its own texts and size to NotifyingProduct, nothing more.
 */
#include "products/extra_product_b.h"

ExtraProductB::ExtraProductB()
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kNoDirectoryText,
                       kRequiredBytes) {}
