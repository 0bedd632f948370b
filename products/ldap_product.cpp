/*
 * Builds the LDAP product from its resource texts and adds its keys below the header written by
 * NotifyingProduct: the target drive first, then one flag per component.
 */
#include "products/ldap_product.h"

#include "core/drive_list.h"
#include "core/texts.h"

LdapProduct::LdapProduct(ComputerObj* computer)
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes),
      computer(computer) {}

void LdapProduct::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  out << "\nLDAP_Drive=";
  WriteDriveLetter(out, targetDrive);
  // The key goes into the stream before FormatFlag receives it, so the flag's value follows on the
  // same line.
  FormatFlag(out << "\nLDAPTlkt=", toolkit);
  FormatFlag(out << "\nLDAPDoc=", documentation);
  FormatFlag(out << "\nLDAPExamples=", examples);
  FormatFlag(out << "\nLDAPJSupport=", javaSupport);
  FormatFlag(out << "\nLDAPJDoc=", javaDocumentation);
}
