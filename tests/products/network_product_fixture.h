#pragma once

#include "core/config_object.h"
#include "support/product_machine.h"

// The configuration of a run on the product test machine (C: boot drive with 30,000,000
// bytes free, D: with 50,000,000), its settings at their defaults as initialisation leaves
// them.
class NetworkProductTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    config = PublishConfig();
    config->SetDefaultSettings();
  }

  ConfigObject* config = nullptr;
};
