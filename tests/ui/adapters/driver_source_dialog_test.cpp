/*
 * Scripts the dialog that asks for a driver folder, and the adapter dialog it opens, against a
 * prepared machine, then checks the copied files, the pending adapter type, and the opener's list
 * and catalogue. Whole runs queue their steps on a TestDriver before ShowModally plays them, and
 * Finished tells whether the script was used up. The network type tests build the adapter dialog
 * directly and read it without showing it. List and catalogue belong to the fixture and are passed
 * in, so what a dialog did to them can be read after it closes.
 */
#include "ui/adapters/driver_source_dialog.h"

#include <gtest/gtest.h>

#include "core/texts.h"
#include "platform/message_box.h"
#include "platform/sessions.h"
#include "platform/test_driver.h"
#include "tests/ui/adapters/nif_dialog_machine.h"
#include "ui/adapters/adapter_driver_install_dialog.h"

namespace {

const char kXyzNif[] =
    "[XYZ]\n"
    "Title = \"XYZ Token Ring Adapter\"\n"
    "DriverName = XYZ$\n"
    "[FILE]\n"
    "Name = XYZ.MUR\n";

// A diskette in A: with an adapter driver two folders down and a protocol NIF that is no
// adapter driver; the opener is the adapter dialog's list over its catalogue.
class DriverSourceDialogTest : public NifDialogTest {
 public:
  void SetUp() override {
    // The base set-up resets the windows and the dialog globals, so the list box is made only
    // after it.
    NifDialogTest::SetUp();
    machine.AddDrive('A', "FAT");
    machine.WriteFile("A:\\NET\\XYZ\\XYZ.NIF", kXyzNif);
    machine.WriteFile("A:\\NET\\XYZ\\XYZ.MUR", "xyz driver");
    // Lies in A:\NET itself, the folder the install test names, so a count of 1 there shows that
    // this NIF was passed over.
    machine.WriteFile("A:\\NET\\PROT.NIF", "[PROT]\nTitle = \"Some Protocol\"\n[FILE]\nName = PROT.SYS\n");
    catalogue = std::make_unique<AdapterNifCatalogue>();
    openerList = std::make_unique<platform::ListBox>(4107, nullptr, nullptr, platform::Rect{0, 0, 100, 100});
    for (AdapterNifEntry* entry = catalogue->First(); entry != nullptr; entry = catalogue->Next()) {
      openerList->Append(entry->title);
    }
  }
  void TearDown() override {
    // Released in the reverse order of SetUp, while the windows are not yet reset.
    openerList.reset();
    catalogue.reset();
    NifDialogTest::TearDown();
  }

