/*
 * Checks a drop-down list of drives that is tied to one product: which drives it offers, which one
 * it selects, and what a pick does to the product's space reservation. The list is built over a
 * control of an existing dialog, and picks are simulated as user input, so they travel through the
 * dialog's event handlers. The first fixture uses a plain product and records what another handler
 * on the same dialog sees. The second uses the server product of a default selection and also
 * watches the written configuration and an open drive window.
 */
#include "ui/drive_combo.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/disk_requirement.h"
#include "core/config_object.h"
#include "platform/container.h"
#include "platform/frame_window.h"
#include "platform/list_controls.h"
#include "platform/user_input.h"
#include "platform/window_system.h"
#include "products/notifying_product.h"
#include "products/qd_product.h"
#include "support/product_machine.h"
#include "ui/background_window.h"
#include "ui/drive_details_window.h"
#include "test_dialog.h"

namespace {

constexpr int kList = 12402;


// C: 30,000,000 and D: 50,000,000 bytes free; the product needs 20,000,000.
class DriveComboTest : public ProductTest {
 protected:
  // Fits on either drive at first, so a drive drops out of the list only when a test reserves
  // space on it.
  static constexpr std::uint64_t kBytes = 20000000;

  // The page's handler is attached here, before a test builds its combo. The test that expects it
  // to see 'D' after a pick therefore depends on the combo's handler running ahead of it.
  void SetUp() override {
    ProductTest::SetUp();
    platform::ResetWindows();
    dialog = std::make_unique<platform::FrameWindow>(TestDialog(600, {{kList, platform::ControlKind::kDropDown}}),
                                                     nullptr, nullptr);
    product = std::make_unique<NotifyingProduct>("Test Product", "TP", "TESTPROD", nullptr,
                                                 MakeProductRequirement(kBytes, ""), "4.50.1", "ABC");
    // The page hears of every selection the user makes, after the product has moved.
    pageHandler = std::make_unique<platform::FunctionHandler>([this](platform::Event& event) {
      if (event.kind == platform::EventKind::kControl && event.notification == platform::Notification::kSelected) {
        pageSaw.push_back(Letter(product->GetTargetDrive()));
      }
      // False leaves the event unhandled, so listening here does not take it from others.
      return false;
    });
    pageHandler->HandleEventsFor(*dialog);
  }
  // The handler goes first because it is attached to the dialog and reads the product. A test's
  // combo is a local and is already gone by then, so it never outlives the dialog it was given.
  void TearDown() override {
    pageHandler.reset();
    dialog.reset();
    product.reset();
    platform::ResetWindows();
    ProductTest::TearDown();
  }

  platform::DropDown& List() { return *dialog->Find<platform::DropDown>(kList); }
  std::vector<std::string> Items() {
    std::vector<std::string> items;
    for (int i = 0; i < List().Count(); ++i) items.push_back(List().ItemText(i));
    return items;
  }
  void Pick(const std::string& letter) { platform::UserInput::Select(*dialog, kList, letter); }

