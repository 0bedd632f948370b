// The wizard's last page with its drives dialog, and the pages that keep what was chosen
// also on Back.
#include "ui/wizard/selected_products_page.h"

#include <gtest/gtest.h>

#include <string>

#include "core/config_object.h"
#include "core/drive_info.h"
#include "platform/list_controls.h"
#include "platform/test_driver.h"
#include "products/mur_peer_product.h"
#include "products/ppp_product.h"
#include "products/product_list.h"
#include "products/tcpip_product.h"
#include "tests/ui/page_test_support.h"
#include "ui/wizard/config_wizard.h"
#include "ui/wizard/product_drives_dialog.h"
#include "ui/wizard/remote_access_settings_page.h"
#include "ui/wizard/tcpip_product_page.h"

namespace {

// Gives the tests a drive E besides D, so that a product can be moved from one to the other, and
// starts from the wizard's reset selection.
class SelectedProductsTest : public PageTest {
 protected:
  void SetUp() override {
    // The drive is added before the base SetUp runs, so that whatever the base reads of the
    // machine already includes E.
    machine.AddDrive('E', "QAPL", true, kTotal, 1500000000);
    PageTest::SetUp();
    // The wizard is needed only for the reset and is gone again when SetUp returns.
    ConfigWizard wizard(nullptr);
    wizard.ResetSelection();
  }
  // A failed ASSERT leaves only this function, not the test that called it; the title in the
  // message tells which product found no place.
  static void Place(ProductBase* product) {
    product->ApplyDefaultSelection(false);
    ASSERT_TRUE(product->IsPlaced()) << product->GetTitle();
  }
};

TEST_F(SelectedProductsTest, ThePageListsThePlacedProductsWithTheirDrives) {
  Place(config->murPeerProduct);
  Place(config->tcpipProduct);
  TSelectedProductsPage page(nullptr);
  const auto records = page.Products().Records();
  // The expected count comes from the program's own list and not from a fixed 2, so the test holds
  // even if placing these two brings further products along.
  const int placed = GetSelectedNotifyingProducts().GetCount();
  ASSERT_EQ(static_cast<int>(records.size()), placed);
  const auto& columns = page.Products().Columns();
  ASSERT_EQ(columns.size(), 2u);
  // The order of the records is not checked. Without this flag a missing TCP/IP record would skip
  // the drive comparison and the test would pass.
  bool tcpipListed = false;
  for (const platform::ContainerRecord* record : records) {
    if (columns[0].field(*record) == config->tcpipProduct->GetDisplayName()) {
      tcpipListed = true;
      EXPECT_EQ(columns[1].field(*record), config->tcpipProduct->GetDriveText());
    }
  }
  EXPECT_TRUE(tcpipListed);
}

TEST_F(SelectedProductsTest, TheDrivesDialogShowsARowAProductAndGivesUpTheRoomOfTheOthers) {
  Place(config->murPeerProduct);
  Place(config->pppProduct);
  // The order of this list gives the rows: the peer product is row 0 and the PPP product row 1, so
  // rows from 2 on must be hidden.
  ProductList list;
  list.Add(config->murPeerProduct);
  list.Add(config->pppProduct);
  TProductDrivesDialog dialog(nullptr, list);
  EXPECT_EQ(dialog.UsedRows(), 2);
  EXPECT_TRUE(dialog.Descendant(TProductDrivesDialog::NameId(1))->IsVisible());
  for (int r = 2; r < TProductDrivesDialog::kRows; ++r) {
    EXPECT_FALSE(dialog.Descendant(TProductDrivesDialog::DriveId(r))->IsVisible()) << r;
  }
  EXPECT_EQ(dialog.Descendant(TProductDrivesDialog::NameId(0))->Text(), config->murPeerProduct->GetTag());
  // Seven rows of 25 pixels fewer than the template's nine.
  EXPECT_EQ(dialog.Bounds().height, 410 - 7 * 25);
}

TEST_F(SelectedProductsTest, ARowShowsTheRequirementAndTheRoomOfItsDriveInMegabytes) {
  Place(config->pppProduct);
  ProductList list;
  list.Add(config->pppProduct);
  TProductDrivesDialog dialog(nullptr, list);
  DriveInfo* drive = config->pppProduct->GetTargetDrive();
  // An ASSERT, because the drive is dereferenced below.
  ASSERT_NE(drive, nullptr);
  // The requirement and the available room are whole megabytes, cut by the integer division, while
  // the free room goes through MegabytesText and has a decimal.
  EXPECT_EQ(dialog.Descendant(TProductDrivesDialog::RequiredId(0))->Text(),
            std::to_string(config->pppProduct->GetRequiredBytes() / 1048576));
  EXPECT_EQ(dialog.Descendant(TProductDrivesDialog::FreeId(0))->Text(),
            MegabytesText(static_cast<double>(drive->GetFreeBytes())));
  EXPECT_EQ(dialog.Descendant(TProductDrivesDialog::AvailableId(0))->Text(),
            std::to_string(drive->GetAvailableBytes() / 1048576));
  EXPECT_EQ(MegabytesText(1572864), "1.5");
  // 900000000 / 1048576 is 858.306..., shown with one decimal.
  EXPECT_EQ(MegabytesText(900000000), "858.3");
}

TEST_F(SelectedProductsTest, TheRowsFollowAMoveMadeWhileTheDialogIsOpen) {
  // The observers are told at once, as after the configuration's initialisation.
  ResetDriveNotifications();
  Place(config->murPeerProduct);
  Place(config->pppProduct);
  ProductList list;
  list.Add(config->murPeerProduct);
  list.Add(config->pppProduct);
  TProductDrivesDialog dialog(nullptr, list);
  // Takes whichever of D and E the product is not on, so that SetDrive is a real move wherever the
  // default selection put it.
  DriveInfo* other = config->pppProduct->GetTargetDrive() == Drive('E') ? Drive('D') : Drive('E');
  ASSERT_TRUE(config->pppProduct->SetDrive(other));
  // Nothing is called on the dialog after the move: row 1, the PPP product, must have been
  // refreshed by the time SetDrive returns.
  EXPECT_EQ(dialog.Descendant(TProductDrivesDialog::FreeId(1))->Text(),
            MegabytesText(static_cast<double>(other->GetFreeBytes())));
  EXPECT_EQ(dialog.Descendant(TProductDrivesDialog::AvailableId(1))->Text(),
            std::to_string(other->GetAvailableBytes() / 1048576));
}

TEST_F(SelectedProductsTest, CancellingTheDrivesDialogBringsEveryDriveBack) {
  Place(config->murPeerProduct);
  DriveInfo* before = config->murPeerProduct->GetTargetDrive();
  // The script is laid down before ShowModally, which returns only once the page is closed. Dialog
  // 3300 opens on top of page 3200; the product is moved directly while it is open, 2 cancels the
  // dialog and 1 then closes the page.
  platform::TestDriver driver;
  driver.ExpectDialog(3200)
      .Press(TSelectedProductsPage::kChangeDrives)
      .ExpectDialog(3300)
      .Do([&](platform::FrameWindow&) { config->murPeerProduct->SetDrive(Drive(before == Drive('E') ? 'D' : 'E')); })
      .Press(2)
      .Press(1);
  TSelectedProductsPage page(nullptr);
  EXPECT_EQ(page.ShowModally(), 1);
  EXPECT_EQ(config->murPeerProduct->GetTargetDrive(), before);
}

TEST_F(SelectedProductsTest, BackFromTheRemoteAccessSettingsKeepsWhatWasChosen) {
  PppProduct& ppp = *config->pppProduct;
  platform::TestDriver driver;
  // Button 2 is Back. The values are still in the product afterwards, unlike on the TCP/IP product
  // page, where Back undoes the choice. Frame type 0 is the entry stored as "802.3".
  driver.ExpectDialog(2500)
      .Select(TRemoteAccessSettingsPage::kPorts, "COM1")
      .Select(TRemoteAccessSettingsPage::kFrameTypes, 0)
      .SetText(TRemoteAccessSettingsPage::kFurtherText, "555-0100")
      .Press(2);
  TRemoteAccessSettingsPage page(nullptr, ppp);
  EXPECT_EQ(page.ShowModally(), 2);
  EXPECT_EQ(ppp.comPort, "COM1");
  EXPECT_EQ(ppp.lanType, "802.3");
  EXPECT_EQ(ppp.wizardText, "555-0100");
}

TEST_F(SelectedProductsTest, BackOnTheTcpipPageBringsTheProductAndItsFlagBack) {
  TcpipProduct& tcpip = *config->tcpipProduct;
  // The state to come back to is set before the page is built: product not placed, flag 0. The
  // script then ticks 2610 and leaves with Back, so both must be found as they were here.
  tcpip.Select(false, false);
  tcpip.wizardFlag = 0;
  platform::TestDriver driver;
  driver.ExpectDialog(2600).Check(2610, true).Press(2);
  TTcpipProductPage page(nullptr, &tcpip);
  EXPECT_EQ(page.ShowModally(), 2);
  EXPECT_FALSE(tcpip.IsPlaced());
  EXPECT_EQ(tcpip.wizardFlag, 0);
}

}  // namespace
