#pragma once

#include <string>

#include "core/config_object.h"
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
