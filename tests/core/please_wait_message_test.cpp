/*
 * Follows the wait text held by platform::Windows() through the life of a TPleaseWaitMessage: show
 * puts it up, setText changes it only while it is shown, and hide or the destructor removes it.
 */
#include "core/twaitmsg.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/window_system.h"

namespace {

class PleaseWaitMessageTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetWindows(); }
  void TearDown() override { platform::ResetWindows(); }
  const std::optional<std::string>& Shown() { return platform::Windows().WaitMessage(); }
};

TEST_F(PleaseWaitMessageTest, ShowsItsTextUntilHiddenAndFollowsANewText) {
  TPleaseWaitMessage wait("Reading the configuration.");
  EXPECT_FALSE(Shown().has_value());
  wait.show();
  EXPECT_EQ(Shown(), "Reading the configuration.");
  wait.setText("Saving the configuration.");
  EXPECT_EQ(Shown(), "Saving the configuration.");
  wait.hide();
  EXPECT_FALSE(Shown().has_value());
  wait.setText("Not shown.");
  EXPECT_FALSE(Shown().has_value());
}

TEST_F(PleaseWaitMessageTest, GoesWithItsObject) {
  {
    TPleaseWaitMessage wait("Copying files.");
    wait.show();
    EXPECT_TRUE(Shown().has_value());
  }
  EXPECT_FALSE(Shown().has_value());
}

TEST_F(PleaseWaitMessageTest, OffTheWindowThreadShowsNothing) {
  TPleaseWaitMessage wait("Loading.");
  // The join lets show finish before the check, so an empty result means the call was ignored, not
  // that it was still to come.
  std::thread([&] { wait.show(); }).join();
  EXPECT_FALSE(Shown().has_value());
}

}  // namespace
