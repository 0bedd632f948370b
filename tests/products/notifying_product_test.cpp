/*
 * Tests NotifyingProduct by itself, with a made-up product instead of one from the config object.
 * The tests follow its drive text through drive changes, its unavailable text through placeholder
 * filling, and the moment at which a message reaches the user. The last ones cover the section
 * header, the required bytes and membership in the two registries. The drives of the test machine
 * decide which sizes fit: 10,000,000 bytes fit on both, 40,000,000 only on D:, and 100,000,000 on
 * neither.
 */
#include "products/notifying_product.h"

#include <gtest/gtest.h>

#include <string>

#include "core/texts.h"
#include "support/product_machine.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

class NotifyingProductTest : public ProductTest {
 protected:
  // The caller owns the product, so it is destroyed at the end of the test body, before the
  // fixture is torn down. The display name, tag and title differ from one another so that a test
  // can tell which of them a text uses.
  std::unique_ptr<NotifyingProduct> Make(std::uint64_t bytes, std::string directories = "") {
    return std::make_unique<NotifyingProduct>("Test Product", "TP", "TESTPROD", nullptr,
                                              MakeProductRequirement(bytes, std::move(directories)), "4.50.1",
                                              "ABC");
  }
};

TEST_F(NotifyingProductTest, WithoutADriveTheDriveTextIsTheNoDriveText) {
  auto product = Make(10000000);
  EXPECT_EQ(product->GetDriveText(), LoadResString(kTextNoDrive));
  // Without this check, two empty strings would satisfy the comparison above.
  EXPECT_FALSE(product->GetDriveText().empty());
}

TEST_F(NotifyingProductTest, TheDriveTextFollowsTheTargetDrive) {
  auto product = Make(10000000);
  EXPECT_TRUE(product->SetDrive(Drive('D')));
  EXPECT_EQ(product->GetDriveText(), "D:");
  product->Select(true, false);
  EXPECT_TRUE(product->SetDrive(Drive('C')));
  EXPECT_EQ(product->GetDriveText(), "C:");
  // Taking the drive away counts as a successful change, even for a selected product.
  EXPECT_TRUE(product->SetDrive(nullptr));
  EXPECT_EQ(product->GetDriveText(), LoadResString(kTextNoDrive));
}

TEST_F(NotifyingProductTest, ARefusedDriveLeavesTheTextOfTheUnchangedDrive) {
  auto product = Make(40000000);
  product->Select(true, false);
  ASSERT_EQ(product->GetDriveText(), "D:");
  // The 40,000,000 bytes exceed what C: has free, so the change is refused and the product stays
  // on D:.
  EXPECT_FALSE(product->SetDrive(Drive('C')));
  EXPECT_EQ(product->GetDriveText(), "D:");
}

TEST_F(NotifyingProductTest, AnAppliedLevelRecordSetsTheDriveText) {
  auto product = Make(10000000);
  // A record whose level bytes are all zero still marks the product as installed and sets its
  // drive.
  product->ApplyInstalledLevel(LevelRecord('D', 0x00, 0x00, 0x00));
  EXPECT_EQ(product->GetDriveText(), "D:");
  EXPECT_TRUE(product->IsInstalled());
}

struct ProductTextCase {
  const char* name;
  std::string text;
  std::string stored;
};

class ProductPlaceholderTest : public NotifyingProductTest,
                               public ::testing::WithParamInterface<ProductTextCase> {};

