#pragma once

#include <string>
#include <vector>

#include "network/adapter_protocol_lines.h"
#include "platform/list_controls.h"
#include "platform/window_system.h"
#include "ui/adapters/adapter_dialog_globals.h"
#include "ui/adapters/adapter_test_machine.h"
#include "ui/background_window.h"
#include "ui/help_instance.h"

// A fresh install run from the configuration drive D: (so the tables directories are
// known), its NIF files on the CD E:, with the windows of the adapter dialogs fresh and a
// stand-in for the adapter and protocol page's list.
class NifDialogTest : public adapter_test::FreshInstallTest {
 public:
  void SetUp() override {
    machine.Set("host", "program", "D:\\ZOVINST\\VELMORAD.EXE");
    // The CD is known by its marker file.
    machine.AddDrive('E', "CDFS");
    machine.WriteFile("E:\\INFO\\VQ", "");
    FreshInstallTest::SetUp();
    ForgetWindows();
    ResetAdapterDialogGlobals();
  }
  void TearDown() override {
    pageList.reset();
    ForgetWindows();
    ResetAdapterDialogGlobals();
    FreshInstallTest::TearDown();
  }

  static void ForgetWindows() {
    DeleteHelpInstance();
    ResetBackgroundWindow();
    platform::ResetWindows();
  }

  // The page's list as the page fills it, with the line given selected.
  platform::ListBox& PageList(int selected) {
    pageList = std::make_unique<platform::ListBox>(9502, nullptr, nullptr, platform::Rect{0, 0, 200, 200});
    for (const AdapterProtocolLine& line : AdapterProtocolLines(Model())) pageList->Append(line.text);
    pageList->Select(selected);
    selectedLine() = selected;
    return *pageList;
  }

  // The page's lines of the model now.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const AdapterProtocolLine& line : AdapterProtocolLines(Model())) lines.push_back(line.text);
    return lines;
  }

  std::unique_ptr<platform::ListBox> pageList;
};
