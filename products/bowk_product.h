#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "products/notifying_product.h"

class ComputerObj;

// The backup product; its options live in the configuration object. Its boot program's
// directory joins the search list of the installed-product detection.
class BowkProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32182;
  static constexpr unsigned kTextTag = 32183;
  static constexpr unsigned kTextTitle = 32184;
  static constexpr unsigned kTextCdLevel = 32185;
  static constexpr unsigned kTextLevelIds = 32186;
  static constexpr unsigned kTextDirectories = 32187;
  static constexpr std::uint64_t kRequiredBytes = 8964873;
  static constexpr const char* kBootProgram = "BOWKBOOT.EXE";

  explicit BowkProduct(ComputerObj* computer);

  void WriteSection(std::ostream& out) override;

  // The directory of the boot program named in CONFIG.SYS ("D:\BOWK"); empty when no
  // statement names it with a drive.
  void GetInstalledDirectory(std::string& out);

  ComputerObj* computer;
};

// The directory of the boot program in a CONFIG.SYS statement: from the drive letter before
// the nearest ":" at least two characters before the program's name up to the character
// before that name. Empty when the statement holds no such name, or no drive letter.
std::string BootProgramDirectory(const std::string& statement);
