/*
 * Hands its text numbers and size to NotifyingProduct, adding no behaviour.
 */
#include "products/extra_product_a.h"

ExtraProductA::ExtraProductA()
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kNoDirectoryText,
                       kRequiredBytes) {}
