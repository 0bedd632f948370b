/*
 * Checks the page on which the user picks the server services that start by themselves. A click on
 * a box writes its flag into config at once, without waiting for Validate. Constructing the page
 * and refreshing it work the other way: they set the boxes from the flags, and clear both box and
 * flag of a service that the server does not install or its role does not allow. The time source
 * also has a remembered value that lasts from Leave to the next Refresh.
 */
#include "ui/server_components_page.h"

#include <gtest/gtest.h>

#include "platform/buttons.h"
#include "platform/user_input.h"
#include "tests/ui/page_test_support.h"

namespace {

class ServerComponentsPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // These three settings decide which boxes are open. A test that needs others changes them
    // before it builds its page.
    config->SetQdDomainController(0);
    config->SetQdInstallGenericAlerter(1);
    config->SetQdInstallUps(0);
  }
  static platform::CheckBox& Box(TServerComponentsPage& page, int id) { return *page.Find<platform::CheckBox>(id); }
};

TEST_F(ServerComponentsPageTest, AClickStoresTheBoxAtOnce) {
  config->SetQdAutoStartMessenger(0);
  config->SetQdAutoStartNetLogon(1);
  TServerComponentsPage page(*tree);
  EXPECT_FALSE(Box(page, 9212).IsChecked());
  EXPECT_TRUE(Box(page, 9208).IsChecked());
  platform::UserInput::Check(page, 9212, true);
  platform::UserInput::Check(page, 9208, false);
  EXPECT_EQ(config->IsQdAutoStartMessenger(), 1);
  EXPECT_EQ(config->IsQdAutoStartNetLogon(), 0);
}

TEST_F(ServerComponentsPageTest, TheServersOwnStartIsHiddenYetFollowsItsFlag) {
  config->SetQdServerAutoStart(1);
  TServerComponentsPage page(*tree);
  EXPECT_FALSE(Box(page, 9213).IsVisible());
  EXPECT_TRUE(Box(page, 9213).IsChecked());
  EXPECT_THROW(platform::UserInput::Check(page, 9213, false), platform::UserInputError);
  // The flag is changed behind the page's back while the hidden box stays checked. Validate writes
  // the box, so the flag returns to 1.
  config->SetQdServerAutoStart(0);
  ASSERT_EQ(page.Validate(), 1);
  EXPECT_EQ(config->IsQdServerAutoStart(), 1);
}

TEST_F(ServerComponentsPageTest, ServicesTheServerDoesNotInstallAreClearedAndDisabled) {
  config->SetQdInstallGenericAlerter(0);
  config->SetQdAutoStartGenAlert(1);
  config->SetQdAutoStartRemoteBoot(1);
  config->SetQdAutoStartUps(1);
  config->SetQdAutoStartTimeSource(1);
  TServerComponentsPage page(*tree);
  // These are the boxes of the generic alerter, remote boot, the UPS and the time source. All four
  // flags were 1, and constructing the page is enough to clear them.
  for (int id : {9206, 9205, 9219, 9214}) {
    EXPECT_FALSE(Box(page, id).IsChecked()) << id;
    EXPECT_FALSE(Box(page, id).IsEnabled()) << id;
  }
  EXPECT_EQ(config->IsQdAutoStartGenAlert(), 0);
  EXPECT_EQ(config->IsQdAutoStartRemoteBoot(), 0);
  EXPECT_EQ(config->IsQdAutoStartUps(), 0);
  EXPECT_EQ(config->IsQdAutoStartTimeSource(), 0);
}

TEST_F(ServerComponentsPageTest, ServicesTheServerInstallsShowTheirFlags) {
  config->SetQdAutoStartGenAlert(1);
  config->SetQdInstallUps(1);
  config->SetQdAutoStartUps(1);
  // One installed kind of remote IPL is enough to open the remote boot box. Its own flag is 0, so
  // the box is open but not checked.
  config->SetQdInstallDosRemoteIpl(1);
  config->SetQdAutoStartRemoteBoot(0);
  TServerComponentsPage page(*tree);
  EXPECT_TRUE(Box(page, 9206).IsChecked());
  EXPECT_TRUE(Box(page, 9219).IsChecked());
  EXPECT_TRUE(Box(page, 9219).IsEnabled());
  EXPECT_TRUE(Box(page, 9205).IsEnabled());
  EXPECT_FALSE(Box(page, 9205).IsChecked());
}

TEST_F(ServerComponentsPageTest, ADomainControllerRemembersItsTimeSourceAndOtherRolesLoseItOnEveryTurn) {
  config->SetQdDomainController(1);
  config->SetQdAutoStartTimeSource(1);
  TServerComponentsPage page(*tree);
  EXPECT_TRUE(Box(page, 9214).IsChecked());
  platform::UserInput::Check(page, 9214, false);
  // Leave is the step that remembers the box. The Refresh below then shows the remembered 0 and
  // not the 1 the page started with.
  page.Leave();
  EXPECT_EQ(page.RememberedTimeSource(), 0);
  page.Refresh();
  EXPECT_FALSE(Box(page, 9214).IsChecked());
  ASSERT_EQ(page.Validate(), 1);
  EXPECT_EQ(config->IsQdAutoStartTimeSource(), 0) << "what is stored is the box";

  // The role changes while the page exists and the flag is set again, so the next Refresh has to
  // clear it; clearing it at construction alone would not do.
  config->SetQdDomainController(0);
  config->SetQdAutoStartTimeSource(1);
  page.Refresh();
  EXPECT_FALSE(Box(page, 9214).IsEnabled());
  EXPECT_EQ(config->IsQdAutoStartTimeSource(), 0);
}

}  // namespace
