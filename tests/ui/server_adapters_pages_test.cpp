// The server's NetBIOS adapters page and the two remote IPL pages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "products/qd_product.h"
#include "platform/buttons.h"
#include "platform/frame_window.h"
#include "platform/list_controls.h"
#include "platform/message_box.h"
#include "platform/test_driver.h"
#include "platform/window_system.h"
#include "ui/adapters/adapter_test_machine.h"
#include "ui/background_window.h"
#include "ui/remote_ipl_drive_page.h"
#include "ui/remote_ipl_page.h"
#include "ui/server_adapters_page.h"

namespace {

// A box as the test sees it: its text, whether it is enabled and whether it is checked.
struct BoxState {
  std::string text;
  bool enabled;
  bool checked;
  // EXPECT_EQ on whole vectors of boxes needs this comparison of all three members.
  bool operator==(const BoxState&) const = default;
};

// gtest finds this function by the type of its argument and uses it for the elements of a vector
// too, so a mismatch lists the boxes in readable form.
void PrintTo(const BoxState& box, std::ostream* out) {
  *out << "\"" << box.text << "\"" << (box.enabled ? " enabled" : " disabled") << (box.checked ? " checked" : "");
}

class ServerPagesTest : public adapter_test::PageTest {
 protected:
  // Reads four check boxes with consecutive ids, where entry n is the box of logical adapter n.
  // The server page starts at 9305 and the remote IPL page at 9404. Find must yield a check box
  // for each id, as the result is used without a test for null.
  std::vector<BoxState> States(platform::Window& page, int firstId) {
    std::vector<BoxState> states;
    for (int id = firstId; id < firstId + 4; ++id) {
      auto* box = page.Find<platform::CheckBox>(id);
      states.push_back({box->Text(), box->IsEnabled(), box->IsChecked()});
    }
    return states;
  }
};

TEST_F(ServerPagesTest, WithoutAdaptersNoLogicalAdapterCanBeChosenAndTheServerPageIsRefused) {
  TServerAdaptersPage page(*window);
  // A box that is not offered shows its bare number. The adapter's title joins the number only
  // when the box is offered.
  EXPECT_EQ(States(page, 9305), (std::vector<BoxState>{{"0", false, false}, {"1", false, false},
                                                        {"2", false, false}, {"3", false, false}}));
  EXPECT_EQ(page.Validate(), 0);
  driver->Answer(platform::kAnswerOk);
  page.ShowError();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, LoadResString(507));
  EXPECT_EQ(Boxes()[0].title, LoadResString(32220));
}

TEST_F(ServerPagesTest, ALogicalAdapterWithANetbiosProtocolIsOfferedAndTheFlagsFollowTheBoxes) {
  Adapter("ABC.NIF");
  // The arguments are the index of the adapter in the order of the Adapter calls, the logical
  // adapter number, and the protocol file. The number picks the box, so adapter 1 can appear in
  // box 2 further down.
  Bind(0, 0, "NETBEUI.NIF");
  Adapter("XYZ.NIF");
  // Not a NetBIOS driver file; and a number beyond the four boxes.
  Bind(1, 1, "LANDD.NIF");
  Bind(1, 4, "TCPBEUI.NIF");
  TServerAdaptersPage page(*window);
  EXPECT_EQ(States(page, 9305), (std::vector<BoxState>{{" 0  ABC Ethernet Adapter", true, true}, {"1", false, false},
                                                        {"2", false, false}, {"3", false, false}}));

  Bind(1, 2, "TCPBEUI.NIF");
  // Refresh takes up the binding added since the page was built, and the newly offered box comes
  // up checked.
  page.Refresh();
  EXPECT_EQ(States(page, 9305)[2], (BoxState{" 2  XYZ Token-Ring Adapter", true, true}));
  // Clears box 0, which the page had checked by itself. The Refresh that follows must not check it
  // again.
  page.Find<platform::CheckBox>(9305)->Click();
  page.Refresh();
  // The user's choice stays while the protocol does.
  EXPECT_EQ(States(page, 9305)[0], (BoxState{" 0  ABC Ethernet Adapter", true, false}));
  EXPECT_EQ(page.Validate(), 1);
  // The flags count from 1 and the boxes from 0: IsQdNet1 belongs to box 0, just cleared, and
  // IsQdNet3 to box 2.
  EXPECT_EQ(config->IsQdNet1(), 0);
  EXPECT_EQ(config->IsQdNet3(), 1);
}

