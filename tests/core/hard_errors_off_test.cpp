#include "core/hard_errors_off.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/files.h"

namespace {

class HardErrorsOffTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::EnableHardErrors(true); }
};

TEST_F(HardErrorsOffTest, APopUpStateComesBackAsItWas) {
  for (bool before : {true, false}) {
    platform::EnableHardErrors(before);
    {
      HardErrorsOff off;
      EXPECT_FALSE(platform::HardErrorsEnabled());
    }
    EXPECT_EQ(platform::HardErrorsEnabled(), before);
  }
}

TEST_F(HardErrorsOffTest, NestedProbesLeaveThePopUpsOffUntilTheOutermostEnds) {
  platform::EnableHardErrors(true);
  {
    HardErrorsOff outer;
    {
      HardErrorsOff inner;
      EXPECT_FALSE(platform::HardErrorsEnabled());
    }
    EXPECT_FALSE(platform::HardErrorsEnabled());
  }
  EXPECT_TRUE(platform::HardErrorsEnabled());
}

// Probes that start and end on several threads at once never see the pop-ups on, and
// never leave them off: none of them takes the state another probe set for the one before.
TEST_F(HardErrorsOffTest, ProbesOnSeveralThreadsPutThePopUpsBackOnlyAfterTheLast) {
  platform::EnableHardErrors(true);
  std::atomic<bool> sawOn{false};
  auto probeMany = [&sawOn] {
    std::vector<std::thread> probes;
    for (int i = 0; i < 8; ++i) {
      probes.emplace_back([&sawOn] {
        for (int n = 0; n < 200; ++n) {
          HardErrorsOff off;
          if (platform::HardErrorsEnabled()) sawOn = true;
        }
      });
    }
    for (std::thread& probe : probes) probe.join();
  };
  {
    HardErrorsOff outer;
    probeMany();
    EXPECT_FALSE(platform::HardErrorsEnabled());
  }
  EXPECT_TRUE(platform::HardErrorsEnabled());
  probeMany();
  EXPECT_FALSE(sawOn);
  EXPECT_TRUE(platform::HardErrorsEnabled());
}

}  // namespace
