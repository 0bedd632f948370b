/*
 * Works the adapter and protocol page through its buttons and checks both the lines it lists and
 * the model behind them. A test fills the model with adapters and bindings, builds the page,
 * queues the answers for the dialogs and message boxes to come, and then refreshes the page or
 * clicks a button. The queue has to be filled first, because a dialog is answered while the
 * refresh or click is still running. The last test leaves the page aside and checks the order of
 * titles in the adapter dialog.
 */
#include "ui/adapters/adapter_protocol_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "platform/buttons.h"
#include "platform/frame_window.h"
#include "platform/message_box.h"
#include "platform/test_driver.h"
#include "platform/window_system.h"
#include "ui/adapters/adapter_dialog.h"
#include "ui/adapters/adapter_dialog_globals.h"
#include "ui/adapters/adapter_test_machine.h"
#include "ui/background_window.h"

namespace {

using Strings = std::vector<std::string>;

// The page over a stand-in configuration window, worked by the test driver.
class AdapterProtocolPageTest : public adapter_test::PageTest {
 protected:
  // The adapter dialog keeps state in globals that outlive a page. They are reset before and after
  // each test, so that a test neither inherits a choice nor leaves one behind.
  void SetUp() override {
    PageTest::SetUp();
    ResetAdapterDialogGlobals();
  }
  // The page refers to the window of the base fixture, so it is destroyed before that fixture is
  // taken down.
  void TearDown() override {
    page.reset();
    ResetAdapterDialogGlobals();
    PageTest::TearDown();
  }

  // Builds the page without refreshing it, which leaves room to queue dialog 4100 before a first
  // refresh that finds no adapter. A second call replaces the page.
  TAdapterProtocolPage& MakePage() {
    page = std::make_unique<TAdapterProtocolPage>(*window, nullptr);
    return *page;
  }
  Strings Lines() {
    Strings lines;
    for (int i = 0; i < page->List().Count(); ++i) lines.push_back(page->List().ItemText(i));
    return lines;
  }
  void Click(int id) { page->Find<platform::PushButton>(id)->Click(); }
  bool Enabled(int id) { return page->Find<platform::PushButton>(id)->IsEnabled(); }

  std::unique_ptr<TAdapterProtocolPage> page;
};

// The refresh itself opens the dialog here; no button is clicked. Title 9616 marks this request
// for a first adapter, and the change dialog must not carry it. The section name comes from the
// file name: XYZ.NIF gives XYZ_nif.
TEST_F(AdapterProtocolPageTest, AFreshMachineIsAskedForAnAdapterWhenThePageIsShown) {
  MakePage();
  driver->ExpectDialog(4100)
      .Do([](platform::FrameWindow& dialog) {
        EXPECT_EQ(dialog.Title(), LoadResString(9616));
        auto* titles = dialog.Find<platform::ListBox>(TAdapterDialog::kTitles);
        ASSERT_NE(titles, nullptr);
        EXPECT_EQ(titles->Count(), 2);
        EXPECT_EQ(titles->ItemText(0), "ABC Ethernet Adapter");
        EXPECT_EQ(titles->ItemText(1), "XYZ Token-Ring Adapter");
      })
      .Select(TAdapterDialog::kTitles, "XYZ Token-Ring Adapter")
      .Press(1);
  page->Refresh();
  EXPECT_TRUE(driver->Finished());
  EXPECT_EQ(Lines(), Strings{"XYZ Token-Ring Adapter"});
  EXPECT_EQ(Model().GetAdapterSectionName(0), "XYZ_nif");
  EXPECT_TRUE(Enabled(TAdapterProtocolPage::kAddProtocol));
  EXPECT_EQ(page->Validate(), 1);
}

// Cancelling the dialog leaves a page with no adapter that can still be used: Remove is off, Add
// stays on. Validate returns 0 for a refusal and leaves the reason in ErrorCode, which ShowError
// then turns into a message box; once an adapter is added, Validate returns 1.
TEST_F(AdapterProtocolPageTest, OkIsRefusedWithoutAnAdapterUntilOneIsAdded) {
  MakePage();
  driver->ExpectDialog(4100).Press(2);
  page->Refresh();
  EXPECT_EQ(Model().GetAdapterCount(), 0);
  EXPECT_FALSE(Enabled(TAdapterProtocolPage::kRemove));
  EXPECT_TRUE(Enabled(TAdapterProtocolPage::kAddAdapter));
  EXPECT_EQ(page->Validate(), 0);
  EXPECT_EQ(page->ErrorCode(), 507);
  driver->Answer(platform::kAnswerOk);
  page->ShowError();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, LoadResString(507));
  EXPECT_EQ(Boxes()[0].title, LoadResString(542));

  driver->ExpectDialog(4100).Select(TAdapterDialog::kTitles, "ABC Ethernet Adapter").Press(1);
  Click(TAdapterProtocolPage::kAddAdapter);
  EXPECT_TRUE(driver->Finished());
  EXPECT_EQ(Lines(), Strings{"ABC Ethernet Adapter"});
  EXPECT_EQ(page->Validate(), 1);
}

