// The check boxes that switch a product's option, and a product, on and off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/disk_requirement.h"
#include "core/product_option.h"
#include "platform/buttons.h"
#include "platform/frame_window.h"
#include "platform/user_input.h"
#include "platform/window_system.h"
#include "products/notifying_product.h"
#include "support/product_machine.h"
#include "test_dialog.h"
#include "ui/product_option_check_box.h"
#include "ui/product_select_check_box.h"

namespace {

constexpr int kBox = 4806;


// C: 30,000,000 and D: 50,000,000 bytes free.
class ProductCheckBoxTest : public ProductTest {
 protected:
  // The dialog is made after the reset, so that it belongs to the fresh window system.
  void SetUp() override {
    ProductTest::SetUp();
    platform::ResetWindows();
    dialog = std::make_unique<platform::FrameWindow>(TestDialog(700, {{kBox, platform::ControlKind::kCheckBox}}),
                                                     nullptr, nullptr);
  }
  void TearDown() override {
    // The dialog goes before the window system is reset, while the system it is registered with
    // still knows it.
    dialog.reset();
    platform::ResetWindows();
    ProductTest::TearDown();
  }

  static std::unique_ptr<NotifyingProduct> Product(std::uint64_t bytes) {
    return std::make_unique<NotifyingProduct>("Test Product", "TP", "TESTPROD", nullptr,
                                              MakeProductRequirement(bytes, ""), "4.50.1", "ABC");
  }
  // The control is looked up in the dialog by its id, so the tests see what the box object under
  // test has done to the control itself.
  platform::CheckBox& Box() { return *dialog->Find<platform::CheckBox>(kBox); }
  void Click(bool on) { platform::UserInput::Check(*dialog, kBox, on); }

  std::unique_ptr<platform::FrameWindow> dialog;
};

TEST_F(ProductCheckBoxTest, AnOptionBoxAddsAndTakesAwayTheOptionsBytesOnThePlacedProductsDrive) {
  auto product = Product(5000000);
  // The product is placed first, which reserves its 5,000,000 bytes on C:. The option's 10,000,000
  // are added to the same drive, giving 15,000,000, and switching the option off leaves the
  // product's own share.
  product->Select(true, false);
  ProductOption option(product.get(), "Remote IPL", 10000000, false);
  TProductOptionCheckBox box(kBox, *dialog, &option);
  EXPECT_FALSE(Box().IsChecked());
  Click(true);
  EXPECT_TRUE(option.IsReserved());
  EXPECT_EQ(Reserved('C'), 15000000u);
  Click(false);
  EXPECT_FALSE(option.IsReserved());
  EXPECT_EQ(Reserved('C'), 5000000u);
  EXPECT_EQ(Letter(product->GetTargetDrive()), 'C');
  EXPECT_TRUE(messages.empty());
}

TEST_F(ProductCheckBoxTest, AnOptionThatDoesNotFitTellsWhyAndUnchecksItsBox) {
  auto product = Product(5000000);
  product->Select(true, false);
  // With the product's 5,000,000 bytes the option would need 45,000,000 on C:, which has
  // 30,000,000. D: could hold the option, but an option stays on its product's drive, so it is
  // refused and the product keeps its place.
  ProductOption option(product.get(), "Remote IPL", 40000000, false);
  TProductOptionCheckBox box(kBox, *dialog, &option);
  Click(true);
  EXPECT_FALSE(Box().IsChecked());
  EXPECT_FALSE(option.IsReserved());
  EXPECT_EQ(messages, (std::vector<std::string>{"There is not enough free disk space on drive C: for Remote IPL."}));
  EXPECT_EQ(Reserved('C'), 5000000u);
}

TEST_F(ProductCheckBoxTest, AnOptionBoxShowsAnOptionThatIsOnAlready) {
  auto product = Product(5000000);
  // The option is on from its constructor, before the box exists. The box has to take its first
  // state from the option; no click is involved.
  ProductOption option(product.get(), "Remote IPL", 1000, true);
  TProductOptionCheckBox box(kBox, *dialog, &option);
  EXPECT_TRUE(Box().IsChecked());
}

TEST_F(ProductCheckBoxTest, AProductBoxPlacesTheProductAndGivesItUpAgain) {
  auto product = Product(5000000);
  // The drive is chosen while the product is not yet placed, which reserves nothing. The click
  // places it there, so the bytes appear on D: and not on C:.
  product->SetDrive(Drive('D'));
  TProductSelectCheckBox box(kBox, *dialog, product.get());
  EXPECT_FALSE(Box().IsChecked());
  Click(true);
  EXPECT_TRUE(product->IsPlaced());
  EXPECT_EQ(Reserved('D'), 5000000u);
  Click(false);
  EXPECT_FALSE(product->IsPlaced());
  EXPECT_EQ(Reserved('D'), 0u);
}

TEST_F(ProductCheckBoxTest, AProductThatCannotBePlacedUnchecksItsBoxAndTellsItsReasonOnEveryTry) {
  // 90,000,000 bytes are more than either drive has free, so the message names no drive letter.
  auto product = Product(90000000);
  TProductSelectCheckBox box(kBox, *dialog, product.get());
  Click(true);
  EXPECT_FALSE(Box().IsChecked());
  // The box unchecked itself after the first refusal, so this click is again a change from off to
  // on and makes a second attempt, with a second message.
  Click(true);
  EXPECT_FALSE(Box().IsChecked());
  const std::string reason = "There is not enough free disk space on any drive for Test Product.";
  EXPECT_EQ(messages, (std::vector<std::string>{reason, reason}));
  EXPECT_EQ(Reserved('C') + Reserved('D'), 0u);
}

}  // namespace
