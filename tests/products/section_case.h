#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/config_object.h"
#include "support/product_machine.h"

// A product's section on a fresh machine and on one where the product is installed: the
// installation found, the existing configuration read, the settings of the run given, then
// the product selected as the product-selection dialog does it.
struct SectionCase {
  const char* name;
  std::function<ProductBase*(ConfigObject&)> product;
  // Makes the machine one where the product is installed (files and level records).
  std::function<void(TempMachine&, ConfigObject&)> install;
  // Settings of the run: the pages' choices, the values of other products that the section
  // repeats, the presets of an installed server. None: the defaults.
  std::function<void(ConfigObject&, bool installed)> settings;
  const char* fresh;
  const char* installed;
  friend void PrintTo(const SectionCase& c, std::ostream* out) { *out << c.name; }
};

inline std::string SectionOfCase(const SectionCase& c, TempMachine& machine, ConfigObject& config, bool installed) {
  ProductBase* product = c.product(config);
  if (installed) c.install(machine, config);
  if (c.settings) c.settings(config, installed);
  product->ReadExistingConfiguration();
  product->Select(true, false);
  EXPECT_TRUE(product->IsPlaced());
  return SectionOf(*product);
}