TEST_F(ServerPagesTest, TheWordIsLookedForInTheDriverFileWithItsCase) {
  // The name under FILE is in small letters. The binding below is otherwise complete, so the
  // disabled box shows that being bound is not enough to be offered.
  WriteNif("PROTOCOL\\LOWER.NIF", "[LOWER]\nTitle = \"Lower\"\nDriverName = LOWER$\n[FILE]\nName = netbios.mur\n");
  Adapter("ABC.NIF");
  Bind(0, 0, "LOWER.NIF");
  TServerAdaptersPage page(*window);
  EXPECT_FALSE(page.Find<platform::CheckBox>(9305)->IsEnabled());
}

TEST_F(ServerPagesTest, WhileNetbeuiIsAutomaticEachOfTheFirstFourAdaptersIsOffered) {
  // No Bind call is needed in this test: with this flag on, an adapter is offered without a
  // protocol bound to it.
  config->keltProduct->autoNetbeui = 1;
  // Even indexes give ABC and odd ones XYZ. The fifth adapter has no box to go to, as the page has
  // four.
  for (int i = 0; i < 5; ++i) Adapter(i % 2 == 0 ? "ABC.NIF" : "XYZ.NIF");
  // The second flag alone is set, so box 1 is the only one checked although all four are offered.
  config->SetQdNet2(1);
  TServerAdaptersPage page(*window);
  // Offered, and chosen where the server's flag says so.
  EXPECT_EQ(States(page, 9305), (std::vector<BoxState>{{" 0  ABC Ethernet Adapter", true, false},
                                                        {" 1  XYZ Token-Ring Adapter", true, true},
                                                        {" 2  ABC Ethernet Adapter", true, false},
                                                        {" 3  XYZ Token-Ring Adapter", true, false}}));
}

// A stored flag chooses its box only where the box is offered: a logical adapter without
// the page's protocol cannot serve, so the flag of one is not kept when the page is taken
// as it stands.
struct StoredFlagsCase {
  const char* name;
  // Builds the page late, once adapters, bindings and flags are in place, because the boxes are
  // settled during construction.
  std::function<std::unique_ptr<TConfigPage>(platform::Window&)> page;
  int firstBox;
  const char* nif;  // the protocol that makes a logical adapter available
  // Sets the flags of both adapters, though only adapter 0 will have the protocol. The second flag
  // is the one that has to go.
  std::function<void(ConfigObject&)> storeFlagsOfAdapters0And1;
  // Reads the four flags back in the order of the boxes.
  std::function<std::vector<int>(const ConfigObject&)> flags;
};

void PrintTo(const StoredFlagsCase& c, std::ostream* out) { *out << c.name; }

class StoredFlagsTest : public ServerPagesTest, public ::testing::WithParamInterface<StoredFlagsCase> {};

TEST_P(StoredFlagsTest, OnlyOfferedBoxesAreChosenFromTheStoredFlags) {
  const StoredFlagsCase& c = GetParam();
  // A fatal failure inside a helper ends only the helper. This wrapper ends the test as well, so
  // it does not go on without a server.
  ASSERT_NO_FATAL_FAILURE(PlaceServer());
  // Meant for the remote IPL case. The body is shared, so the server adapters case runs with it
  // too.
  config->SetQdInstallMurRemoteIpl(1);
  Adapter("ABC.NIF");
  Adapter("XYZ.NIF");
  // Adapter 1 gets no binding, so its stored flag finds no offered box: two flags go in as 1, 1
  // and come out as 1, 0.
  Bind(0, 0, c.nif);
  c.storeFlagsOfAdapters0And1(*config);
  std::unique_ptr<TConfigPage> page = c.page(*window);
  EXPECT_EQ(States(*page, c.firstBox), (std::vector<BoxState>{{" 0  ABC Ethernet Adapter", true, true},
                                                               {"1", false, false},
                                                               {"2", false, false},
                                                               {"3", false, false}}));
  EXPECT_EQ(page->Validate(), 1);
  EXPECT_EQ(c.flags(*config), (std::vector<int>{1, 0, 0, 0}));
}

