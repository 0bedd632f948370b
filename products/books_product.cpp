/*
 * Extends the inherited section with the books' drive and one line naming the chosen sets, read
 * from the configuration object at writing time.
 */
#include "products/books_product.h"

#include "core/config_object.h"
#include "core/drive_list.h"

BooksProduct::BooksProduct(ConfigObject* config)
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes),
      config(config) {}

void BooksProduct::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  out << "\nBooks_Drive=";
  WriteDriveLetter(out, targetDrive);
  out << "\nBOOKS=";
  // The key is already out, so without a configuration its value stays empty. PPPServer and Kelt
  // together give "BOOKS=PPPServer Kelt ".
  if (config == nullptr) return;
  if (config->IsBooksPppServer()) out << "PPPServer ";
  if (config->IsBooksFenwerker()) out << "Fenwerker ";
  if (config->IsBooksKelt()) out << "Kelt ";
  if (config->IsBooksGxt2()) out << "Gxt2 ";
  if (config->IsBooksBowk()) out << "Bowk ";
}
