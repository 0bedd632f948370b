/*
 * Runs the add-protocol dialog from scripted steps and checks what it leaves in the binding model.
 * A test sets up adapters and bindings, builds the dialog over a page list whose argument is the
 * index of the selected line, queues steps on a TestDriver and then calls ShowModally, which plays
 * them and returns the number of the closing button. The script therefore has to be queued before
 * ShowModally. The list of protocols is filled as the dialog is constructed, so NIF files and
 * bindings must be in place by then.
 */
#include "ui/adapters/add_protocol_dialog.h"

#include <gtest/gtest.h>

#include "core/texts.h"
#include "platform/message_box.h"
#include "platform/test_driver.h"
#include "tests/ui/adapters/nif_dialog_machine.h"

namespace {

class AddProtocolDialogTest : public NifDialogTest {};

TEST_F(AddProtocolDialogTest, OffersTheValidProtocolsInOrderAndNamesTheAdapter) {
  Adapter("ABC.NIF");
  WriteNif("PROTOCOL\\BROKEN.NIF", "no section at all\n");
  TAddProtocolDialog dialog(nullptr, nullptr, PageList(0));
  auto* list = dialog.Find<platform::ListBox>(9809);
  ASSERT_NE(list, nullptr);
  std::vector<std::string> titles;
  for (int n = 0; n < list->Count(); ++n) titles.push_back(list->ItemText(n));
  // The order is that of the titles, not of the files: IPXNB.NIF comes fourth as "NetBIOS over
  // IPX". BROKEN.NIF has no section and is left out.
  EXPECT_EQ(titles, (std::vector<std::string>{"IEEE 802.2 Protocol", "IPX over ODI", "NetBEUI Protocol",
                                              "NetBIOS over IPX", "NetBIOS over TCP/IP", "TCP/IP Protocol"}));
  EXPECT_EQ(list->Selection(), 0);
  EXPECT_EQ(dialog.Descendant(9807)->Text(), "ABC Ethernet Adapter");
}

TEST_F(AddProtocolDialogTest, OkBindsTheChosenProtocolToTheSelectedLinesAdapter) {
  Adapter("ABC.NIF");
  Adapter("ABC.NIF");
  // The page lines are now 0 and 1 for the adapters and 2 for this protocol. Both adapters share a
  // driver, so only the index tells them apart.
  Bind(1, 1, "NETBEUI.NIF");
  // The protocol line of the second adapter names that adapter.
  TAddProtocolDialog dialog(nullptr, nullptr, PageList(2));
  platform::TestDriver driver;
  driver.ExpectDialog(9800).Select(9809, "TCP/IP Protocol").Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  // The new protocol joins logical adapter number 1, where NetBEUI already is, rather than
  // starting number 0.
  EXPECT_EQ(Bindings(1), (std::vector<std::string>{"1 NETBEUI.NIF", "1 TCPIP.NIF"}));
  EXPECT_TRUE(Bindings(0).empty());
}

TEST_F(AddProtocolDialogTest, ASecondBindingIsRefusedWithItsTitleAndNothingChanges) {
  Adapter("ABC.NIF");
  Bind(0, 0, "NETBEUI.NIF");
  TAddProtocolDialog dialog(nullptr, nullptr, PageList(1));
  platform::TestDriver driver;
  driver.ExpectDialog(9800)
      .Select(9809, "NetBEUI Protocol")
      .Press(1)
      .Answer(platform::kAnswerOk, LoadAndSubstitute(9517, {{"%PROTOCOL", "NetBEUI Protocol"}}));
  // A refusal still closes the dialog with 1, so the result alone does not tell whether anything
  // was bound.
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(Bindings(0), (std::vector<std::string>{"0 NETBEUI.NIF"}));
}

TEST_F(AddProtocolDialogTest, NetbiosOverTcpipWithoutTcpipIsRefused) {
  Adapter("ABC.NIF");
  TAddProtocolDialog dialog(nullptr, nullptr, PageList(0));
  platform::TestDriver driver;
  driver.ExpectDialog(9800).Select(9809, "NetBIOS over TCP/IP").Press(1).Answer(platform::kAnswerOk, LoadResString(540));
  EXPECT_EQ(dialog.ShowModally(), 1);
  // No group at all, so the refusal did not leave an empty one behind either.
  EXPECT_EQ(Model().GetGroupCount(0), 0);
}

TEST_F(AddProtocolDialogTest, CancelBindsNothing) {
  Adapter("ABC.NIF");
  TAddProtocolDialog dialog(nullptr, nullptr, PageList(0));
  platform::TestDriver driver;
  driver.ExpectDialog(9800).Select(9809, "TCP/IP Protocol").Press(2);
  EXPECT_EQ(dialog.ShowModally(), 2);
  EXPECT_EQ(Model().GetGroupCount(0), 0);
}

TEST_F(AddProtocolDialogTest, AFullGroupLeavesTheListEmpty) {
  Adapter("ABC.NIF");
  // Bind goes straight to the model, past the dialog's check for a second binding, so one protocol
  // can fill all 64 places.
  for (int n = 0; n < 64; ++n) Bind(0, 0, "TCPIP.NIF");
  platform::TestDriver driver;
  // This answer is queued before the dialog exists because the message appears during its
  // construction.
  driver.Answer(platform::kAnswerOk, LoadResString(9811));
  TAddProtocolDialog dialog(nullptr, nullptr, PageList(1));
  EXPECT_EQ(dialog.Find<platform::ListBox>(9809)->Count(), 0);
  driver.ExpectDialog(9800).Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(Model().GetProtocolCount(0, 0), 64);
}

TEST_F(AddProtocolDialogTest, ADriverInstalledFromADirectoryIsOfferedAtOnce) {
  Adapter("ABC.NIF");
  machine.AddDrive('A', "FAT");
  machine.WriteFile("A:\\PROT\\NEWPROT.NIF",
                    "[NEWPROT]\nTitle = \"New Protocol\"\nDriverName = NEWPROT$\n[FILE]\nName = NEWPROT.MUR, NEWPROT.SYS\n");
  machine.WriteFile("A:\\PROT\\NEWPROT.MUR", "mur");
  machine.WriteFile("A:\\PROT\\NEWPROT.SYS", "sys");
  TAddProtocolDialog dialog(nullptr, nullptr, PageList(0));
  platform::TestDriver driver;
  // The first Press(1) closes the inner install dialog 4350; the Select after it works on the
  // outer dialog again, whose list must by then contain the new title.
  driver.ExpectDialog(9800)
      .Press(TAddProtocolDialog::kInstallDriverButton)
      .ExpectDialog(4350)
      .SetText(4358, "A:\\PROT")
      .Press(1)
      .Select(9809, "New Protocol")
      .Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_TRUE(driver.Finished());
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\PROTOCOL\\NEWPROT.MUR"), "mur");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\PROTOCOL\\NEWPROT.SYS"), "sys");
  EXPECT_EQ(Bindings(0), (std::vector<std::string>{"0 NEWPROT.NIF"}));
}

