#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/main_flow.h"
#include "core/modem_table.h"
#include "core/trace_log.h"
#include "install_machine.h"
#include "platform/message_box.h"
#include "platform/script_driver.h"
#include "platform/sessions.h"
#include "platform/window_system.h"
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
  }
  void TearDown() override {
    platform::WaitForIndependentSessions();
    ForgetTheRun();
    InstallMachineTest::TearDown();
  }

  int Run(const std::string& script, std::vector<std::string> arguments = {}) {
    return RunWithScript(script, std::move(arguments));
  }

  const std::vector<platform::MessageBoxRecord>& Boxes() { return platform::Windows().MessageBoxes(); }
};

// Finishes the configuration: OK in the product selection and in the configuration window.
inline const char kFinishConfiguration[] = "dialog 8100\npress 1\ndialog 8200\npress 1\n";
