/*
 * Finds the agent's installed level in its install file and writes the product's section.
 * ReadInstalledLevel takes the drive from the file's path, lets FindAgentLevel pick the level out
 * of the text and compares it with the CD's. The outcome is either a conflict mark or a
 * requirement with its whole size taken off.
 */
#include "products/pez_product.h"

#include <optional>
#include <string_view>

#include "core/disk_requirement.h"
#include "core/drive_list.h"
#include "platform/files.h"
#include "platform/text.h"
#include "products/section_value.h"

namespace {

// Line ends count as blanks too, so a record on a line of its own is read like any other.
std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(kBlanks);
  // Text of blanks alone gives an empty view; without this test the arithmetic below would work on
  // npos.
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

// For "A=1, VRM = '4.02' ,B=2" the second record has the trimmed key "VRM"; its quotes become
// blanks and trimming leaves "4.02". A record "VRM=" also counts as found and gives an empty
// level.
bool FindAgentLevel(const std::string& text, std::string& level) {
  std::string_view rest(text);
  while (!rest.empty()) {
    std::size_t comma = rest.find(',');
    std::string_view record = rest.substr(0, comma);
    // The last record has no comma after it: it takes all that is left, and the emptied rest ends
    // the loop.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    std::size_t equals = record.find('=');
    if (equals == std::string_view::npos) continue;
    if (TrimBlanks(record.substr(0, equals)) != "VRM") continue;
    std::string value(record.substr(equals + 1));
    for (char& c : value) {
      if (c == ',' || c == '\'') c = ' ';
    }
    level = std::string(TrimBlanks(value));
    return true;
  }
  return false;
}

PezProduct::PezProduct(ComputerObj* computer)
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes),
      computer(computer) {}

void PezProduct::ReadInstalledLevel(const std::string& path) {
  // The path's first character is taken as the drive letter, so the path must be a full one; an
  // empty path gives no drive.
  DriveInfo* drive = path.empty() ? nullptr : GetDriveWithSpace(path[0], 0);
  // Fixed first: the product's own directories are on that drive, which the usual rule
  // would refuse.
  if (requirement != nullptr) requirement->FixOn(drive);
  SetDrive(drive);

  std::optional<std::string> text = platform::ReadTextUpToEof(path);
  std::string level;
  // Without a readable level the installed flag and level stay as they were, but the drive has
  // already been set.
  if (!text || !FindAgentLevel(*text, level)) return;
  installedLevel = level;
  installed = 1;
  if (installedLevel != cdLevel) {
    // An older level conflicts just as a newer one does, unlike in ProductBase. The mark is made
    // silently, and its text waits for an interactive check.
    MarkUnavailableById(kReasonLevelConflict, kMsgOtherLevelInstalled, false);
  } else if (requirement != nullptr) {
    // The same level is already on the disk, so its whole size is taken off.
    requirement->ReduceSize(requirement->GetSize());
  }
}

void PezProduct::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  out << "\nPEZ_Drive=";
  WriteDriveLetter(out, targetDrive);
  out << "\nPEZ_GPort=" << OneLineValue(gatewayPort);
  out << "\nPEZ_LPort=" << OneLineValue(localPort);
  out << "\nPEZ_Options=" << OneLineValue(options);
}