// The two pages follow one rule with different protocols. LANDD.NIF makes an adapter available for
// remote IPL, while the server page does not offer an adapter for it.
INSTANTIATE_TEST_SUITE_P(
    Pages, StoredFlagsTest,
    ::testing::Values(
        StoredFlagsCase{"ServerAdapters",
                        [](platform::Window& w) -> std::unique_ptr<TConfigPage> {
                          return std::make_unique<TServerAdaptersPage>(w);
                        },
                        9305, "NETBEUI.NIF",
                        [](ConfigObject& c) {
                          c.SetQdNet1(1);
                          c.SetQdNet2(1);
                        },
                        [](const ConfigObject& c) {
                          return std::vector<int>{c.IsQdNet1(), c.IsQdNet2(), c.IsQdNet3(), c.IsQdNet4()};
                        }},
        StoredFlagsCase{"RemoteIpl",
                        [](platform::Window& w) -> std::unique_ptr<TConfigPage> {
                          return std::make_unique<TRemoteIplPage>(w);
                        },
                        9404, "LANDD.NIF",
                        [](ConfigObject& c) {
                          c.SetQdRiplNet1(1);
                          c.SetQdRiplNet2(1);
                        },
                        [](const ConfigObject& c) {
                          return std::vector<int>{c.IsQdRiplNet1(), c.IsQdRiplNet2(), c.IsQdRiplNet3(),
                                                  c.IsQdRiplNet4()};
                        }}),
    [](const ::testing::TestParamInfo<StoredFlagsCase>& info) { return std::string(info.param.name); });

TEST_F(ServerPagesTest, TheRemoteIplWarningComesOnceAfterAKindIsChosen) {
  ASSERT_NO_FATAL_FAILURE(PlaceServer());
  config->SetQdInstallMurRemoteIpl(1);
  Adapter("ABC.NIF");
  Bind(0, 0, "LANDD.NIF");
  TRemoteIplPage page(*window);
  // Only one of the two remote IPL kinds is installed, so the box of the other is disabled.
  EXPECT_TRUE(page.Find<platform::CheckBox>(9401)->IsEnabled());
  EXPECT_FALSE(page.Find<platform::CheckBox>(9402)->IsEnabled());
  EXPECT_EQ(States(page, 9404)[0], (BoxState{" 0  ABC Ethernet Adapter", true, true}));
  // With no kind checked there is nothing to warn about, so the page passes without a box.
  EXPECT_EQ(page.Validate(), 1);
  EXPECT_TRUE(Boxes().empty());

  page.Find<platform::CheckBox>(9401)->Click();
  // The answer names the text it belongs to, 9413, which ties it to this warning and not to just
  // any message box.
  driver->Answer(platform::kAnswerOk, LoadResString(9413));
  EXPECT_EQ(page.Validate(), 1);
  // The page is left and validated once more with the kind still checked. One answer was queued
  // and one box is counted, so the warning is not repeated.
  page.Leave();
  EXPECT_EQ(page.Validate(), 1);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(config->IsRiplMurNet(), 1);
  EXPECT_EQ(config->IsQdRiplNet1(), 1);
}

TEST_F(ServerPagesTest, RemoteIplWithoutALogicalAdapterIsRefusedAfterStoringTheKinds) {
  ASSERT_NO_FATAL_FAILURE(PlaceServer());
  config->SetQdInstallDosRemoteIpl(1);
  config->SetRiplDosNet(1);
  Adapter("ABC.NIF");
  // Two boxes are expected in this order: the warning about the chosen kind while Validate runs,
  // then the refusal when ShowError is called.
  driver->Answer(platform::kAnswerOk, LoadResString(9413)).Answer(platform::kAnswerOk, LoadResString(9408));
  TRemoteIplPage page(*window);
  // Turned to: no adapter carries IEEE 802.2.
  page.Refresh();
  EXPECT_EQ(page.Validate(), 0);
  // No single box is at fault: the focus stays where it was.
  page.Show();
  page.Descendant(9402)->SetFocus();
  page.ShowError();
  // Both queued answers were used up, so the warning and the refusal did come, and in that order.
  EXPECT_TRUE(driver->Finished());
  EXPECT_EQ(platform::Windows().Focus(), page.Descendant(9402));
  EXPECT_EQ(config->IsRiplDosNet(), 1);
}

