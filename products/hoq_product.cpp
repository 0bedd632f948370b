/*
 * Builds the agent from loaded texts, a size and a directory list, then adds the letter of its
 * target drive after the inherited section.
 */
#include "products/hoq_product.h"

#include "core/disk_requirement.h"
#include "core/drive_list.h"
#include "core/texts.h"

HoqProduct::HoqProduct()
    : ProductBase(LoadResString(kTextTitle), nullptr,
                  MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                  LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {}

void HoqProduct::WriteSection(std::ostream& out) {
  ProductBase::WriteSection(out);
  out << "\nHOQ_Drive=";
  WriteDriveLetter(out, targetDrive);
}
