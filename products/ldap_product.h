#pragma once

#include <cstdint>
#include <ostream>

#include "products/notifying_product.h"

class ComputerObj;

// The LDAP client with its toolkit, documentation, examples and the two language-binding
// parts (support and documentation).
class LdapProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32340;
  static constexpr unsigned kTextTag = 32341;
  static constexpr unsigned kTextTitle = 32342;
  static constexpr unsigned kTextCdLevel = 32343;
  static constexpr unsigned kTextLevelIds = 32344;
  static constexpr unsigned kTextDirectories = 32345;
  static constexpr std::uint64_t kRequiredBytes = 4200000;

  explicit LdapProduct(ComputerObj* computer);

  void WriteSection(std::ostream& out) override;

  // The components to install, as the option dialog leaves them.
  int toolkit = 1;
  int documentation = 1;
  int examples = 1;
  int javaSupport = 1;
  int javaDocumentation = 1;
  ComputerObj* computer;
};