TEST_F(AdapterProtocolPageTest, AFirstAdapterWithoutADriverIsChosenAnewWithTheDefaultBindings) {
  ASSERT_NO_FATAL_FAILURE(PlaceServer());
  // A NIF name of one blank counts as an adapter without a driver. Because it is the first
  // adapter, the configuration starts over: XYZ, added behind it, is gone from the list
  // afterwards, and the placed server brings NetBEUI to the new first adapter.
  Model().SetAdapterNif(Model().AddAdapter(), " ");
  Adapter("XYZ.NIF");
  MakePage();
  driver->ExpectDialog(4100).Select(TAdapterDialog::kTitles, "ABC Ethernet Adapter").Press(1);
  page->Refresh();
  EXPECT_TRUE(driver->Finished());
  EXPECT_EQ(Lines(), (Strings{"ABC Ethernet Adapter", "0 - NetBEUI Protocol"}));
}

TEST_F(AdapterProtocolPageTest, TheListShowsEachAdapterWithItsProtocolsByLogicalNumber) {
  Adapter("ABC.NIF");
  Bind(0, 0, "NETBEUI.NIF");
  Bind(0, 0, "TCPIP.NIF");
  Adapter("XYZ.NIF");
  Bind(1, 1, "LANDD.NIF");
  MakePage().Refresh();
  EXPECT_EQ(Lines(), (Strings{"ABC Ethernet Adapter", "0 - NetBEUI Protocol", "0 - TCP/IP Protocol",
                              "XYZ Token-Ring Adapter", "1 - IEEE 802.2 Protocol"}));
  // Of the five lines, two are adapters; the protocol lines are counted by themselves.
  EXPECT_EQ(page->ProtocolLines().Count(), 3);
  EXPECT_EQ(page->List().Selection(), 0);
}

TEST_F(AdapterProtocolPageTest, RemovingAProtocolEndsAutomaticNetbeuiAndSelectsTheFirstLine) {
  Adapter("ABC.NIF");
  Bind(0, 0, "NETBEUI.NIF");
  Bind(0, 0, "LANDD.NIF");
  config->keltProduct->autoNetbeui = 1;
  // The flag of the first server adapter agrees with NetBEUI on adapter 0, so following the flags
  // gives no reason to take NetBEUI off.
  config->SetQdNet1(1);
  MakePage().Refresh();
  page->List().Select(2);
  driver->Answer(platform::kAnswerYes, LoadResString(9513));
  Click(TAdapterProtocolPage::kRemove);

  EXPECT_EQ(Bindings(0), Strings{"0 NETBEUI.NIF"});
  EXPECT_EQ(config->keltProduct->autoNetbeui, 0);
  EXPECT_EQ(page->List().Selection(), 0);
  EXPECT_TRUE(Enabled(TAdapterProtocolPage::kRemove));
}

TEST_F(AdapterProtocolPageTest, AnAdapterWithProtocolsIsNotRemovedAndAnEmptyOneIsAfterTheQuestion) {
  Adapter("ABC.NIF");
  Bind(0, 0, "NETBEUI.NIF");
  Adapter("XYZ.NIF");
  MakePage().Refresh();
  page->List().Select(0);
  driver->Answer(platform::kAnswerOk, LoadResString(9514));
  Click(TAdapterProtocolPage::kRemove);
  EXPECT_EQ(Model().GetAdapterCount(), 2);

  page->List().Select(2);
  driver->Answer(platform::kAnswerNo, LoadResString(9512));
  Click(TAdapterProtocolPage::kRemove);
  EXPECT_EQ(Model().GetAdapterCount(), 2);
  page->List().Select(2);
  driver->Answer(platform::kAnswerYes, LoadResString(9512));
  Click(TAdapterProtocolPage::kRemove);
  EXPECT_EQ(Lines(), (Strings{"ABC Ethernet Adapter", "0 - NetBEUI Protocol"}));
  EXPECT_TRUE(driver->Finished());
}

// The change replaces driver and section in place: the adapter keeps index 0 and its NetBEUI
// binding with logical number 0.
TEST_F(AdapterProtocolPageTest, ChangingAnAdapterGivesItTheNewDriverAndANewSection) {
  Adapter("ABC.NIF");
  Bind(0, 0, "NETBEUI.NIF");
  MakePage().Refresh();
  page->List().Select(0);
  driver->ExpectDialog(4100)
      .Do([](platform::FrameWindow& dialog) {
        // The change dialog starts on the adapter's own driver->
        auto* titles = dialog.Find<platform::ListBox>(TAdapterDialog::kTitles);
        EXPECT_EQ(titles->ItemText(titles->Selection()), "ABC Ethernet Adapter");
        EXPECT_NE(dialog.Title(), LoadResString(9616));
      })
      .Select(TAdapterDialog::kTitles, "XYZ Token-Ring Adapter")
      .Press(1);
  Click(TAdapterProtocolPage::kChangeAdapter);
  EXPECT_TRUE(driver->Finished());
  EXPECT_EQ(Model().GetAdapterNifName(0), "XYZ.NIF");
  EXPECT_EQ(Model().GetAdapterSectionName(0), "XYZ_nif");
  EXPECT_EQ(Lines(), (Strings{"XYZ Token-Ring Adapter", "0 - NetBEUI Protocol"}));
}

