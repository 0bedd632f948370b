#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/config_object.h"
#include "platform/profile.h"
#include "products/product_base.h"
#include "support/product_machine.h"

// The configuration of a run on a machine with two product drives large enough for every
// product (C: the boot drive and D:, 300,000,000 bytes free each), its settings at their
// defaults as initialisation leaves them.
class ServiceProductTest : public ProductTest {
 protected:
  static constexpr std::uint64_t kRoomy = 300000000;

  void SetUp() override {
    ProductTest::SetUp();
    machine.AddDrive('C', "QAPL", true, kTotal, kRoomy);
    machine.AddDrive('D', "QAPL", true, kTotal, kRoomy);
    ResetState();
  }

  // Built after the test has put its files on the machine; the drive notifications flow
  // as they do once initialisation has checked the prerequisites.
  ConfigObject* MakeConfig() {
    config = PublishConfig();
    config->SetDefaultSettings();
    config->ResumeConstructionDeferral();
    return config;
  }

  // A directory of the product's list on both drives: no drive can take it.
  void KeepOffEveryDrive(const std::string& directory) {
    machine.MakeDirectory("C:\\" + directory);
    machine.MakeDirectory("D:\\" + directory);
  }

  ConfigObject* config = nullptr;
};

// The boot drive's CONFIG.SYS, one statement a line.
inline void WriteServiceConfigSys(TempMachine& machine, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  machine.WriteFile("C:\\CONFIG.SYS", text);
}

// A level record of a product installed on `drive` at the level the three bytes carry
// (0x45, 0x00, 0x01: "4.50.1").
inline std::string ServiceLevelRecord(char drive, unsigned char b300, unsigned char b301, unsigned char b409) {
  std::string record(platform::kLevelRecordSize, '\0');
  record[0] = drive;
  record[300] = static_cast<char>(b300);
  record[301] = static_cast<char>(b301);
  record[409] = static_cast<char>(b409);
  return record;
}

inline std::string SectionText(ProductBase& product) {
  std::ostringstream out;
  product.WriteSection(out);
  return out.str();
}
