#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config_object.h"
#include "network/binding_model.h"
#include "platform/message_box.h"
#include "platform/window_system.h"
#include "support/product_machine.h"
#include "ui/background_window.h"
#include "ui/config_tree_window.h"

// A page of the configuration window on the run's configuration object, with its defaults
// set and one network adapter in the binding model, the project's resource library and a
// configuration window to hold the page.
class PageTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    platform::ResetWindows();
    ResetBackgroundWindow();
    config = PublishConfig();
    config->SetDefaultSettings();
    config->bindingModel->AddAdapter();
    tree = std::make_unique<TConfigTreeWindow>(nullptr);
  }
  void TearDown() override {
    tree.reset();
    DeleteConfigObject();
    ResetBackgroundWindow();
    platform::ResetWindows();
    ProductTest::TearDown();
  }

  void RemoveAdapters() { config->bindingModel->SetAdapterCount(0); }

  // The texts of the message boxes shown so far, and their titles.
  static std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    for (const platform::MessageBoxRecord& box : platform::Windows().MessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  static std::vector<std::string> MessageTitles() {
    std::vector<std::string> titles;
    for (const platform::MessageBoxRecord& box : platform::Windows().MessageBoxes()) titles.push_back(box.title);
    return titles;
  }

  ConfigObject* config = nullptr;
  std::unique_ptr<TConfigTreeWindow> tree;
};
