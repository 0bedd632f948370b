#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/main_flow.h"
#include "core/modem_table.h"
#include "core/trace_log.h"
#include "platform/message_box.h"
#include "platform/script_driver.h"
#include "platform/sessions.h"
#include "platform/window_system.h"
#include "support/finishing_machine.h"
#include "support/install_machine.h"
#include "support/prepared_machine.h"
#include "support/transport_machine.h"
#include "ui/background_window.h"
#include "ui/help_instance.h"

// Whole runs of the program inside the test: its windows worked by a script, its objects
// forgotten before and after.

// What a run leaves behind: its objects, its trace log, its windows and its modem table.
inline void ForgetTheRun() {
  DeleteConfigObject();
  DeleteComputerObj();
  DeleteHelpInstance();
  ResetBackgroundWindow();
  ResetTraceLog();
  ResetModemTable();
  platform::ResetWindows();
}

// The program run with these arguments after its name, its windows worked by `driver`.
// The sessions the run started have ended on return.
inline int RunWithDriver(platform::WindowDriver& driver, std::vector<std::string> arguments = {}) {
  platform::Windows().SetDriver(&driver);
  arguments.insert(arguments.begin(), "/build/velmorad");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int exitCode = 0;
  try {
    exitCode = VelmoradMain(static_cast<int>(arguments.size()), argv.data());
  } catch (...) {
    platform::Windows().SetDriver(nullptr);
    throw;
  }
  platform::Windows().SetDriver(nullptr);
  platform::WaitForIndependentSessions();
  return exitCode;
}

// The same, worked by a script; a script that does not match what the program shows throws
// its mismatch.
inline int RunWithScript(const std::string& script, std::vector<std::string> arguments = {}) {
  platform::ScriptDriver driver = platform::ScriptDriver::FromText(
      "test script", script, [](const platform::ScriptMismatch& mismatch) { throw mismatch; });
  return RunWithDriver(driver, std::move(arguments));
}

// The install machine with what every run needs besides: the help file, and nothing for
// the programs that end the run.
class WholeRunTest : public InstallMachineTest {
 protected:
  void SetUp() override {
    InstallMachineTest::SetUp();
    ForgetTheRun();
    machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", "panel 5800 Products\nChoose the products.\n");
    machine.Set("programs", "waldrom.exe", "");
    machine.Set("programs", "shutdown.exe", "");
    // The adapter and protocol drivers the CD offers.
    transport_machine::WriteCdNifFiles(machine, 'E', transport_machine::kAbcNif);
  }
  void TearDown() override {
    platform::WaitForIndependentSessions();
    ForgetTheRun();
    InstallMachineTest::TearDown();
  }

  int Run(const std::string& script, std::vector<std::string> arguments = {}) {
    return RunWithScript(script, std::move(arguments));
  }

  // The configuration file the run wrote.
  std::string Configuration() { return machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"); }
  const std::vector<platform::MessageBoxRecord>& Boxes() { return platform::Windows().MessageBoxes(); }
  // The boxes after the configuration window's confirmation, which must have been shown.
  std::vector<platform::MessageBoxRecord> BoxesAfterConfirmation() {
    const auto& boxes = Boxes();
    auto confirmation = std::find_if(boxes.begin(), boxes.end(), [](const platform::MessageBoxRecord& box) {
      return box.text.find("The configuration is complete.") != std::string::npos;
    });
    EXPECT_NE(confirmation, boxes.end()) << "no confirmation of the configuration window";
    return confirmation == boxes.end() ? boxes : std::vector<platform::MessageBoxRecord>(confirmation + 1, boxes.end());
  }
};

// A prepared installation (the CD on Z:, the marker on W:) on which a whole run finishes;
// the CD carries the newer ABC driver.
class PreparedRunTest : public WholeRunTest {
 protected:
  void SetUp() override {
    WholeRunTest::SetUp();
    MakePreparedInstallation(machine);
    transport_machine::WriteCdNifFiles(machine, 'Z', transport_machine::kNewerAbcNif);
    InstallBaseSystemAndTools(machine, 'Z');
  }
};

// OK to the configuration window's confirmation.
inline const char kConfirmConfiguration[] = "answer ok \"The configuration is complete.\"\n";
// A network adapter for a machine without an installed transport: the adapter page asks
// for one when it is turned to, and the CD's first adapter driver is taken.
inline const char kAddAdapter[] = "select 8202 \"Adapters and protocols\"\ndialog 4100\nselect 4107 0\npress 1\n";
// The domain controller's administrator password, on a machine whose transport is not
// installed and configured yet.
inline const char kAdministratorPassword[] =
    "select 8202 \"Administrator\"\nset 8411 SECRET1\nset 8412 SECRET1\n";
// Finishes the configuration: OK in the product selection and in the configuration window
// (with a network adapter and the administrator's password), and OK to its confirmation.
inline const char kFinishConfiguration[] =
    "dialog 8100\npress 1\ndialog 8200\n"
    "select 8202 \"Adapters and protocols\"\ndialog 4100\nselect 4107 0\npress 1\n"
    "select 8202 \"Administrator\"\nset 8411 SECRET1\nset 8412 SECRET1\n"
    "press 1\nanswer ok \"The configuration is complete.\"\n";
// The same for a run that has not named the server, its domain and its administrator.
inline const char kFinishNamedConfiguration[] =
    "dialog 8100\npress 1\ndialog 8200\n"
    "select 8202 \"Adapters and protocols\"\ndialog 4100\nselect 4107 0\npress 1\n"
    "select 8202 \"Server identity\"\nset 8312 SERVER1\nset 8314 DOMAIN1\n"
    "select 8202 \"Administrator\"\nset 8410 ADMIN1\nset 8411 SECRET1\nset 8412 SECRET1\n"
    "press 1\nanswer ok \"The configuration is complete.\"\n";
// The same on a machine that has its adapter already, from a PROTOCOL.INI the run did not
// take as an installed and configured transport.
inline const char kFinishConfigurationWithAdapter[] =
    "dialog 8100\npress 1\ndialog 8200\nselect 8202 \"Administrator\"\nset 8411 SECRET1\nset 8412 SECRET1\n"
    "press 1\nanswer ok \"The configuration is complete.\"\n";
// The same on a machine whose installed transport is configured: no administrator page.
inline const char kFinishInstalledConfiguration[] =
    "dialog 8100\npress 1\ndialog 8200\npress 1\nanswer ok \"The configuration is complete.\"\n";
