/*
 * Finds the directory of an installed boot program through CONFIG.SYS and writes the product's
 * section. GetInstalledDirectory gets the statement from the computer object and leaves the
 * cutting to BootProgramDirectory, while WriteSection takes its options from the run's
 * configuration.
 */
#include "products/bowk_product.h"

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_list.h"
#include "core/texts.h"
#include "platform/text.h"

std::string BootProgramDirectory(const std::string& statement) {
  // Upper case lets the name match in any spelling; the directory is returned in upper case too.
  std::string upper = platform::ToUpper(statement);
  std::size_t name = upper.find(BowkProduct::kBootProgram);
  // The search starts two characters before the name: nothing is left before a name at
  // the very start.
  if (name == std::string::npos || name < 2) return {};
  std::size_t colon = upper.rfind(':', name - 2);
  // A directory needs its drive letter in front of the ":".
  if (colon == std::string::npos || colon == 0) return {};
  const char letter = upper[colon - 1];
  if (letter < 'A' || letter > 'Z') return {};
  // Stops before the separator in front of the name. In "RUN=D:\BOWK\BOWKBOOT.EXE" the name is at
  // 12 and the colon at 5, so 7 characters from 4 give "D:\BOWK".
  return upper.substr(colon - 1, (name - 1) - (colon - 1));
}

BowkProduct::BowkProduct(ComputerObj* computer)
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes),
      computer(computer) {}

void BowkProduct::GetInstalledDirectory(std::string& out) {
  // Cleared first, so an early return leaves an empty result instead of the caller's old text.
  out.clear();
  if (computer == nullptr) return;
  std::string statement;
  if (!computer->FindConfigSysLine(kBootProgram, statement)) return;
  out = BootProgramDirectory(statement);
}

void BowkProduct::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  out << "\nBOWK_Drive=";
  WriteDriveLetter(out, targetDrive);
  ConfigObject* config = configObject();
  if (config == nullptr) return;
  FormatFlag(out << "\nBOWK_OPTICAL=", config->IsBowkOptical());
  FormatFlag(out << "\nBOWK_LAN=", config->IsBowkLan());
  FormatFlag(out << "\nBOWK_PRM=", config->IsBowkPrm());
  FormatFlag(out << "\nBOWK_FRUV=", config->IsBowkStorageManager());
  FormatFlag(out << "\nBOWK_TAPE=", config->IsBowkTape());
  FormatFlag(out << "\nBOWK_REMDRV=", config->IsBowkRemDrv());
}
