/*
 * Adds to ProductBase what the user sees: a display name inside messages, a drive text and
 * messages shown at once. Each override lets the base do the state change first and then brings
 * the visible part up to date. Objects enter the notifying registry on construction and leave it
 * on destruction, so the registry's pointers are not owning ones.
 */
#include "products/notifying_product.h"

#include "core/disk_requirement.h"
#include "core/drive_info.h"
#include "core/texts.h"
#include "platform/text.h"
#include "products/product_list.h"

NotifyingProduct::NotifyingProduct(std::string displayName, std::string tag, std::string title,
                                   DriveInfo* drive, std::unique_ptr<DiskRequirement> requirement,
                                   std::string cdLevel, std::string levelIds)
    : ProductBase(std::move(title), drive, std::move(requirement), std::move(cdLevel), std::move(levelIds)),
      displayName(std::move(displayName)),
      tag(std::move(tag)) {
  // The base constructor sets no target drive, so the text comes from targetDrive and not from the
  // drive argument.
  UpdateDriveText();
  notifyingProductRegistry().Add(this);
}

// A directoriesText of 0 gives an empty directory list without looking up a resource.
NotifyingProduct::NotifyingProduct(unsigned displayNameText, unsigned tagText, unsigned titleText,
                                   unsigned cdLevelText, unsigned levelIdsText, unsigned directoriesText,
                                   std::uint64_t bytes)
    : NotifyingProduct(LoadResString(displayNameText), LoadResString(tagText), LoadResString(titleText), nullptr,
                       MakeProductRequirement(bytes, directoriesText == kNoDirectoryText
                                                         ? std::string()
                                                         : LoadResString(directoriesText)),
                       LoadResString(cdLevelText), LoadResString(levelIdsText)) {}

NotifyingProduct::~NotifyingProduct() { notifyingProductRegistry().Remove(this); }

bool NotifyingProduct::SetDrive(DriveInfo* drive) {
  bool accepted = ProductBase::SetDrive(drive);
  // Rebuilt from the drive the base settled on, not the one requested, so a refused drive does not
  // appear in the text.
  UpdateDriveText();
  return accepted;
}

void NotifyingProduct::ApplyInstalledLevel(const std::string& record) {
  ProductBase::ApplyInstalledLevel(record);
}

void NotifyingProduct::ReadExistingConfiguration() {}

void NotifyingProduct::MarkUnavailable(unsigned bits, const std::string& text, bool interactive) {
  // The name is filled in before the base stores the text, so unavailableText is ready to show
  // later as well.
  ProductBase::MarkUnavailable(bits, platform::ReplaceAll(text, "%Product", displayName), interactive);
  // The base clears messageShown only when it takes a new text. A reason that was already shown is
  // therefore not shown twice, while one first marked silently appears at the next interactive
  // call.
  if (interactive && !messageShown) ShowUnavailableMessage();
}

void NotifyingProduct::MarkUnavailableById(unsigned bits, unsigned messageId, bool interactive) {
  NotifyingProduct::MarkUnavailable(bits, LoadResString(messageId), interactive);
}

void NotifyingProduct::WriteSection(std::ostream& out) {
  out << "\n\n; " << tag << " (" << title << ") Section\n";
}

void NotifyingProduct::UpdateDriveText() {
  driveText = targetDrive != nullptr ? targetDrive->GetLetterText() + ":" : LoadResString(kTextNoDrive);
}

std::uint64_t NotifyingProduct::GetRequiredBytes() const {
  // This follows the requirement as it shrinks, for example after an installed level has been
  // taken off.
  return requirement != nullptr ? requirement->GetSize() : 0;
}
