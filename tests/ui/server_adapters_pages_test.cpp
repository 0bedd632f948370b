// The server's NetBIOS adapters page and the two remote IPL pages.
#include <gtest/gtest.h>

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
  bool operator==(const BoxState&) const = default;
};

void PrintTo(const BoxState& box, std::ostream* out) {
  *out << "\"" << box.text << "\"" << (box.enabled ? " enabled" : " disabled") << (box.checked ? " checked" : "");
}

class ServerPagesTest : public adapter_test::PageTest {
 protected:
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
  Bind(0, 0, "NETBEUI.NIF");
  Adapter("XYZ.NIF");
  // Not a NetBIOS driver file; and a number beyond the four boxes.
  Bind(1, 1, "LANDD.NIF");
  Bind(1, 4, "TCPBEUI.NIF");
  TServerAdaptersPage page(*window);
  EXPECT_EQ(States(page, 9305), (std::vector<BoxState>{{" 0  ABC Ethernet Adapter", true, true}, {"1", false, false},
                                                        {"2", false, false}, {"3", false, false}}));

  Bind(1, 2, "TCPBEUI.NIF");
  page.Refresh();
  EXPECT_EQ(States(page, 9305)[2], (BoxState{" 2  XYZ Token-Ring Adapter", true, true}));
  page.Find<platform::CheckBox>(9305)->Click();
  page.Refresh();
  // The user's choice stays while the protocol does.
  EXPECT_EQ(States(page, 9305)[0], (BoxState{" 0  ABC Ethernet Adapter", true, false}));
  EXPECT_EQ(page.Validate(), 1);
  EXPECT_EQ(config->IsQdNet1(), 0);
  EXPECT_EQ(config->IsQdNet3(), 1);
}

TEST_F(ServerPagesTest, TheWordIsLookedForInTheDriverFileWithItsCase) {
  WriteNif("PROTOCOL\\LOWER.NIF", "[LOWER]\nTitle = \"Lower\"\nDriverName = LOWER$\n[FILE]\nName = netbios.mur\n");
  Adapter("ABC.NIF");
  Bind(0, 0, "LOWER.NIF");
  TServerAdaptersPage page(*window);
  EXPECT_FALSE(page.Find<platform::CheckBox>(9305)->IsEnabled());
}

TEST_F(ServerPagesTest, WhileNetbeuiIsAutomaticEachOfTheFirstFourAdaptersIsOffered) {
  config->keltProduct->autoNetbeui = 1;
  for (int i = 0; i < 5; ++i) Adapter(i % 2 == 0 ? "ABC.NIF" : "XYZ.NIF");
  config->SetQdNet2(1);
  TServerAdaptersPage page(*window);
  // Offered, and chosen where the server's flag says so.
  EXPECT_EQ(States(page, 9305), (std::vector<BoxState>{{" 0  ABC Ethernet Adapter", true, false},
                                                        {" 1  XYZ Token-Ring Adapter", true, true},
                                                        {" 2  ABC Ethernet Adapter", true, false},
                                                        {" 3  XYZ Token-Ring Adapter", true, false}}));
}

TEST_F(ServerPagesTest, TheRemoteIplWarningComesOnceAfterAKindIsChosen) {
  ASSERT_NO_FATAL_FAILURE(PlaceServer());
  config->SetQdInstallMurRemoteIpl(1);
  Adapter("ABC.NIF");
  Bind(0, 0, "LANDD.NIF");
  TRemoteIplPage page(*window);
  EXPECT_TRUE(page.Find<platform::CheckBox>(9401)->IsEnabled());
  EXPECT_FALSE(page.Find<platform::CheckBox>(9402)->IsEnabled());
  EXPECT_EQ(States(page, 9404)[0], (BoxState{" 0  ABC Ethernet Adapter", true, true}));
  EXPECT_EQ(page.Validate(), 1);
  EXPECT_TRUE(Boxes().empty());

  page.Find<platform::CheckBox>(9401)->Click();
  driver->Answer(platform::kAnswerOk, LoadResString(9413));
  EXPECT_EQ(page.Validate(), 1);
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
  driver->Answer(platform::kAnswerOk, LoadResString(9413)).Answer(platform::kAnswerOk, LoadResString(9408));
  TRemoteIplPage page(*window);
  // Turned to: no adapter carries IEEE 802.2.
  page.Refresh();
  EXPECT_EQ(page.Validate(), 0);
  page.ShowError();
  EXPECT_TRUE(driver->Finished());
  EXPECT_EQ(config->IsRiplDosNet(), 1);
}

TEST_F(ServerPagesTest, TheRemoteIplDrivesStartOnDrivesWithTheRoomTheyNeed) {
  machine.AddDrive('D', "QAPL", true, kTotal, 50ull * 1048576);
  machine.AddDrive('F', "QAPL", true, kTotal, 100ull * 1048576);
  ResetState();
  TRemoteIplDrivePage page(*window);
  auto* ipl = page.Find<platform::DropDown>(TRemoteIplDrivePage::kIplDrive);
  auto* user = page.Find<platform::DropDown>(TRemoteIplDrivePage::kUserDrive);
  ASSERT_EQ(ipl->Count(), 3);
  EXPECT_EQ(ipl->ItemText(ipl->Selection()), "F");
  EXPECT_EQ(user->ItemText(user->Selection()), "D");
  EXPECT_EQ(page.Validate(), 1);
  EXPECT_EQ(config->GetQdRiplDrive(), 'F');
  EXPECT_EQ(config->GetQdRiplUserDrive(), 'D');
}

TEST_F(ServerPagesTest, AnInstalledServerKeepsItsRemoteIplDrives) {
  config->qdProduct->ApplyInstalledLevel(transport_machine::LevelRecord('C', 0x50, 0x00, 0x00));
  config->SetQdRiplDrive('D');
  config->SetQdRiplUserDrive('C');
  TRemoteIplDrivePage page(*window);
  auto* ipl = page.Find<platform::DropDown>(TRemoteIplDrivePage::kIplDrive);
  auto* user = page.Find<platform::DropDown>(TRemoteIplDrivePage::kUserDrive);
  ASSERT_EQ(ipl->Count(), 1);
  ASSERT_EQ(user->Count(), 1);
  EXPECT_EQ(ipl->ItemText(ipl->Selection()), "D");
  EXPECT_EQ(user->ItemText(user->Selection()), "C");
}

}  // namespace
