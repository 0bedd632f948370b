// The adapter and protocol page's buttons open the dialogs that bind, move and edit
// protocols and install drivers, and every dialog returns to the page it was opened from.
#include "ui/adapters/adapter_page_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "platform/buttons.h"
#include "platform/container.h"
#include "platform/frame_window.h"
#include "platform/message_box.h"
#include "platform/test_driver.h"
#include "tests/ui/adapters/nif_dialog_machine.h"
#include "ui/adapters/adapter_dialog.h"
#include "ui/adapters/adapter_protocol_page.h"

namespace {

using Strings = std::vector<std::string>;

// The page over a stand-in configuration window.
class AdapterPageDialogsTest : public NifDialogTest {
 public:
  // The driver is put in place before the window, and the page is left unbuilt, so a test can fill
  // the model first and have the page show it on its first refresh.
  void SetUp() override {
    NifDialogTest::SetUp();
    driver.emplace();
    window = std::make_unique<platform::FrameWindow>(8200, nullptr, nullptr, platform::Rect{0, 0, 640, 440},
                                                     "Configuration");
  }
  // The page was built on *window, so it must go before the window does; the driver outlives both,
  // and the base fixture is taken down last.
  void TearDown() override {
    page.reset();
    window.reset();
    driver.reset();
    NifDialogTest::TearDown();
  }

  // Builds the page on the first call and refreshes it on each one. A test adds its adapter before
  // calling this: a refresh without an adapter opens dialog 4100, and an unscripted dialog would
  // be in the way.
  TAdapterProtocolPage& Page() {
    if (!page) page = std::make_unique<TAdapterProtocolPage>(*window, nullptr);
    page->Refresh();
    return *page;
  }
  Strings PageLines() {
    Strings lines;
    for (int i = 0; i < page->List().Count(); ++i) lines.push_back(page->List().ItemText(i));
    return lines;
  }
  void Click(int line, int button) {
    page->List().Select(line);
    page->Find<platform::PushButton>(button)->Click();
  }