TEST_F(AdapterProtocolPageTest, ChangeOnAProtocolLineAsksForAnAdapter) {
  Adapter("ABC.NIF");
  Bind(0, 0, "NETBEUI.NIF");
  MakePage().Refresh();
  page->List().Select(1);
  driver->Answer(platform::kAnswerOk, LoadResString(9519));
  Click(TAdapterProtocolPage::kChangeAdapter);
  EXPECT_TRUE(driver->Finished());
  EXPECT_EQ(Model().GetAdapterNifName(0), "ABC.NIF");
  EXPECT_TRUE(Enabled(TAdapterProtocolPage::kChangeAdapter));
}

// LANDD is not among the default bindings, so its survival shows that nothing was rebuilt. The
// buttons must be usable again after the refusal as well.
TEST_F(AdapterProtocolPageTest, DeclinedDefaultsLeaveTheModelAndTheButtonsAsTheyWere) {
  Adapter("ABC.NIF");
  Bind(0, 0, "LANDD.NIF");
  MakePage().Refresh();
  driver->Answer(platform::kAnswerNo, LoadResString(855));
  Click(TAdapterProtocolPage::kDefaults);
  EXPECT_EQ(Bindings(0), Strings{"0 LANDD.NIF"});
  for (int id : {TAdapterProtocolPage::kAddAdapter, TAdapterProtocolPage::kDefaults, TAdapterProtocolPage::kRemove}) {
    EXPECT_TRUE(Enabled(id)) << id;
  }
}

TEST_F(AdapterProtocolPageTest, AcceptedDefaultsMakeTheDefaultBindingsAgain) {
  config->SetQdNet1Nif("ABC.NIF");
  ASSERT_NO_FATAL_FAILURE(PlaceServer());
  MakePage();
  // No refresh has run yet: building the page already takes the starting bindings from the
  // detected adapter and the placed server.
  ASSERT_EQ(Bindings(0), Strings{"0 NETBEUI.NIF"});
  Bind(0, 0, "LANDD.NIF");
  // LANDD and the cleared switch stand for changes made by hand. The defaults must undo both,
  // dropping LANDD and turning automatic NetBEUI on again.
  config->keltProduct->autoNetbeui = 0;
  driver->Answer(platform::kAnswerYes);
  Click(TAdapterProtocolPage::kDefaults);
  // A fresh install has no PROTOCOL.INI to go back to: the defaults start from nothing.
  EXPECT_EQ(Bindings(0), Strings{"0 NETBEUI.NIF"});
  EXPECT_EQ(config->keltProduct->autoNetbeui, 1);
  EXPECT_EQ(Lines(), (Strings{"ABC Ethernet Adapter", "0 - NetBEUI Protocol"}));
}

TEST_F(AdapterProtocolPageTest, AFailedValidationShowsItsMessageOverThePage) {
  Adapter("ABC.NIF");
  // TCP/IP is bound although its product is not placed, which Validate refuses with 541.
  Bind(0, 0, "TCPIP.NIF");
  MakePage().Refresh();
  EXPECT_EQ(page->Validate(), 0);
  driver->Answer(platform::kAnswerOk);
  page->ShowError();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, LoadResString(541));
  EXPECT_EQ(Boxes()[0].ownerHandle, page->Handle());
}

// --- the adapter dialog's list ------------------------------------------------------------

TEST_F(AdapterProtocolPageTest, TheNoAdapterDriverComesFirstAndADamagedNifIsLeftOut) {
  // By its title, "Zero: ..." would sort last. Its place at the top shows that this driver is put
  // first on purpose, while the others follow by title.
  WriteNif("MACS\\NONETADP.NIF", "[NONETADP]\nTitle = \"Zero: No Network Adapter\"\nDriverName = NONET$\n");
  WriteNif("MACS\\AAA.NIF", "[AAA]\nTitle = \"AAA Adapter\"\nDriverName = AAA$\n");
  // Not a NIF: no section header; and a NIF whose title never closes its quote.
  WriteNif("MACS\\BLANK.NIF", "this is not a network information file\n");
  WriteNif("MACS\\BROKEN.NIF", "[BROKEN]\nTitle = \"Broken Adapter\nDriverName = BROKEN$\n");
  AdapterNifCatalogue catalogue;
  EXPECT_EQ(AdapterDialogTitles(catalogue),
            (Strings{"Zero: No Network Adapter", "AAA Adapter", "ABC Ethernet Adapter", "XYZ Token-Ring Adapter"}));
}

}  // namespace