  std::unique_ptr<platform::FrameWindow> dialog;
  std::unique_ptr<NotifyingProduct> product;
  std::unique_ptr<platform::FunctionHandler> pageHandler;
  std::vector<char> pageSaw;
};

TEST_F(DriveComboTest, AProductWithoutADriveGetsItsDefaultAndTheListOffersTheDrivesWithRoom) {
  // Building the combo is what assigns the drive: the product has none before this line and C:
  // after it.
  TDriveCombo combo(kList, *dialog, product.get());
  EXPECT_EQ(Letter(product->GetTargetDrive()), 'C');
  EXPECT_EQ(Items(), (std::vector<std::string>{"C", "D"}));
  EXPECT_EQ(List().Selection(), 0);
  EXPECT_FALSE(combo.ShowsNoDrive());
  EXPECT_TRUE(pageSaw.empty()) << "building the list is no choice of the user's";
}

// Placing the product takes 20,000,000 bytes plus a base reserve of 2,000,000, and another
// 5,000,000 are then reserved. The 3,000,000 left are far below what the product needs, yet C:
// must stay in the list because the product already holds its space there.
TEST_F(DriveComboTest, ThePlacedProductsOwnDriveStaysListedThoughItWouldNotFitThereAgain) {
  product->SetDrive(Drive('C'));
  product->Select(true, false);
  ASSERT_TRUE(product->IsPlaced());
  ASSERT_TRUE(Drive('C')->Reserve(5000000, false));  // C: now has 3,000,000 bytes left
  TDriveCombo combo(kList, *dialog, product.get());
  EXPECT_EQ(Items(), (std::vector<std::string>{"C", "D"}));
  EXPECT_EQ(List().Selection(), 0);
  EXPECT_TRUE(product->IsPlaced());
  EXPECT_EQ(Reserved('C'), kBytes + 5000000);
}

TEST_F(DriveComboTest, PickingAnotherDriveMovesTheReservationAndThePageHearsOfItAfterwards) {
  product->Select(true, false);
  TDriveCombo combo(kList, *dialog, product.get());
  ASSERT_EQ(Letter(product->GetTargetDrive()), 'C');
  Pick("D");
  EXPECT_EQ(Letter(product->GetTargetDrive()), 'D');
  EXPECT_EQ(product->GetDriveText(), "D:");
  // The whole reservation moves: C: falls to 0 and D: rises to 20,000,000. The base reserve is not
  // part of these figures.
  EXPECT_EQ(Reserved('C'), 0u);
  EXPECT_EQ(Reserved('D'), kBytes);
  EXPECT_EQ(List().Selection(), 1);
  EXPECT_EQ(pageSaw, (std::vector<char>{'D'}));

  Pick("D");
  EXPECT_EQ(pageSaw.size(), 1u) << "picking the same drive again does nothing";
  EXPECT_EQ(Reserved('D'), kBytes);
}

TEST_F(DriveComboTest, AMoveTheDriveCannotTakeLeavesTheProductAndTheSelectionWhereTheyWere) {
  product->Select(true, false);
  TDriveCombo combo(kList, *dialog, product.get());
  // Leaves D: with at most 10,000,000 of its 50,000,000 bytes, while the list still offers it. The
  // move is therefore refused at the time of the pick, and the selection has to go back to C:.
  ASSERT_TRUE(Drive('D')->Reserve(40000000, false));  // D: is full since the list was built
  Pick("D");
  EXPECT_EQ(Letter(product->GetTargetDrive()), 'C');
  EXPECT_TRUE(product->IsPlaced());
  EXPECT_EQ(Reserved('C'), kBytes);
  EXPECT_EQ(Reserved('D'), 40000000u);
  EXPECT_EQ(List().Selection(), 0);
}

TEST_F(DriveComboTest, RefreshFollowsTheDrivesAndLeavesAnUnchangedListAsItIs) {
  TDriveCombo combo(kList, *dialog, product.get());
  List().SetItemText(1, "D");  // the same text: an unchanged list is not rebuilt
  // C: now has 10,000,000 bytes left, too few for the product. Unlike a placed product, this one
  // was never selected and holds no space there, so its drive is dropped from the list although it
  // is still the target.
  ASSERT_TRUE(Drive('C')->Reserve(20000000, false));
  combo.Refresh();
  EXPECT_EQ(Items(), (std::vector<std::string>{"D"}));
  EXPECT_EQ(List().Selection(), -1) << "the product's drive C: is no longer offered";
  Drive('C')->Release(20000000);
  product->SetDrive(Drive('D'));
  combo.Refresh();
  EXPECT_EQ(Items(), (std::vector<std::string>{"C", "D"}));
  // C: is back in front, so D: moves from index 0 to 1 and the selection has to move with it.
  EXPECT_EQ(List().Selection(), 1);
  combo.Refresh();
  EXPECT_EQ(List().Selection(), 1);
  EXPECT_TRUE(pageSaw.empty());
}

TEST_F(DriveComboTest, WithoutAnyDriveWithRoomTheListShowsTheNoDriveTextAndTakesNoSelection) {
  // Needs more than either drive has free, so the list falls back to its placeholder text.
  auto big = std::make_unique<NotifyingProduct>("Big", "BG", "BIG", nullptr, MakeProductRequirement(90000000, ""),
                                                "4.50.1", "ABC");
  TDriveCombo combo(kList, *dialog, big.get());
  EXPECT_TRUE(combo.ShowsNoDrive());
  EXPECT_EQ(Items(), (std::vector<std::string>{"None"}));
  EXPECT_EQ(combo.FindProductDrive(), -1);
  Pick("None");
  EXPECT_EQ(big->GetTargetDrive(), nullptr);
  // The handler reads the fixture's own product, not the big one. No combo was built for that
  // product, so it has no drive and its letter comes out as '\0'.
  EXPECT_EQ(pageSaw, (std::vector<char>{'\0'})) << "the page still hears of the selection";
}

}  // namespace

