#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "products/product_base.h"

// Text shown for the drive of a product that has none.
inline constexpr unsigned kTextNoDrive = 29896;
// In place of a directory-list text: no directory keeps the product off a drive.
inline constexpr unsigned kNoDirectoryText = 0;

// A product that the user chooses and configures in pages: a display name that fills
// "%Product" in its messages, a tag that names it in its section header and a text of its
// target drive. Its unavailability is shown at once when the operation is interactive.
// Every notifying product is also listed in notifyingProductRegistry.
class NotifyingProduct : public ProductBase {
 public:
  NotifyingProduct(std::string displayName, std::string tag, std::string title, DriveInfo* drive,
                   std::unique_ptr<DiskRequirement> requirement, std::string cdLevel, std::string levelIds);
  ~NotifyingProduct() override;

  bool SetDrive(DriveInfo* drive) override;
  void ApplyInstalledLevel(const std::string& record) override;
  void ReadExistingConfiguration() override;
  void MarkUnavailable(unsigned bits, const std::string& text, bool interactive) override;
  void MarkUnavailableById(unsigned bits, unsigned messageId, bool interactive) override;
  // "\n\n; " tag " (" title ") Section\n"; the concrete products write their keys after it.
  void WriteSection(std::ostream& out) override;

  // driveText := the target drive's letter and ":", or text 29896 without a drive.
  void UpdateDriveText();
  // The bytes the requirement needs now (0 without one).
  std::uint64_t GetRequiredBytes() const;

  const std::string& GetDriveText() const { return driveText; }
  const std::string& GetDisplayName() const { return displayName; }
  const std::string& GetTag() const { return tag; }

 protected:
  // The usual product: every text a resource text by its number, and a requirement of
  // `bytes` that no drive holding one of the listed directories can take.
  NotifyingProduct(unsigned displayNameText, unsigned tagText, unsigned titleText, unsigned cdLevelText,
                   unsigned levelIdsText, unsigned directoriesText, std::uint64_t bytes);

  std::string driveText;
  std::string displayName;
  std::string tag;
};
