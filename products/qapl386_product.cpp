#include "products/qapl386_product.h"

#include "core/disk_requirement.h"
#include "core/texts.h"

Qapl386OptionItem::Qapl386OptionItem(ProductBase* owner, std::string name, std::uint64_t bytes)
    : ProductOption(owner, std::move(name), bytes, false) {}

bool Qapl386OptionItem::Reserve() {
  message.clear();
  messageShown = false;
  if (owner != nullptr && owner->IsPlaced()) return true;
  message = LoadAndSubstitute(kMsgProductNotPlaced, {{"%Product", name}});
  return false;
}

Qapl386Product::Qapl386Product(ComputerObj* computer, ConfigObject* config)
    : NotifyingProduct(LoadResString(kTextDisplayName), LoadResString(kTextTag), LoadResString(kTextTitle),
                       nullptr, MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                       LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)),
      computer(computer),
      config(config) {
  localSecurityOption =
      std::make_unique<Qapl386OptionItem>(this, LoadResString(kTextLocalSecurity), kOptionBytes);
  faultToleranceOption =
      std::make_unique<Qapl386OptionItem>(this, LoadResString(kTextFaultTolerance), kOptionBytes);
}

Qapl386Product::~Qapl386Product() = default;