  std::unique_ptr<AdapterNifCatalogue> catalogue;
  std::unique_ptr<platform::ListBox> openerList;
};

TEST_F(DriverSourceDialogTest, InstallsTheChosenAdapterDriverAndOffersItAlone) {
  // More than one entry beforehand, or the count of 1 at the end would not prove that the list was
  // replaced.
  ASSERT_GT(openerList->Count(), 1);
  TDriverSourceDialog dialog(nullptr, *openerList, *catalogue);
  platform::TestDriver driver;
  // The blanks around the path must not keep the folder from being found. 4304 comes checked from
  // the title, and 4305 is then chosen over it, which is why the pending type ends as 3 and not as
  // the guessed 2.
  driver.ExpectDialog(4200)
      .SetText(4208, " A:\\NET ")
      .Press(1)
      .ExpectDialog(4300)
      .Do([](platform::FrameWindow& window) {
        auto* list = window.Find<platform::ListBox>(4309);
        ASSERT_EQ(list->Count(), 1);
        EXPECT_EQ(list->ItemText(0), "XYZ Token Ring Adapter");
        // The title names a token-ring adapter.
        EXPECT_TRUE(window.Find<platform::RadioButton>(4304)->IsChecked());
      })
      .Check(4305, true)
      .Press(1)
      .Answer(platform::kAnswerOk, LoadResString(868));
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_TRUE(driver.Finished());
  // The copies lie directly in MACS: the diskette's NET\XYZ folders are not carried over.
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ.NIF"), kXyzNif);
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ.MUR"), "xyz driver");
  EXPECT_EQ(pendingAdapterType(), "XYZ.NIF=3");
  ASSERT_EQ(openerList->Count(), 1);
  EXPECT_EQ(openerList->ItemText(0), "XYZ Token Ring Adapter");
  EXPECT_EQ(openerList->Selection(), 0);
  ASSERT_EQ(catalogue->Count(), 1);
  // The entry points to the copy on D:, not to the diskette.
  EXPECT_EQ(catalogue->GetAt(0)->path, "D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ.NIF");
}

TEST_F(DriverSourceDialogTest, ADirectoryWithoutAnAdapterDriverIsSaidAndAnotherMayBeTried) {
  TDriverSourceDialog dialog(nullptr, *openerList, *catalogue);
  platform::TestDriver driver;
  // The first OK brings only a message and leaves the dialog open for another path. From the root,
  // XYZ.NIF is found two folders down. The first Cancel closes the inner dialog, the second the
  // one beneath it.
  driver.ExpectDialog(4200)
      .SetText(4208, "A:\\EMPTY")
      .Press(1)
      .Answer(platform::kAnswerOk, LoadResString(478))
      .SetText(4208, "A:\\")
      .Press(1)
      .ExpectDialog(4300)
      .Press(2)
      .Press(2);
  EXPECT_EQ(dialog.ShowModally(), 2);
  EXPECT_TRUE(driver.Finished());
  EXPECT_FALSE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM"));
  EXPECT_EQ(pendingAdapterType(), "");
  EXPECT_GT(openerList->Count(), 1);
}

TEST_F(DriverSourceDialogTest, AHostileNifIsRefusedAndNothingIsWritten) {
  machine.WriteFile("A:\\BAD\\BAD.NIF", "[BAD]\nTitle = \"Bad Adapter\"\n[FILE]\nName = ..\\..\\CONFIG.MUR\n");
  machine.WriteFile("C:\\CONFIG.MUR", "not to be read");
  TDriverSourceDialog dialog(nullptr, *openerList, *catalogue);
  platform::TestDriver driver;
  // The refusal leaves the inner dialog open, so both dialogs still have to be cancelled.
  driver.ExpectDialog(4200)
      .SetText(4208, "A:\\BAD")
      .Press(1)
      .ExpectDialog(4300)
      .Press(1)
      .Answer(platform::kAnswerOk, "..\\..\\CONFIG.MUR")
      .Press(2)
      .Press(2);
  EXPECT_EQ(dialog.ShowModally(), 2);
  EXPECT_TRUE(driver.Finished());
  // Not even the directory exists, so the refusal came before the NIF itself was copied.
  EXPECT_FALSE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM"));
  EXPECT_EQ(pendingAdapterType(), "");
}

TEST_F(DriverSourceDialogTest, TheNetworkTypeIsGuessedFromTheTitle) {
  machine.WriteFile("A:\\T\\E.NIF", "[E]\nTitle = \"Fast Ethernet\"\n[FILE]\nName = E.MUR\n");
  // The title does not say token ring and still has to give 2, while "Wireless" gives the same 1
  // as an Ethernet title.
  machine.WriteFile("A:\\T\\Z.NIF", "[Z]\nTitle = \"ZOV 16/4\"\n[FILE]\nName = Z.MUR\n");
  machine.WriteFile("A:\\T\\W.NIF", "[W]\nTitle = \"Wireless\"\n[FILE]\nName = W.MUR\n");
  TAdapterDriverInstallDialog dialog(nullptr, "A:\\T", *openerList, *catalogue);
  auto* list = dialog.Find<platform::ListBox>(4309);
  ASSERT_EQ(list->Count(), 3);
  std::map<std::string, int> types;
  // Keyed by title, so the test does not depend on the order in which the NIFs are listed.
  for (int n = 0; n < 3; ++n) types[list->ItemText(n)] = dialog.GuessLanType(n);
  EXPECT_EQ(types, (std::map<std::string, int>{{"Fast Ethernet", 1}, {"ZOV 16/4", 2}, {"Wireless", 1}}));
}

// The detection tool is asked first, with the NIF's own path, whatever folder it lies in.
TEST_F(DriverSourceDialogTest, TheDetectionToolGivesTheNetworkTypeOfANifInAnyFolder) {
  // The hook writes its output file into this directory.
  machine.MakeDirectory("D:\\ZOVINST");
  machine.WriteFile("A:\\T\\E.NIF", "[E]\nTitle = \"Fast Ethernet\"\n[FILE]\nName = E.MUR\n");
  std::vector<std::string> handedOver;
  // Takes the place of the tool's session: notes the fourth argument, leaves a result that says
  // token ring, and returns 0. The title alone would give Ethernet, so the two sources can be told
  // apart.
  platform::SetSessionHook([&handedOver](const platform::SessionRequest& request) -> std::optional<int> {
    if (request.arguments.size() > 3) handedOver.push_back(request.arguments[3]);
    platform::WriteFile("D:\\ZOVINST\\SNIFNIF.OUT", "Tool\nADAPTER TYPE: TOKEN RING\n");
    return 0;
  });
  // The constructor already runs the tool, so the hook has to be set before it. It is cleared
  // right after, so that no later test meets a hook whose captured vector is gone.
  TAdapterDriverInstallDialog dialog(nullptr, "A:\\T", *openerList, *catalogue);
  platform::SetSessionHook(nullptr);
  EXPECT_EQ(handedOver, (std::vector<std::string>{"A:\\T\\E.NIF"}));
  EXPECT_TRUE(dialog.Find<platform::RadioButton>(4304)->IsChecked()) << "the tool's type, not the title's";
}

}  // namespace
