#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/computer_obj.h"
#include "core/trace_log.h"
#include "platform/machine.h"
#include "platform/sessions.h"
#include "platform/window_system.h"
#include "support/computer_arguments.h"
#include "support/system_environment.h"
#include "support/temp_machine.h"
#include "ui/background_window.h"

// A machine for the install steps: boot drive C:, the installation tree on D:, the install
// CD on E:. The detection tool is switched off, so the only programs run are the steps'.
class InstallMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Forget();
    platform::SetEnvironment("CONNECT_SNIFF", "NO");
    machine.AddDrive('D', "FAT");
    machine.AddDrive('E', "CDFS");
    machine.WriteFile("E:\\INFO\\VQ", "");
    machine.MakeDirectory("D:\\ZOVINST\\TABLES");
    machine.Set("host", "program", "D:\\ZOVINST\\VELMORAD.EXE");
  }
  void TearDown() override {
    platform::SetSessionHook({});
    Forget();
  }

  static void Forget() {
    DeleteComputerObj();
    ResetTraceLog();
    ResetBackgroundWindow();
    platform::ResetWindows();
  }

  // The machine object of a run with these arguments after the program's name.
  void MakeComputer(const std::vector<std::string>& switches = {}) {
    std::vector<std::string> arguments{"D:\\ZOVINST\\VELMORAD.EXE"};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    PublishComputerObj(MakeComputerObj(arguments));
    computerObj()->WaitForSniff();
  }

  // The trace log of one step: opened before it, read back after it.
  void OpenTrace() { ASSERT_EQ(traceLog().Open(), 0); }
  std::string Trace() {
    traceLog().Close();
    return machine.ReadFile("C:\\dump.out");
  }

  // Children answered without running: each queue's code (0 when not listed); every
  // request kept in `children`.
  void AnswerChildren(std::map<std::string, int> codes) {
    platform::SetSessionHook([this, codes](const platform::SessionRequest& request) -> std::optional<int> {
      std::lock_guard<std::mutex> lock(mutex_);
      children.push_back(request);
      auto code = codes.find(request.queueName);
      return code == codes.end() ? 0 : code->second;
    });
  }
  std::vector<platform::SessionRequest> Children() {
    std::lock_guard<std::mutex> lock(mutex_);
    return children;
  }

  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  SystemEnvironment environment;
  TempMachine machine;
  std::vector<platform::SessionRequest> children;

 private:
  std::mutex mutex_;
};
