/*
 * Adds an option's bytes to its owner's disk requirement or takes them out, and keeps the flag
 * reserved in step with that. An owner already on a drive is taken off, resized and placed again;
 * otherwise only the requirement changes and Validate judges the result. Reserve undoes its size
 * change before it refuses, so a refusal leaves the requirement at its earlier size and a text for
 * ShowMessage.
 */
#include "core/product_option.h"

#include <limits>

#include "core/background_message.h"
#include "core/disk_requirement.h"
#include "core/drive_info.h"
#include "core/drive_list.h"
#include "core/drive_observer.h"
#include "core/texts.h"
#include "platform/text.h"
#include "products/product_base.h"

namespace {

constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

bool IsPlacedOnDrive(const ProductBase* product) {
  return product->IsPlaced() && product->GetTargetDrive() != nullptr;
}

// Takes the owner off its drive, changes its size and places it there again, so the
// reservation follows the new size.
template <typename Change>
void PlaceAgain(ProductBase* owner, Change change) {
  owner->Select(false, false);
  change(*owner->GetRequirement());
  owner->Select(true, false);
}

}  // namespace

// Passing reserved as true only sets the flag. The owner's requirement must then already include
// the bytes, because Release will subtract them.
ProductOption::ProductOption(ProductBase* owner, std::string name, std::uint64_t bytes, bool reserved)
    : owner(owner), name(std::move(name)), bytes(bytes), reserved(reserved) {}

ProductOption::~ProductOption() = default;

bool ProductOption::Reserve() {
  DeferredDriveNotifications bracket;
  message.clear();
  messageShown = false;
  bool success = false;
  DiskRequirement* requirement = owner != nullptr ? owner->GetRequirement() : nullptr;
  // An option that is already on succeeds without a second AddSize, which would count its bytes
  // twice.
  if (reserved) {
    success = true;
  } else if (requirement == nullptr) {
    message = LoadAndSubstitute(kMsgOptionNoDrive, {{"%Product", name}});
  } else if (IsPlacedOnDrive(owner)) {
    DriveInfo* target = owner->GetTargetDrive();
    // The owner's present size is already held on its drive, so only the additional bytes have to
    // fit.
    if (!target->Fits(bytes)) {
      std::uint64_t size = requirement->GetSize();
      // The sum stops at the largest 64-bit value. With a size of 10 and bytes of kLargest - 5 it
      // would otherwise wrap to 4 and seem to fit almost anywhere.
      std::uint64_t withOption = bytes > kLargest - size ? kLargest : size + bytes;
      if (FindDriveWithSpace(withOption) != nullptr) {
        message = LoadAndSubstitute(kMsgOptionOtherDrive,
                                    {{"%Product", name}, {"%Drive", target->GetLetterText()}});
      } else {
        message = LoadAndSubstitute(kMsgOptionNoDrive, {{"%Product", name}});
      }
    } else {
      PlaceAgain(owner, [this](DiskRequirement& r) { r.AddSize(bytes); });
      if (IsPlacedOnDrive(owner)) {
        success = true;
      } else {
        // The product could not be placed again with the option: it goes back as it was
        // rather than being left off its drive while the option counts as on.
        PlaceAgain(owner, [this](DiskRequirement& r) { r.ReduceSize(bytes); });
        message = LoadAndSubstitute(kMsgOptionNoDrive, {{"%Product", name}});
      }
    }
  } else {
    bool before = owner->Validate(false);
    requirement->AddSize(bytes);
    bool after = owner->Validate(false);
    // The option is refused only when it turns a valid owner into an invalid one. An owner that
    // failed Validate before the bytes were added may still take them.
    if (after || !before) {
      success = true;
    } else {
      message = LoadAndSubstitute(kMsgOptionNoDrive, {{"%Product", name}});
      requirement->ReduceSize(bytes);
    }
  }
  if (success) {
    NotifyDriveObservers();
    reserved = true;
  }
  return success;
}

void ProductOption::Release() {
  DeferredDriveNotifications bracket;
  DiskRequirement* requirement = owner != nullptr ? owner->GetRequirement() : nullptr;
  // Without this test a second Release would subtract the bytes again.
  if (reserved) {
    if (requirement != nullptr) {
      if (IsPlacedOnDrive(owner)) {
        PlaceAgain(owner, [this](DiskRequirement& r) { r.ReduceSize(bytes); });
      } else {
        requirement->ReduceSize(bytes);
      }
    }
    NotifyDriveObservers();
    reserved = false;
  }
}

bool ProductOption::SetSelected(bool on) {
  if (on) return Reserve();
  Release();
  return true;
}

void ProductOption::SaveState() { savedReserved = reserved; }

void ProductOption::RestoreState() {
  // Switching back on goes through Reserve and can be refused; the option then stays off, with the
  // reason in message. SaveState must have run before, since savedReserved starts as false.
  if (savedReserved != reserved) SetSelected(savedReserved);
}

void ProductOption::CommitState() {}

void ProductOption::ShowMessage() {
  message = platform::Strip(message);
  if (!message.empty()) ShowBackgroundMessage(message);
  // The flag is set even when there was no text to show; the next Reserve clears it.
  messageShown = true;
}
