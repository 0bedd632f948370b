// Any bytes as the script of an unattended run: the whole program worked by it on a small
// machine, ending by itself with the run's exit code or with the script's mismatch.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/main_flow.h"
#include "fuzz_run.h"
#include "platform/script_driver.h"
#include "platform/sessions.h"
#include "platform/window_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool machine = [] {
    FuzzMachine().WriteFile("C:\\ZOVINST\\VQHELP.HLP", "panel 5800 Products\nChoose the products.\n");
    FuzzMachine().WriteFile("C:\\CONFIG.SYS", "SET PATH=C:\\MUR;C:\\MUR\\INSTALL;\n");
    return true;
  }();
  (void)machine;
  ForgetRun();
  platform::ScriptDriver driver = platform::ScriptDriver::FromText(
      "fuzz script", std::string(AsText(data, size)), [](const platform::ScriptMismatch& mismatch) { throw mismatch; });
  platform::Windows().SetDriver(&driver);
  std::vector<std::string> arguments = {"D:\\ZOVINST\\VELMORAD.EXE", "-NS", "-NP"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  try {
    VelmoradMain(static_cast<int>(arguments.size()), argv.data());
  } catch (const platform::ScriptMismatch&) {
    // The script did not match what the program showed: the run stops, as exit code 70.
  }
  platform::Windows().SetDriver(nullptr);
  platform::WaitForIndependentSessions();
  ForgetRun();
  return 0;
}
