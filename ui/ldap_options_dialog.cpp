/*
 * Ties the control ids 17302 to 17306 to five flags of the LDAP product; the list is built through
 * the product pointer, which must not be null.
 */
#include "ui/ldap_options_dialog.h"

#include "products/ldap_product.h"

TLdapOptionsDialog::TLdapOptionsDialog(platform::Window* parent, platform::Window* owner, LdapProduct* ldap)
    : TFlagOptionsDialog(kTemplate, parent, owner,
                         {FlagField(17302, ldap->toolkit), FlagField(17303, ldap->documentation),
                          FlagField(17304, ldap->examples), FlagField(17305, ldap->javaSupport),
                          FlagField(17306, ldap->javaDocumentation)}) {}
