/*
 * Detects the NetWare client through CONFIG.SYS, words its level conflict and writes its section.
 * The conflict text is put together here and handed to NotifyingProduct, which stores it and shows
 * it when interactive. The section's shape depends on version4.
 */
#include "products/nw_product.h"

#include "core/computer_obj.h"
#include "core/drive_list.h"
#include "core/texts.h"
#include "products/section_value.h"

NwProduct::NwProduct(ComputerObj* computer)
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes),
      computer(computer) {}

bool NwProduct::IsInstalled() {
  // Without a computer object there is no CONFIG.SYS to search, and the client counts as not
  // installed.
  if (computer == nullptr) return false;
  std::string line;
  // Only the result of the search matters; the statement it finds is dropped.
  return computer->FindConfigSysLine("LSL.SYS", line) != 0;
}

void NwProduct::MarkUnavailableById(unsigned bits, unsigned messageId, bool interactive) {
  if (messageId != kMsgOtherLevelInstalled) {
    NotifyingProduct::MarkUnavailableById(bits, messageId, interactive);
    return;
  }
  // The four reasons are inserted first; a "%Product" in the combined text is left for the base
  // call below to fill in.
  std::string text = LoadAndSubstitute(kMsgNotInstallable, {{"%NetwareNotInstallable1", LoadResString(kTextNotInstallable1)},
                                                            {"%NetwareNotInstallable2", LoadResString(kTextNotInstallable2)},
                                                            {"%NetwareNotInstallable3", LoadResString(kTextNotInstallable3)},
                                                            {"%NetwareNotInstallable4", LoadResString(kTextNotInstallable4)}});
  NotifyingProduct::MarkUnavailable(bits, text, interactive);
}

void NwProduct::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  out << "\nNW_Drive=";
  WriteDriveLetter(out, targetDrive);
  out << "\nNW_PrefSrv=" << OneLineValue(preferredServer);
  // The context key exists only for version 4, where its value is quoted; version 3 leaves the key
  // out altogether.
  if (version4) {
    out << "\nNW_Version=4";
    out << "\nNW_Context=\"" << OneLineValue(context) << "\"";
  } else {
    out << "\nNW_Version=3";
  }
}
