#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/resources.h"
#include "platform/window_system.h"
#include "support/temp_machine.h"

// A temporary machine, a fresh window system, and dialog templates written for the test.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetWindows(); }
  void TearDown() override { platform::ResetWindows(); }

  // The text becomes the window system's resource library.
  void UseLibrary(const std::string& text) {
    std::filesystem::path file = machine.Folder() / "test_library.txt";
    std::ofstream(file, std::ios::binary) << text;
    platform::Windows().UseResources(platform::ResourceLibrary::Load(file.string()));
  }

  std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
    std::filesystem::path file = machine.Folder() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  TempMachine machine;
};