namespace {

// The server's drive list beside the drive window, in a run with its default selection.
class ServerDriveTest : public DefaultSelectionTest {
 protected:
  void SetUp() override {
    DefaultSelectionTest::SetUp();
    dialog = std::make_unique<platform::FrameWindow>(TestDialog(600, {{kList, platform::ControlKind::kDropDown}}),
                                                     nullptr, nullptr);
  }
  void TearDown() override {
    dialog.reset();
    DefaultSelectionTest::TearDown();
  }

  // Joins both sections in one string, so that a test can look for the size entry and the server's
  // drive key together.
  std::string Sections() {
    std::ostringstream out;
    config->WriteProductSection(out);
    config->qdProduct->WriteSection(out);
    return out.str();
  }
  // Column 2 holds the available space; rows follow the drives, so 0 is C: and 1 is D:.
  static std::string Available(const TDriveDetailsWindow& window, int row) {
    platform::Container& container = window.DriveContainer();
    return container.CellText(*container.Records()[static_cast<std::size_t>(row)], 2);
  }

  std::unique_ptr<platform::FrameWindow> dialog;
};

TEST_F(ServerDriveTest, MovingTheServerChangesItsDriveKeyAndDeltaSizeAndTheDriveWindowFollows) {
  // Opened before the move so that it has to follow the change rather than read the final state
  // when it is built.
  TDriveDetailsWindow window(nullptr);
  TDriveCombo combo(kList, *dialog, config->qdProduct);
  ASSERT_NE(Sections().find("QDSERVER:16000000 C "), std::string::npos) << Sections();
  ASSERT_EQ(Drive('D')->GetBaseReserveBytes(), 0u) << "no product is on D: yet";
  // The default selection has already reserved space, so later values are compared with these
  // starting points instead of fixed numbers.
  const std::int64_t availableC = Drive('C')->GetAvailableBytes();
  const std::int64_t availableD = Drive('D')->GetAvailableBytes();
  // Compares the drive's own figure with the text in the window, so a window that missed a change
  // fails even when the drive is right. The text is in whole megabytes of 1,048,576 bytes.
  auto shows = [&](std::int64_t c, std::int64_t d) {
    EXPECT_EQ(Drive('C')->GetAvailableBytes(), c);
    EXPECT_EQ(Drive('D')->GetAvailableBytes(), d);
    EXPECT_EQ(Available(window, 0), std::to_string(c / 1048576) + " MB");
    EXPECT_EQ(Available(window, 1), std::to_string(d / 1048576) + " MB");
  };

  platform::UserInput::Select(*dialog, kList, "D");
  const std::string sections = Sections();
  // The leading line break ties the match to the start of a line.
  EXPECT_NE(sections.find("\nDELTASIZE=QDSERVER:16000000 D "), std::string::npos) << sections;
  EXPECT_NE(sections.find("\nQD_Drive=D:\n"), std::string::npos) << sections;
  // D: keeps its base reserve from the first product placed there on.
  shows(availableC + 16000000, availableD - 16000000 - 2000000);

  platform::UserInput::Select(*dialog, kList, "C");
  EXPECT_NE(Sections().find("\nDELTASIZE=QDSERVER:16000000 C "), std::string::npos) << Sections();
  // C: is exactly where it began, but D: stays 2,000,000 bytes lower: its base reserve does not go
  // away when the server leaves.
  shows(availableC, availableD - 2000000);
}

}  // namespace