  std::optional<platform::TestDriver> driver;
  std::unique_ptr<platform::FrameWindow> window;
  std::unique_ptr<TAdapterProtocolPage> page;
};

// Each script is queued before the click that opens its dialog, because the dialog is worked
// through during the click. The protocol arrives with logical number 0; picking entry 2 in dialog
// 12600 turns its line from "0 - " into "2 - ".
TEST_F(AdapterPageDialogsTest, AProtocolIsBoundAndMovedFromThePage) {
  Adapter("ABC.NIF");
  Page();
  driver->ExpectDialog(9800).Select(9809, "TCP/IP Protocol").Press(1);
  Click(0, TAdapterProtocolPage::kAddProtocol);
  EXPECT_EQ(PageLines(), (Strings{"ABC Ethernet Adapter", "0 - TCP/IP Protocol"}));

  driver->ExpectDialog(12600).Select(12603, 2).Press(1);
  Click(1, TAdapterProtocolPage::kLogicalAdapter);
  EXPECT_TRUE(driver->Finished());
  EXPECT_EQ(PageLines(), (Strings{"ABC Ethernet Adapter", "2 - TCP/IP Protocol"}));
  EXPECT_TRUE(page->Find<platform::PushButton>(TAdapterProtocolPage::kAddProtocol)->IsEnabled());
}

// Two dialogs are nested here: the first Press(1) accepts the value in 5000, the second accepts
// the parameter list in 9700, and the model has the new value after both.
TEST_F(AdapterPageDialogsTest, AnAdaptersParameterIsEditedFromThePage) {
  Adapter("ABC.NIF");
  Page();
  driver->ExpectDialog(9700).Select(9702, "Interrupt").Open(9702).ExpectDialog(5000).SetText(5006, "11").Press(1).Press(1);
  Click(0, TAdapterProtocolPage::kEditParameters);
  EXPECT_TRUE(driver->Finished());
  std::string value;
  ASSERT_TRUE(Model().GetAdapterKeyword(0, "INTERRUPT", value));
  EXPECT_EQ(value, "11");
}

// The last script accepts "11" in the inner dialog 5000 but cancels the outer 9700. INTERRUPT must
// still read 3, so an accepted value may not reach the model before the outer dialog is accepted
// too.
TEST_F(AdapterPageDialogsTest, CancelInEveryDialogLeavesThePageAsItWas) {
  Adapter("ABC.NIF");
  Bind(0, 0, "TCPIP.NIF");
  Page();
  const Strings before = PageLines();
  driver->ExpectDialog(9800).Select(9809, "NetBEUI Protocol").Press(2);
  Click(0, TAdapterProtocolPage::kAddProtocol);
  driver->ExpectDialog(12600).Select(12603, 9).Press(2);
  Click(1, TAdapterProtocolPage::kLogicalAdapter);
  driver->ExpectDialog(9700).Select(9702, "Interrupt").Open(9702).ExpectDialog(5000).SetText(5006, "11").Press(1).Press(2);
  Click(0, TAdapterProtocolPage::kEditParameters);
  EXPECT_TRUE(driver->Finished());
  EXPECT_EQ(PageLines(), before);
  std::string value;
  ASSERT_TRUE(Model().GetAdapterKeyword(0, "INTERRUPT", value));
  EXPECT_EQ(value, "3");
}

TEST_F(AdapterPageDialogsTest, AnAdapterDriverInstalledFromADisketteIsAddedWithItsNetworkType) {
  machine.AddDrive('A', "FAT");
  machine.WriteFile("A:\\NEWCARD.NIF", "[NEWCARD]\nTitle = \"New Token Ring Card\"\nDriverName = NEWCARD$\n[FILE]\nName = NEWCARD.MUR\n");
  machine.WriteFile("A:\\NEWCARD.MUR", "driver");
  Adapter("ABC.NIF");
  Page();
  driver->ExpectDialog(4100)
      .Press(TAdapterDialog::kOtherDriver)
      .ExpectDialog(4200)
      .SetText(4208, "A:")
      .Press(1)
      .ExpectDialog(4300)
      .Press(1)
      .Answer(platform::kAnswerOk, LoadResString(868));
  Click(0, TAdapterProtocolPage::kAddAdapter);
  EXPECT_TRUE(driver->Finished());
  EXPECT_EQ(PageLines(), (Strings{"ABC Ethernet Adapter", "New Token Ring Card"}));
  EXPECT_EQ(Model().GetAdapterNifName(1), "NEWCARD.NIF");
  // The script checks no type in dialog 4300, so 2 is the type the dialog already had selected
  // when OK was pressed.
  EXPECT_EQ(Model().GetAdapterNetworkType(1), 2);
  // The type waits in a global between the install and the adding of the adapter. It must be empty
  // afterwards, or the next adapter added or changed could pick it up.
  EXPECT_EQ(pendingAdapterType(), "");
  EXPECT_TRUE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\NEWCARD.MUR"));
}

// Changing the driver of adapter 1 of three through a driver install gives that adapter,
// and no other, the network type chosen there.
TEST_F(AdapterPageDialogsTest, AChangedAdapterTakesThePendingNetworkTypeAndNoOtherDoes) {
  machine.AddDrive('A', "FAT");
  machine.WriteFile("A:\\NEWCARD.NIF", "[NEWCARD]\nTitle = \"New Card\"\nDriverName = NEWCARD$\n[FILE]\nName = NEWCARD.MUR\n");
  machine.WriteFile("A:\\NEWCARD.MUR", "driver");
  Adapter("ABC.NIF");
  // Two adapters share XYZ.NIF, so the change has to go by the adapter's index; going by driver
  // name could also hit the third adapter.
  Adapter("XYZ.NIF");
  Adapter("XYZ.NIF");
  Page();
  ASSERT_EQ(PageLines(), (Strings{"ABC Ethernet Adapter", "XYZ Token-Ring Adapter", "XYZ Token-Ring Adapter"}));
  const int firstType = Model().GetAdapterNetworkType(0);
  const int lastType = Model().GetAdapterNetworkType(2);
  // Type 3 is what the script chooses below. If a neighbour had it already, the later comparisons
  // could not show that the type stayed with adapter 1.
  ASSERT_NE(firstType, 3);
  ASSERT_NE(lastType, 3);
  driver->ExpectDialog(4100)
      .Press(TAdapterDialog::kOtherDriver)
      .ExpectDialog(4200)
      .SetText(4208, "A:")
      .Press(1)
      .ExpectDialog(4300)
      .Check(4305, true)
      .Press(1)
      .Answer(platform::kAnswerOk, LoadResString(868));
  Click(1, TAdapterProtocolPage::kChangeAdapter);
  EXPECT_TRUE(driver->Finished());
  EXPECT_EQ(PageLines(), (Strings{"ABC Ethernet Adapter", "New Card", "XYZ Token-Ring Adapter"}));
  EXPECT_EQ(Model().GetAdapterNifName(1), "NEWCARD.NIF");
  EXPECT_EQ(Model().GetAdapterNetworkType(1), 3);
  EXPECT_EQ(Model().GetAdapterNetworkType(0), firstType);
  EXPECT_EQ(Model().GetAdapterNetworkType(2), lastType);
  EXPECT_EQ(pendingAdapterType(), "");
}

}  // namespace
