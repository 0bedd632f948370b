/*
 * Turns the figures of the usage file into drive reservations while the object is being built. The
 * constructor finds the boot drive, reads the file there, has ReadUsageLine parse each line and
 * reserves the bytes on the listed drive with that letter. The drive list must be filled before
 * construction, because nothing here looks again later.
 */
#include "products/base_system_product.h"

#include <optional>
#include <vector>

#include "core/disk_requirement.h"
#include "core/drive_info.h"
#include "core/drive_letter.h"
#include "core/drive_list.h"
#include "core/texts.h"
#include "platform/files.h"
#include "platform/text.h"

bool ReadUsageLine(const std::string& line, char& letter, std::uint64_t& bytes) {
  std::vector<std::string> words = platform::Words(line);
  if (words.size() != 3) return false;
  std::optional<std::uint64_t> number = platform::LeadingNumber(words[2]);
  if (!number) return false;
  // Both results are set only after every check has passed, so a false return leaves the caller's
  // values alone. "USED D: 1500" gives 'D' and 1500.
  letter = words[1][0];
  bytes = *number;
  return true;
}

BaseSystemProduct::BaseSystemProduct()
    : ProductBase(LoadResString(kTextTitle), nullptr,
                  MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                  LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {
  DriveInfo* boot = GetBootDriveWithSpace(0);
  // No boot drive, no file: a name without a drive would land on the current drive.
  if (boot == nullptr) return;
  std::optional<std::vector<std::string>> lines = platform::ReadLines(OnDrive(boot->GetLetter(), kUsagePath));
  if (!lines) return;
  DriveList* drives = allDrives();
  for (const std::string& line : *lines) {
    char letter = 0;
    std::uint64_t bytes = 0;
    if (!ReadUsageLine(line, letter, bytes)) continue;
    DriveInfo* drive = drives != nullptr ? drives->FindByLetter(AsDriveLetter(letter)) : nullptr;
    // A reservation that does not fit is left out.
    if (drive != nullptr) drive->Reserve(bytes, false);
  }
}
