/*
 * Checks the window that lists the product drives with their free and available space, and how it
 * keeps up while space is reserved and released. The window registers as an observer of the drives
 * when it is built and leaves when it is destroyed. A change told on the window's own thread shows
 * at once, while one told on another thread is posted and shows only when the window thread
 * dispatches it. The tests read the rows back from the container as text, so they check what a
 * user would see.
 */
#include "ui/drive_details_window.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/drive_info.h"
#include "core/drive_list.h"
#include "core/drive_observer.h"
#include "platform/window_system.h"
#include "support/product_machine.h"
#include "ui/background_window.h"

namespace {

class DriveDetailsWindowTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    // The background window is itself a window, so it is dropped before the window system under it
    // is reset.
    ResetBackgroundWindow();
    platform::ResetWindows();
  }
  void TearDown() override {
    ResetBackgroundWindow();
    platform::ResetWindows();
    ProductTest::TearDown();
  }

  // Each row as "letter|free|available", as the container shows it now.
  static std::vector<std::string> Rows(const TDriveDetailsWindow& window) {
    std::vector<std::string> rows;
    platform::Container& container = window.DriveContainer();
    for (platform::ContainerRecord* record : container.Records()) {
      rows.push_back(container.CellText(*record, 0) + "|" + container.CellText(*record, 1) + "|" +
                     container.CellText(*record, 2));
    }
    return rows;
  }
};

TEST_F(DriveDetailsWindowTest, TheWindowListsEveryProductDriveWithItsFreeAndAvailableSpace) {
  // Both extra drives exist before the window is built, yet neither may appear in the rows: a CD
  // or network drive is not a product drive.
  machine.AddDrive('E', "CDFS", true, kTotal, 600000000);
  machine.AddDrive('F', "LAN", false, kTotal, 600000000);
  TDriveDetailsWindow window(nullptr);
  EXPECT_EQ(window.Id(), 900);
  EXPECT_EQ(window.Client(), &window.DriveContainer());
  EXPECT_EQ(Rows(window), (std::vector<std::string>{"C|28 MB|28 MB", "D|47 MB|47 MB"}));
  const std::vector<platform::ContainerColumn>& columns = window.DriveContainer().Columns();
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[0].heading, "Drive");
  EXPECT_EQ(columns[1].heading, "Free");
  EXPECT_EQ(columns[2].heading, "Available");
  EXPECT_TRUE(columns[0].separator);
  EXPECT_TRUE(columns[1].separator);
  EXPECT_FALSE(columns[2].separator);
  EXPECT_EQ(window.DriveContainer().GetView(), platform::Container::View::kDetails);
}

TEST_F(DriveDetailsWindowTest, TheContainerFontFollowsTheDesktopWidth) {
  machine.Set("host", "screen", "800 600");
  // The width changes twice within one test, so the window system has to be told each time. Each
  // window is a temporary that picks its font when built and is gone before the next size is set.
  platform::Windows().MachineChanged();
  EXPECT_EQ(TDriveDetailsWindow(nullptr).DriveContainer().OwnFont(), "8.System Sans");
  machine.Set("host", "screen", "1024 768");
  platform::Windows().MachineChanged();
  EXPECT_EQ(TDriveDetailsWindow(nullptr).DriveContainer().OwnFont(), "9.System Sans");
}

TEST_F(DriveDetailsWindowTest, EveryReservationShowsAtOnceAndADeferredStepShowsOnceAtItsEnd) {
  TDriveDetailsWindow window(nullptr);
  // 10,485,760 is exactly ten times 1,048,576, so each such step lowers the figure by 10 MB, from
  // 47 to 37 and then to 27.
  ASSERT_TRUE(Drive('D')->Reserve(10485760, false));
  EXPECT_EQ(Rows(window)[1], "D|47 MB|37 MB");
  {
    // Holds notifications back until the end of the block; the row must still be the old one
    // inside it and the new one right after it.
    DeferredDriveNotifications deferred;
    ASSERT_TRUE(Drive('D')->Reserve(10485760, false));
    Drive('C')->Release(0);
    EXPECT_EQ(Rows(window)[1], "D|47 MB|37 MB") << "told only when the step ends";
  }
  EXPECT_EQ(Rows(window)[1], "D|47 MB|27 MB");
  Drive('D')->Release(20971520);
  EXPECT_EQ(Rows(window)[1], "D|47 MB|47 MB");
}

TEST_F(DriveDetailsWindowTest, AnOverCommittedDriveStaysListedWithItsShortage) {
  // The drive ends up 1,000,000 bytes short, which is less than one megabyte. The text is rounded
  // down to -1 and not towards zero, so the shortage stays visible.
  ASSERT_TRUE(Drive('C')->Reserve(31000000, true));
  TDriveDetailsWindow window(nullptr);
  EXPECT_EQ(Rows(window), (std::vector<std::string>{"C|28 MB|-1 MB", "D|47 MB|47 MB"}));
}

TEST_F(DriveDetailsWindowTest, AChangeToldOnAnotherThreadShowsWhenTheWindowThreadTakesIt) {
  TDriveDetailsWindow window(nullptr);
  ASSERT_TRUE(Drive('D')->Reserve(10485760, false));
  // The window thread's notification showed it; a further change told only from elsewhere
  // waits for the window thread.
  {
    // Keeps the reservation below from refreshing the window on this thread. The checks have to
    // stay inside the block, because leaving it would send the notification and hide whether the
    // posted one worked.
    DeferredDriveNotifications deferred;
    ASSERT_TRUE(Drive('D')->Reserve(10485760, false));
    std::thread elsewhere([&] { window.OnDrivesChanged(); });
    // After the join the refresh is certain to be posted, but nothing has dispatched it yet, so
    // the row still shows 37 MB.
    elsewhere.join();
    EXPECT_EQ(Rows(window)[1], "D|47 MB|37 MB");
    platform::Windows().DispatchPosted();
    EXPECT_EQ(Rows(window)[1], "D|47 MB|27 MB");
  }
}

TEST_F(DriveDetailsWindowTest, AWindowThatGoesLeavesTheObserversAndItsPostedRefreshIsDropped) {
  auto window = std::make_unique<TDriveDetailsWindow>(nullptr);
  std::thread elsewhere([&] { window->OnDrivesChanged(); });
  elsewhere.join();
  // Destroyed while its refresh is still waiting in the queue. Dispatching afterwards must not
  // reach the dead window.
  window.reset();
  // The window was the only observer, so the list has to be empty now; the reservation at the end
  // then notifies nobody.
  EXPECT_EQ(firstObserver(), nullptr);
  platform::Windows().DispatchPosted();
  ASSERT_TRUE(Drive('D')->Reserve(1000, false));
}

}  // namespace
