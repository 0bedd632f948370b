#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/machine.h"
#include "platform/window_system.h"
#include "support/temp_machine.h"
#include "ui/background_window.h"
#include "ui/help_instance.h"

// A temporary machine whose resource library is the project's own with the test's
// templates and texts in front of it, a fresh window system and background window, and no
// help until the test makes one.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Forget(); }
  void TearDown() override { Forget(); }

  // Entries of the test's own, read before the project's library (a later entry with the
  // same id is ignored).
  void UseLibrary(const std::string& entries) {
    std::filesystem::path file = machine.Folder() / "library.txt";
    std::ofstream(file, std::ios::binary) << entries << "\ninclude " << TestResourceFile().string() << "\n";
    machine.Set("host", "resources", file.string());
  }

  void UseHelp(const std::string& panels) {
    machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", panels);
    PublishHelpInstance(
        std::make_unique<HelpInstance>("Help", "\\ZOVINST\\VQHELP.HLP", helpTable, kHelpTableLength));
  }

  static void Forget() {
    DeleteHelpInstance();
    ResetBackgroundWindow();
    platform::ResetWindows();
  }

  TempMachine machine;
};
