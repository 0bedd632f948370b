#include "ui/config_tree_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "core/config_object.h"
#include "platform/window_system.h"
#include "products/kelt_product.h"
#include "support/product_machine.h"
#include "support/transport_machine.h"
#include "support/watched_thread.h"
#include "ui/background_window.h"

namespace {

// A loading job that ends when the test lets it go, or on its own after a minute.
class HeldJob {
 public:
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
};

struct WaitCase {
  const char* name;
  bool installed;         // the transport has a level file
  int noAdapterSection;   // its PROTOCOL.INI holds no adapter section
  int loaded;             // the installed configuration is loaded already
  bool waits;
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class ConfigTreeWaitTest : public ProductTest, public ::testing::WithParamInterface<WaitCase> {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    ResetBackgroundWindow();
    platform::ResetWindows();
  }
  void TearDown() override {
    DeleteConfigObject();
    ResetBackgroundWindow();
    platform::ResetWindows();
    ProductTest::TearDown();
  }
};

TEST_P(ConfigTreeWaitTest, PagesAreBuiltOnTheFinishedModelOfTheInstalledTransport) {
  const WaitCase& c = GetParam();
  if (c.installed) {
    machine.WriteFile("C:\\CONFIG.SYS", "SET PATH=C:\\MUR;C:\\ZOVCOM;\n");
    machine.WriteFile("C:\\ZOVCOM\\KEPPANIS.KLT", transport_machine::LevelRecord('C', 0x51, 0x00, 0x00));
  }
  ConfigObject* config = PublishConfig();
  config->DetectInstalledProducts();
  ASSERT_EQ(config->keltProduct->IsInstalled(), c.installed);
  config->keltProduct->noAdapterSection = c.noAdapterSection;
  config->keltProduct->installedConfigLoaded = c.loaded;

  HeldJob job;
  ASSERT_TRUE(config->configLoadThread.Start([&] {
    job.Run();
    config->keltProduct->installedConfigLoaded = 1;
  }));
  TConfigTreeWindow window(nullptr);
  if (c.waits) {
    WatchedThread building([&] { window.BuildPages(); });
    EXPECT_TRUE(building.SeenBlocked()) << "the pages were built while the loading ran";
    job.Release();
    building.Join();
    EXPECT_TRUE(config->configLoadThread.HasEnded());
  } else {
    window.BuildPages();
    EXPECT_FALSE(config->configLoadThread.HasEnded()) << "the pages waited for a loading they need not";
    job.Release();
  }
  config->configLoadThread.Wait();
}

INSTANTIATE_TEST_SUITE_P(Table, ConfigTreeWaitTest,
                         ::testing::Values(WaitCase{"InstalledAndLoading", true, 0, 0, true},
                                           WaitCase{"InstalledAndLoaded", true, 0, 1, false},
                                           // The job has just found no adapter section and
                                           // still turns the NIF source to the CD.
                                           WaitCase{"InstalledWithoutAdapterSectionYet", true, 1, 0, true},
                                           WaitCase{"InstalledWithoutAdapterSectionLoaded", true, 1, 1, false},
                                           WaitCase{"NotInstalled", false, 0, 0, false}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigTreeWaitTest, AJobThatNeverStartedIsNoWait) {
  machine.WriteFile("C:\\CONFIG.SYS", "SET PATH=C:\\MUR;C:\\ZOVCOM;\n");
  machine.WriteFile("C:\\ZOVCOM\\KEPPANIS.KLT", transport_machine::LevelRecord('C', 0x51, 0x00, 0x00));
  ConfigObject* config = PublishConfig();
  config->DetectInstalledProducts();
  ASSERT_TRUE(config->keltProduct->IsInstalled());
  TConfigTreeWindow window(nullptr);
  window.BuildPages();
  EXPECT_FALSE(config->configLoadThread.IsStarted());
  EXPECT_EQ(config->keltProduct->installedConfigLoaded, 0);
}

TEST_F(ConfigTreeWaitTest, WithoutAConfigurationObjectThePagesAreBuiltAtOnce) {
  DeleteConfigObject();
  TConfigTreeWindow window(nullptr);
  window.BuildPages();
  EXPECT_EQ(configObject(), nullptr);
}

}  // namespace
