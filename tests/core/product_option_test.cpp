/*
 * Checks ProductOption, an extra whose bytes are added to the disk requirement of its product.
 * Reserve enlarges the requirement and, for a placed product, the reservation on its drive; a
 * refusal puts the requirement back and leaves a message, and Release takes the bytes out again. A
 * test calls Machine first, then PlaceOnC if the product is to be placed, then MakeOption, because
 * the option keeps a pointer to the product.
 */
#include "core/product_option.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/background_message.h"
#include "core/disk_requirement.h"
#include "core/drive_info.h"
#include "core/drive_list.h"
#include "drive_model_fixture.h"
#include "products/product_base.h"
#include "products/product_list.h"

namespace {

constexpr std::uint64_t kProductBytes = 1000000;

class ProductOptionTest : public DriveModelTest {
 protected:
  void SetUp() override {
    DriveModelTest::SetUp();
    ResetProductRegistries();
    // The handler captures the fixture, so TearDown has to put the previous one back before the
    // fixture is gone.
    previousHandler = SetBackgroundMessageHandler([this](const std::string& text) { shown.push_back(text); });
  }
  void TearDown() override {
    // The option goes before the product it points to.
    option.reset();
    product.reset();
    SetBackgroundMessageHandler(previousHandler);
    ResetProductRegistries();
    DriveModelTest::TearDown();
  }

  // C: with `available` bytes left once the product is placed there (after its base reserve).
  void Machine(std::uint64_t available, std::optional<std::uint64_t> otherDriveFree = std::nullopt) {
    machine.AddDrive('C', "QAPL", true, 2000000000, available + kProductBytes + DriveInfo::kBaseReserveForProducts);
    // D: gets its free space as given, with neither the product's size nor the base reserve added
    // as for C:.
    if (otherDriveFree) machine.AddDrive('D', "FAT", true, 2000000000, *otherDriveFree);
    ResetDrives();
    product = std::make_unique<ProductBase>("QD", nullptr, MakeProductRequirement(kProductBytes, "\\MUGLIB"),
                                            "5.0", "QD");
  }

  // Afterwards C: carries kProductBytes as reserved, the starting point for the tests of a placed
  // product.
  void PlaceOnC() {
    ASSERT_TRUE(product->SetDrive(allDrives()->FindByLetter('C')));
    product->Select(true, false);
    ASSERT_TRUE(product->IsPlaced());
    ASSERT_EQ(product->GetTargetDrive()->GetLetter(), 'C');
  }

  void MakeOption(std::uint64_t bytes) {
    option = std::make_unique<ProductOption>(product.get(), "Remote IPL", bytes, false);
  }

  DriveInfo* C() { return allDrives()->FindByLetter('C'); }

