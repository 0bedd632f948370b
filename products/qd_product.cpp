#include "products/qd_product.h"

#include "core/disk_requirement.h"
#include "core/product_option.h"
#include "core/texts.h"

QdProduct::QdProduct(ComputerObj* computer, ConfigObject* config)
    : NotifyingProduct(LoadResString(kTextDisplayName), LoadResString(kTextTag), LoadResString(kTextTitle),
                       nullptr, MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                       LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)),
      computer(computer),
      config(config) {
  dosRemoteIplOption =
      std::make_unique<ProductOption>(this, LoadResString(kTextDosRemoteIpl), kDosRemoteIplBytes, false);
  murRemoteIplOption =
      std::make_unique<ProductOption>(this, LoadResString(kTextMurRemoteIpl), kMurRemoteIplBytes, false);
}

QdProduct::~QdProduct() = default;