TEST_F(ServerPagesTest, TheRemoteIplDrivesStartOnDrivesWithTheRoomTheyNeed) {
  // D gets 50 MB and F 100 MB. The remote IPL directory needs 70 MB, which only F has; the user
  // directories need 40 MB, for which D is enough and comes before F.
  machine.AddDrive('D', "QAPL", true, kTotal, 50ull * 1048576);
  machine.AddDrive('F', "QAPL", true, kTotal, 100ull * 1048576);
  // The drives were added after the fixture's own set-up, so the state is built anew before the
  // page fills its lists.
  ResetState();
  TRemoteIplDrivePage page(*window);
  auto* ipl = page.Find<platform::DropDown>(TRemoteIplDrivePage::kIplDrive);
  auto* user = page.Find<platform::DropDown>(TRemoteIplDrivePage::kUserDrive);
  // The drives are C, D and F. Drives without enough room are listed as well; room decides only
  // which entry is selected at the start.
  ASSERT_EQ(ipl->Count(), 3);
  EXPECT_EQ(ipl->ItemText(ipl->Selection()), "F");
  EXPECT_EQ(user->ItemText(user->Selection()), "D");
  EXPECT_EQ(page.Validate(), 1);
  EXPECT_EQ(config->GetQdRiplDrive(), 'F');
  EXPECT_EQ(config->GetQdRiplUserDrive(), 'D');
}

// The room of the remote IPL drives is checked on the first leave of the page, and again
// only when a drive was changed; a shortage is told, never refused.
TEST_F(ServerPagesTest, TheRemoteIplDrivesAreCheckedForRoomFirstAndAfterEachChange) {
  // C: 30,000,000 bytes free, D: 50,000,000: neither holds the 70 MB directory, only D: the
  // 40 MB of user directories.
  machine.AddDrive('D', "QAPL", true, kTotal, kFreeD);
  ResetState();
  config->SetQdRiplDrive('C');
  config->SetQdRiplUserDrive('C');
  TRemoteIplDrivePage page(*window);
  auto* ipl = page.Find<platform::DropDown>(TRemoteIplDrivePage::kIplDrive);
  auto* user = page.Find<platform::DropDown>(TRemoteIplDrivePage::kUserDrive);
  // The drives stored already: the first check is not for a change.
  ipl->Select(ipl->Find("C"));
  user->Select(user->Find("C"));
  auto shortage = [](const std::string& directory) {
    // The figure is read from the drive itself and rounded down to whole megabytes: 30,000,000
    // bytes on C divided by 1048576 gives 28. The first letter of the directory names the drive.
    const std::int64_t megs = Drive(directory[0])->GetAvailableBytes() / 1048576;
    return LoadAndSubstitute(32178, {{"%Directory", directory}, {"%Megs", std::to_string(megs)}});
  };

  // Validate returns 1 in spite of both shortages, and the messages come in a fixed order, the
  // remote IPL directory before the user directories.
  EXPECT_EQ(page.Validate(), 1);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(messages[0].starts_with(shortage("C:\\ZOVLAN\\RPL") + "\n\n")) << messages[0];
  EXPECT_TRUE(messages[1].starts_with(shortage("C:\\ZOVLAN\\RPLUSER") + "\n\n")) << messages[1];
  page.Leave();
  EXPECT_EQ(page.Validate(), 1);
  EXPECT_EQ(messages.size(), 2u) << "unchanged drives are not checked again";

  // D has 50,000,000 bytes, or 47 whole megabytes, which covers the 40 needed, so the user drive
  // brings no message. The change has both drives checked again, and the unchanged C is reported a
  // second time.
  user->Select(user->Find("D"));
  page.Leave();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_TRUE(messages[2].starts_with(shortage("C:\\ZOVLAN\\RPL") + "\n\n")) << messages[2];
  EXPECT_EQ(config->GetQdRiplUserDrive(), 'D');
}

TEST_F(ServerPagesTest, AnInstalledServerKeepsItsRemoteIplDrives) {
  // From here on the server counts as installed, so its drives are settled and the page no longer
  // picks them by free room.
  config->qdProduct->ApplyInstalledLevel(transport_machine::LevelRecord('C', 0x50, 0x00, 0x00));
  config->SetQdRiplDrive('D');
  config->SetQdRiplUserDrive('C');
  TRemoteIplDrivePage page(*window);
  auto* ipl = page.Find<platform::DropDown>(TRemoteIplDrivePage::kIplDrive);
  auto* user = page.Find<platform::DropDown>(TRemoteIplDrivePage::kUserDrive);
  // Each list is cut down to the one stored drive, which leaves the user nothing else to select.
  ASSERT_EQ(ipl->Count(), 1);
  ASSERT_EQ(user->Count(), 1);
  EXPECT_EQ(ipl->ItemText(ipl->Selection()), "D");
  EXPECT_EQ(user->ItemText(user->Selection()), "C");
}

}  // namespace
