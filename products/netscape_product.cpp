/*
 * Adapts level detection to the browser and writes its section. An installed level passes through
 * ApplyInstalledLevel first, and ReadExistingConfiguration may then clear the installed flag that
 * it set.
 */
#include "products/netscape_product.h"

#include "core/drive_list.h"
#include "core/texts.h"

NetscapeProduct::NetscapeProduct(ComputerObj* computer)
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes),
      computer(computer) {}

void NetscapeProduct::ApplyInstalledLevel(const std::string& record) {
  // Returning here also leaves the stored record, the drive and the requirement as they are.
  if (installed && installedLevel == cdLevel) return;
  ProductBase::ApplyInstalledLevel(record);
}

// Both limits must be undercut: with a CD level of 4.61.00, an installed 4.60.05 stays installed
// and a 4.04.00 does not. Only the flag is cleared; level and drive remain.
void NetscapeProduct::ReadExistingConfiguration() {
  // Levels are compared as text, character by character.
  if (installed && installedLevel < cdLevel && installedLevel < std::string(kOldestKeptLevel)) installed = 0;
}

void NetscapeProduct::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  out << "\nNetscape_Drive=";
  WriteDriveLetter(out, targetDrive);
  FormatFlag(out << "\nNetscape_NSCONVERTBROWSER=", convertBrowser);
  FormatFlag(out << "\nNetscape_NSCONVERTQL=", convertQuickLaunch);
  FormatFlag(out << "\nNetscape_NSASSOCIATEHTML=", associateHtml);
}
