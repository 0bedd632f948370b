#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/background_message.h"
#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/disk_requirement.h"
#include "core/drive_info.h"
#include "core/drive_list.h"
#include "core/drive_observer.h"
#include "core/trace_log.h"
#include "platform/machine.h"
#include "platform/window_system.h"
#include "products/product_base.h"
#include "products/product_list.h"
#include "support/system_environment.h"
#include "support/temp_machine.h"
#include "support/transport_machine.h"
#include "ui/background_window.h"

// A machine with two product drives, C: (the boot drive, 30,000,000 bytes free) and D:
// (50,000,000 bytes free), fresh drive and registry state, and the messages shown over
// the background window recorded in `messages`.
class ProductTest : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kFreeC = 30000000;
  static constexpr std::uint64_t kFreeD = 50000000;
  static constexpr std::uint64_t kTotal = 2000000000;
  void SetUp() override {
    machine.AddDrive('C', "QAPL", true, kTotal, kFreeC);
    machine.AddDrive('D', "QAPL", true, kTotal, kFreeD);
    ResetState();
    previousHandler_ =
        SetBackgroundMessageHandler([this](const std::string& text) { messages.push_back(text); });
  }

  void TearDown() override {
    DeleteConfigObject();
    DeleteComputerObj();
    SetBackgroundMessageHandler(previousHandler_);
    ResetState();
  }

  static void ResetState() {
    ResetDrives();
    ResetDriveNotifications();
    ignoreSpaceChecks() = false;
    ResetProductRegistries();
    ResetTraceLog();
  }

  // A plain product of this size and directory list; title "TESTPROD", CD level "4.50.1".
  static std::unique_ptr<ProductBase> MakeProduct(std::uint64_t bytes, std::string directories = "",
                                                  std::string title = "TESTPROD") {
    return std::make_unique<ProductBase>(std::move(title), nullptr,
                                         MakeProductRequirement(bytes, std::move(directories)), "4.50.1",
                                         "ABC XYZ");
  }

  static DriveInfo* Drive(char letter) { return allDrives()->FindByLetter(letter); }
  static std::uint64_t Reserved(char letter) { return Drive(letter)->GetReservedBytes(); }
  static char Letter(const DriveInfo* drive) { return drive == nullptr ? '\0' : drive->GetLetter(); }

  // The machine object of a run with these arguments after the program name.
  static ComputerObj* PublishComputer(std::vector<std::string> args = {"-NS"}) {
    args.insert(args.begin(), "/build/velmorad");
    std::vector<const char*> argv;
    for (const auto& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    PublishComputerObj(std::make_unique<ComputerObj>(static_cast<int>(args.size()), argv.data()));
    return computerObj();
  }

  // The machine object and the configuration object of a run, published as the program's.
  static ConfigObject* PublishConfig(std::vector<std::string> args = {"-NS"}) {
    DeleteConfigObject();
    ComputerObj* computer = PublishComputer(std::move(args));
    PublishConfigObject(std::make_unique<ConfigObject>(computer));
    return configObject();
  }

  SystemEnvironment environment;
  TempMachine machine;
  std::vector<std::string> messages;

 private:
  BackgroundMessageHandler previousHandler_;
};

// Room for every product: C: 200,000,000 and D: 100,000,000 bytes free. The configuration
// object of a run with its default selection, published as the program's, and a fresh
// window system.
class DefaultSelectionTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    machine.AddDrive('C', "QAPL", true, kTotal, 200000000);
    machine.AddDrive('D', "QAPL", true, kTotal, 100000000);
    ResetDrives();
    ResetBackgroundWindow();
    platform::ResetWindows();
    config = PublishConfig();
    config->ResumeConstructionDeferral();
    config->SelectDefaultProducts(true);
  }
  void TearDown() override {
    DeleteConfigObject();
    ResetBackgroundWindow();
    platform::ResetWindows();
    ProductTest::TearDown();
  }

  ConfigObject* config = nullptr;
};

// Counts how often it is told of a change of the drives.
class CountingDriveObserver : public DriveObserver {
 public:
  void OnDrivesChanged() override { ++calls; }
  int calls = 0;
};

// A level record of a product installed on a drive at the level its three bytes carry.
using transport_machine::LevelRecord;

// The boot drive's CONFIG.SYS, one statement a line.
inline void WriteConfigSys(TempMachine& machine, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  machine.WriteFile("C:\\CONFIG.SYS", text);
}

// The product's section of VELMORAD.CFG.
inline std::string SectionOf(ProductBase& product) {
  std::ostringstream out;
  product.WriteSection(out);
  return out.str();
}
