/*
 * Builds the server file system product with its two optional parts and writes its settings after
 * the general section. An option holds no space: reserving it merely asks whether its owner is
 * placed, so the owner has to be placed before an option can go on. In the section, a value that
 * is determined automatically or belongs to a switched-off feature is written as 0 or left out.
 */
#include "products/qapl386_product.h"

#include "core/drive_list.h"
#include "core/texts.h"
#include "products/section_value.h"

Qapl386OptionItem::Qapl386OptionItem(ProductBase* owner, std::string name, std::uint64_t bytes)
    : ProductOption(owner, std::move(name), bytes, false) {}

bool Qapl386OptionItem::Check() {
  // The old message is dropped first, so a successful check leaves none behind.
  message.clear();
  messageShown = false;
  if (owner != nullptr && owner->IsPlaced()) return true;
  message = LoadAndSubstitute(kMsgProductNotPlaced, {{"%Product", name}});
  return false;
}

bool Qapl386OptionItem::Reserve() { return Check(); }

Qapl386Product::Qapl386Product(ComputerObj* computer, ConfigObject* config)
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes),
      computer(computer),
      config(config) {
  localSecurityOption =
      std::make_unique<Qapl386OptionItem>(this, LoadResString(kTextLocalSecurity), kOptionBytes);
  faultToleranceOption =
      std::make_unique<Qapl386OptionItem>(this, LoadResString(kTextFaultTolerance), kOptionBytes);
}

Qapl386Product::~Qapl386Product() = default;

void Qapl386Product::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  // The general writer writes the section of a placed product only: the keys follow it.
  if (!IsPlaced()) return;
  FormatFlag(out << "\nInstallLocalSecurity=", localSecurity);
  // The return above lets only a placed product get here, so this flag is on whenever it is
  // written.
  FormatFlag(out << "\nInstall386QAPL=", IsPlaced());
  FormatFlag(out << "\nInstallFaultTolerance=", faultTolerance);
  out << "\nQAPL386_Drive=";
  WriteDriveLetter(out, targetDrive);
  FormatFlag(out << "\nQAPL386_KZDetermineCacheSize=", autoCacheSize);
  if (autoCacheSize) {
    // With automatic sizing the stored text is ignored and 0 goes out, whatever the user typed
    // earlier.
    out << "\nQAPL386_Cache=0";
  } else {
    out << "\nQAPL386_Cache=" << OneLineValue(cache);
  }
  if (lazyWrite) {
    out << "\nQAPL386_LazyWrite=1";
    out << "\nQAPL386_MaxcacheAge=" << OneLineValue(maxCacheAge);
    out << "\nQAPL386_MinBufferIdle=" << OneLineValue(minBufferIdle);
  } else {
    out << "\nQAPL386_LazyWrite=0";
  }
  FormatFlag(out << "\nQAPL386_KZDetermineHeapSize=", autoHeapSize);
  if (autoHeapSize) {
    out << "\nQAPL386_Heap=0";
  } else {
    out << "\nQAPL386_Heap=" << OneLineValue(heap);
  }
  out << "\nQAPL386_UseAllMem=" << (useAllMem ? "Yes" : "No");
}