TEST_F(AddProtocolDialogTest, AHostileProtocolNifIsRefusedAndNothingIsCopied) {
  Adapter("ABC.NIF");
  machine.AddDrive('A', "FAT");
  machine.WriteFile("A:\\GOOD.NIF", "[GOOD]\nTitle = \"Good\"\n[FILE]\nName = GOOD.MUR\n");
  machine.WriteFile("A:\\GOOD.MUR", "good");
  // Counted from D:\ZOVINST\TABLES\ZOVCOM, three steps up end at D:\CONFIG.SYS. GOOD.NIF alone
  // would be acceptable, but one refused NIF stops the whole install.
  machine.WriteFile("A:\\SUB\\EVIL.NIF", "[EVIL]\nTitle = \"Evil\"\ncopyfile = ..\\..\\..\\CONFIG.SYS\n[FILE]\nName = EVIL.MUR\n");
  machine.WriteFile("A:\\SUB\\EVIL.MUR", "evil");
  TAddProtocolDialog dialog(nullptr, nullptr, PageList(0));
  platform::TestDriver driver;
  // The install dialog stays open after the refusal, so two cancels are needed, one for each
  // dialog.
  driver.ExpectDialog(9800)
      .Press(TAddProtocolDialog::kInstallDriverButton)
      .ExpectDialog(4350)
      .SetText(4358, "A:")
      .Press(1)
      .Answer(platform::kAnswerOk, "..\\..\\..\\CONFIG.SYS")
      .Press(2)
      .Press(2);
  EXPECT_EQ(dialog.ShowModally(), 2);
  EXPECT_TRUE(driver.Finished());
  EXPECT_FALSE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM"));
}

// A folder without a protocol NIF installs nothing: it is said, and another folder may be
// typed.
TEST_F(AddProtocolDialogTest, AProtocolInstallFromAnEmptyFolderIsSaidAndStaysOpen) {
  Adapter("ABC.NIF");
  machine.AddDrive('A', "FAT");
  machine.MakeDirectory("A:\\EMPTY");
  machine.WriteFile("A:\\EMPTY\\README.TXT", "no NIF here");
  TAddProtocolDialog dialog(nullptr, nullptr, PageList(0));
  const int offered = dialog.Find<platform::ListBox>(9809)->Count();
  platform::TestDriver driver;
  driver.ExpectDialog(9800)
      .Press(TAddProtocolDialog::kInstallDriverButton)
      .ExpectDialog(4350)
      .SetText(4358, "A:\\EMPTY")
      .Press(1)
      .Answer(platform::kAnswerOk, LoadAndSubstitute(4372, {{"%DIRECTORY", "A:\\EMPTY\\"}}))
      .SetText(4358, "A:\\")
      .Press(1)
      .Answer(platform::kAnswerOk, LoadAndSubstitute(4372, {{"%DIRECTORY", "A:\\"}}))
      .Press(2)
      .Do([offered](platform::FrameWindow& window) {
        EXPECT_EQ(window.Find<platform::ListBox>(9809)->Count(), offered) << "the protocols offered stay";
      })
      .Press(2);
  EXPECT_EQ(dialog.ShowModally(), 2);
  EXPECT_TRUE(driver.Finished());
  EXPECT_FALSE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM"));
  EXPECT_TRUE(Bindings(0).empty());
}

}  // namespace