  std::unique_ptr<ProductBase> product;
  std::unique_ptr<ProductOption> option;
  std::vector<std::string> shown;
  BackgroundMessageHandler previousHandler;
};

// The 10,000,000 bytes exceed the 5,000,000 left on C:, while D: could take all 11,000,000. The
// product is still not moved; the message names C: and the requirement returns to 1,000,000.
TEST_F(ProductOptionTest, RefusalNamesTheProductDriveWhenAnotherDriveCouldHoldBoth) {
  Machine(5000000, 40000000);
  PlaceOnC();
  MakeOption(10000000);
  EXPECT_FALSE(option->Reserve());
  EXPECT_FALSE(option->IsReserved());
  EXPECT_EQ(option->GetMessage(), "There is not enough free disk space on drive C: for Remote IPL.");
  EXPECT_TRUE(product->IsPlaced());
  EXPECT_EQ(product->GetTargetDrive(), C());
  EXPECT_EQ(product->GetRequirement()->GetSize(), kProductBytes);
  EXPECT_EQ(C()->GetReservedBytes(), kProductBytes);
}

// Together they need 11,000,000 bytes; C: offers 6,000,000 with the product's own share counted,
// and D: has 8,000,000.
TEST_F(ProductOptionTest, RefusalSaysNoDriveWhenNoDriveCouldHoldBoth) {
  Machine(5000000, 8000000);
  PlaceOnC();
  MakeOption(10000000);
  EXPECT_FALSE(option->Reserve());
  EXPECT_EQ(option->GetMessage(), "There is not enough free disk space on any drive for Remote IPL.");
  EXPECT_EQ(product->GetRequirement()->GetSize(), kProductBytes);
}

TEST_F(ProductOptionTest, OnAndOffLeavesThePlacedProductWhereItWas) {
  Machine(5000000, 40000000);
  PlaceOnC();
  MakeOption(3000000);
  // Created after the placement, so it counts only what the option causes: one call for each
  // switch.
  CountingObserver observer;
  EXPECT_TRUE(option->SetSelected(true));
  EXPECT_TRUE(option->IsReserved());
  EXPECT_EQ(option->GetMessage(), "");
  EXPECT_EQ(observer.calls, 1);
  EXPECT_EQ(product->GetTargetDrive(), C());
  EXPECT_TRUE(product->IsPlaced());
  EXPECT_EQ(product->GetRequirement()->GetSize(), kProductBytes + 3000000);
  EXPECT_EQ(C()->GetReservedBytes(), kProductBytes + 3000000);
  // 5,000,000 less the option's 3,000,000. The product stays on C: although D: has more room.
  EXPECT_EQ(C()->GetAvailableBytes(), 2000000);

  EXPECT_TRUE(option->SetSelected(false));
  EXPECT_FALSE(option->IsReserved());
  EXPECT_EQ(observer.calls, 2);
  EXPECT_EQ(product->GetTargetDrive(), C());
  EXPECT_TRUE(product->IsPlaced());
  EXPECT_EQ(product->GetRequirement()->GetSize(), kProductBytes);
  EXPECT_EQ(C()->GetReservedBytes(), kProductBytes);
  EXPECT_EQ(C()->GetAvailableBytes(), 5000000);
}

// A repeated Reserve reports success without adding, and a repeated Release takes nothing more, so
// the size goes to 4,000,000 and back to 1,000,000.
TEST_F(ProductOptionTest, SwitchingOnTwiceAddsTheBytesOnce) {
  Machine(5000000);
  PlaceOnC();
  MakeOption(3000000);
  ASSERT_TRUE(option->Reserve());
  EXPECT_TRUE(option->Reserve());
  EXPECT_EQ(product->GetRequirement()->GetSize(), kProductBytes + 3000000);
  option->Release();
  option->Release();
  EXPECT_EQ(product->GetRequirement()->GetSize(), kProductBytes);
  EXPECT_EQ(C()->GetReservedBytes(), kProductBytes);
}

// The needed 5,000,000 fit into the 6,000,000 that C: offers. Only the requirement grows; without
// a placement, nothing is reserved on the drive.
TEST_F(ProductOptionTest, UnplacedProductTakesTheBytesWhenSomeDriveStillFits) {
  Machine(5000000);
  MakeOption(4000000);
  EXPECT_TRUE(option->Reserve());
  EXPECT_EQ(product->GetRequirement()->GetSize(), kProductBytes + 4000000);
  EXPECT_FALSE(product->IsPlaced());
  EXPECT_EQ(C()->GetReservedBytes(), 0u);
  option->Release();
  EXPECT_EQ(product->GetRequirement()->GetSize(), kProductBytes);
}

// The product alone would fit, but 10,000,000 bytes exceed the 6,000,000 on C:, so the option
// would take away its last possible drive.
TEST_F(ProductOptionTest, UnplacedProductRefusesBytesThatNoDriveCouldHold) {
  Machine(5000000);
  MakeOption(9000000);
  EXPECT_FALSE(option->Reserve());
  EXPECT_FALSE(option->IsReserved());
  EXPECT_EQ(option->GetMessage(), "There is not enough free disk space on any drive for Remote IPL.");
  EXPECT_EQ(product->GetRequirement()->GetSize(), kProductBytes);
}

// Same sizes as in the test before, but the existing product directory already rules out C:. The
// option cannot make that worse, so its bytes are accepted and the requirement becomes 10,000,000.
TEST_F(ProductOptionTest, UnplacedProductThatFitsNowhereAnywayTakesTheBytes) {
  Machine(5000000);
  machine.MakeDirectory("C:\\MUGLIB");
  MakeOption(9000000);
  EXPECT_TRUE(option->Reserve());
  EXPECT_EQ(product->GetRequirement()->GetSize(), kProductBytes + 9000000);
}

// By size the option would fit. Reserving places the product anew, and that fails on the
// directory, so the product loses its own reservation too and C: ends with 0 reserved bytes.
TEST_F(ProductOptionTest, AnOptionIsNotOnWhenItsProductCannotBePlacedAgain) {
  Machine(5000000);
  PlaceOnC();
  MakeOption(3000000);
  // The product's directory appears on its drive: no drive can take it any more.
  machine.MakeDirectory("C:\\MUGLIB");
  EXPECT_FALSE(option->Reserve());
  EXPECT_FALSE(option->IsReserved());
  EXPECT_EQ(option->GetMessage(), "There is not enough free disk space on any drive for Remote IPL.");
  EXPECT_EQ(product->GetRequirement()->GetSize(), kProductBytes);
  EXPECT_EQ(C()->GetReservedBytes(), 0u);
}

// Restoring moves the bytes as well as the switch: back to off, C: holds 1,000,000 reserved; back
// to on, 4,000,000.
TEST_F(ProductOptionTest, RestoreStateUndoesWhatTheDialogSwitched) {
  Machine(5000000);
  PlaceOnC();
  MakeOption(3000000);
  option->SaveState();
  ASSERT_TRUE(option->SetSelected(true));
  option->RestoreState();
  EXPECT_FALSE(option->IsReserved());
  EXPECT_EQ(C()->GetReservedBytes(), kProductBytes);

  ASSERT_TRUE(option->SetSelected(true));
  option->SaveState();
  EXPECT_TRUE(option->GetSavedReserved());
  option->SetSelected(false);
  option->RestoreState();
  EXPECT_TRUE(option->IsReserved());
  EXPECT_EQ(C()->GetReservedBytes(), kProductBytes + 3000000);

  option->SaveState();
  option->SetSelected(false);
  // The saved state was on; committing keeps the current off state instead of bringing it back.
  option->CommitState();
  EXPECT_FALSE(option->IsReserved());
}

TEST_F(ProductOptionTest, ARefusalIsShownOnceAndClearedByTheNextTry) {
  Machine(5000000);
  PlaceOnC();
  MakeOption(10000000);
  ASSERT_FALSE(option->Reserve());
  EXPECT_FALSE(option->IsMessageShown());
  option->ShowMessage();
  EXPECT_TRUE(option->IsMessageShown());
  EXPECT_EQ(shown, (std::vector<std::string>{"There is not enough free disk space on any drive for Remote IPL."}));
  // Switching off is not a new attempt, so the text of the refusal stays.
  option->SetSelected(false);
  EXPECT_EQ(option->GetMessage(), "There is not enough free disk space on any drive for Remote IPL.");

  option = std::make_unique<ProductOption>(product.get(), "Remote IPL", 1000, false);
  ASSERT_TRUE(option->Reserve());
  EXPECT_EQ(option->GetMessage(), "");
  // With no text, the message is marked as shown without a call to the handler, so shown keeps its
  // single entry.
  option->ShowMessage();
  EXPECT_TRUE(option->IsMessageShown());
  EXPECT_EQ(shown.size(), 1u);
}

// With a null product, Reserve refuses and Release does nothing.
TEST_F(ProductOptionTest, AnOptionWithoutAProductCannotBeSwitchedOn) {
  Machine(5000000);
  ProductOption orphan(nullptr, "Remote IPL", 1000, false);
  EXPECT_FALSE(orphan.Reserve());
  EXPECT_FALSE(orphan.IsReserved());
  orphan.Release();
  EXPECT_FALSE(orphan.IsReserved());
}

}  // namespace