// The placeholder is replaced as plain text without regard to word ends, so %Products becomes
// "Test Products", while %Drive stays as it is.
TEST_P(ProductPlaceholderTest, DisplayNameFillsEveryProductPlaceholder) {
  auto product = Make(10000000);
  product->MarkUnavailable(kReasonExcluded, GetParam().text, false);
  EXPECT_EQ(product->GetUnavailableText(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProductPlaceholderTest,
    ::testing::Values(ProductTextCase{"NoPlaceholder", "Not now.", "Not now."},
                      ProductTextCase{"One", "%Product is excluded.", "Test Product is excluded."},
                      ProductTextCase{"Two", "%Product, %Product.", "Test Product, Test Product."},
                      ProductTextCase{"OtherPlaceholdersStay", "%Drive and %Products",
                                      "%Drive and Test Products"}),
    [](const ::testing::TestParamInfo<ProductTextCase>& info) { return std::string(info.param.name); });

TEST_F(NotifyingProductTest, AnInteractiveMarkIsShownAtOnceAndOnlyOnce) {
  auto product = Make(10000000);
  product->MarkUnavailable(kReasonExcluded, "%Product is excluded.", true);
  EXPECT_EQ(messages, (std::vector<std::string>{"Test Product is excluded."}));
  product->MarkUnavailable(kReasonExcluded, "%Product is excluded.", true);
  EXPECT_EQ(messages.size(), 1u);
  // Validation still fails for the marked product but does not show the same message again.
  EXPECT_FALSE(product->Validate(true));
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(NotifyingProductTest, AMarkThatKeepsTheOlderTextShowsTheOlderTextOnce) {
  auto product = Make(10000000);
  product->MarkUnavailable(kReasonExcluded, "excluded", false);
  // The second mark brings a new reason, yet the first text is kept. It has not been shown so far,
  // so the interactive call shows "excluded" and not "no drive".
  product->MarkUnavailable(kReasonNoDrive, "no drive", true);
  EXPECT_EQ(messages, (std::vector<std::string>{"excluded"}));
}

TEST_F(NotifyingProductTest, AMarkThatIsNotInteractiveWaitsForTheValidation) {
  auto product = Make(10000000);
  product->Select(true, false);
  product->MarkUnavailable(kReasonExcluded, "excluded", false);
  EXPECT_TRUE(messages.empty());
  // Marking a placed product takes its place away at once and releases the reserved room, although
  // the message is still held back.
  EXPECT_FALSE(product->IsPlaced());
  EXPECT_EQ(Reserved('C'), 0u);
  // The interactive selection is the first chance to show the stored text.
  product->Select(true, true);
  EXPECT_EQ(messages, (std::vector<std::string>{"excluded"}));
}

TEST_F(NotifyingProductTest, AMarkByNumberLoadsTheMessageAndFillsTheDisplayName) {
  auto product = Make(10000000);
  product->MarkUnavailableById(kReasonLevelConflict, kMsgInstalledLevelNewer, true);
  std::string expected =
      SubstituteKeys(LoadResString(kMsgInstalledLevelNewer), {{"%Product", "Test Product"}});
  EXPECT_EQ(product->GetUnavailableText(), expected);
  EXPECT_EQ(messages, (std::vector<std::string>{expected}));
  // Makes sure that the placeholder was really filled, which the comparisons with the expected
  // text alone would not prove.
  EXPECT_EQ(expected.find("%Product"), std::string::npos);
}

TEST_F(NotifyingProductTest, NoDriveWithRoomNamesTheProduct) {
  auto product = Make(100000000);
  product->Select(true, true);
  std::string expected = SubstituteKeys(LoadResString(kMsgNoDriveForProduct), {{"%Product", "Test Product"}});
  EXPECT_EQ(messages, (std::vector<std::string>{expected}));
  EXPECT_FALSE(product->IsPlaced());
}

TEST_F(NotifyingProductTest, SectionHeaderNamesTagAndTitle) {
  auto product = Make(10000000);
  EXPECT_EQ(SectionOf(*product), "\n\n; TP (TESTPROD) Section\n");
}

TEST_F(NotifyingProductTest, RequiredBytesFollowTheRequirement) {
  auto product = Make(10000000);
  EXPECT_EQ(product->GetRequiredBytes(), 10000000u);
  // The size is changed through the requirement after the product was built, so the product must
  // read it anew: 10,000,000 plus 500 gives 10,000,500.
  product->GetRequirement()->AddSize(500);
  EXPECT_EQ(product->GetRequiredBytes(), 10000500u);
}

TEST_F(NotifyingProductTest, IsInBothRegistriesWhileItLives) {
  auto product = Make(10000000);
  EXPECT_TRUE(productRegistry().Contains(product.get()));
  EXPECT_TRUE(notifyingProductRegistry().Contains(product.get()));
  // The lookup goes by the title, not by the display name or the tag.
  EXPECT_EQ(FindNotifyingProduct("TESTPROD"), product.get());
  // Keeps the address for the lookups after the reset; the test uses it only as a key and does not
  // dereference it.
  const ProductBase* gone = product.get();
  product.reset();
  EXPECT_FALSE(productRegistry().Contains(gone));
  EXPECT_FALSE(notifyingProductRegistry().Contains(gone));
}

}  // namespace
