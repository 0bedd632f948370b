/*
 * Records a print product found on disk and writes the section with its options. MarkInstalledAt
 * ties the requirement and the product to one drive, while WriteSection reads the flags from the
 * configuration object at the moment of writing.
 */
#include "products/gxt_product.h"

#include "core/config_object.h"
#include "core/disk_requirement.h"
#include "core/drive_list.h"
#include "core/texts.h"

GxtProduct::GxtProduct(ConfigObject* config)
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes),
      config(config) {}

void GxtProduct::MarkInstalledAt(const std::string& path) {
  // The first character of the path is taken as the drive letter. An empty path gives no drive,
  // yet the product is still marked installed at kFoundLevel.
  DriveInfo* drive = path.empty() ? nullptr : GetDriveWithSpace(path[0], 0);
  // Fixed first: the product's own directories are on that drive, which the usual rule
  // would refuse.
  if (requirement != nullptr) requirement->FixOn(drive);
  SetDrive(drive);
  installed = 1;
  installedLevel = kFoundLevel;
}

void GxtProduct::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  out << "\nGXT_Drive=";
  WriteDriveLetter(out, targetDrive);
  if (config == nullptr) return;
  // One choice can feed several keys: the selection sets two, gxtFonts four and PostScript two, so
  // the keys of a group agree.
  const int selected = config->IsGxtSelected() ? 1 : 0;
  FormatFlag(out << "\nGXT_BaseFiles=", selected);
  FormatFlag(out << "\nGXT_ResourceLib=", selected);
  FormatFlag(out << "\nGXT_ParallelAttachedDevices=", config->gxtParallelAttachedDevices);
  FormatFlag(out << "\nGXT_CoreFonts=", config->gxtFonts);
  FormatFlag(out << "\nGXT_CodedFonts=", config->gxtFonts);
  FormatFlag(out << "\nGXT_240dpiFonts=", config->gxtFonts);
  FormatFlag(out << "\nGXT_300dpiFonts=", config->gxtFonts);
  FormatFlag(out << "\nGXT_TCPIPAttachedDevices=", config->IsGxtTcpipAttachedDevices());
  FormatFlag(out << "\nGXT_PostScript=", config->IsGxtPostScript());
  FormatFlag(out << "\nGXT_Transforms=", config->IsGxtPostScript());
}
