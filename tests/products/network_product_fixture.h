#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/config_object.h"
#include "platform/profile.h"
#include "products/product_base.h"
#include "support/product_machine.h"

// The configuration of a run on the product test machine (C: boot drive with 30,000,000
// bytes free, D: with 50,000,000), its settings at their defaults as initialisation leaves
// them, and CONFIG.SYS written from lines.
class NetworkProductTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    config = PublishConfig();
    config->SetDefaultSettings();
  }

  ConfigObject* config = nullptr;
};

// The boot drive's CONFIG.SYS, one statement a line.
inline void WriteConfigSys(TempMachine& machine, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  machine.WriteFile("C:\\CONFIG.SYS", text);
}

// A level record of a product installed on `drive` at the level the three bytes carry
// (0x45, 0x00, 0x01: "4.50.1").
inline std::string LevelRecord(char drive, unsigned char b300, unsigned char b301, unsigned char b409) {
  std::string record(platform::kLevelRecordSize, '\0');
  record[0] = drive;
  record[300] = static_cast<char>(b300);
  record[301] = static_cast<char>(b301);
  record[409] = static_cast<char>(b409);
  return record;
}

inline std::string SectionOf(ProductBase& product) {
  std::ostringstream out;
  product.WriteSection(out);
  return out.str();
}
