/*
 * Checks how the alert, browser and file-synchronisation products of one configuration turn
 * installed levels, selections and notifications into section text, drives and reason bits. A test
 * builds the configuration with MakeConfig, brings products into a state by level records or
 * selections, and reads the outcome back. File synchronisation needs peer services, the NetWare
 * Client or an installed server beside it. That check arrives with the drive notifications, so a
 * change to another product can undo a selection made earlier. The fixture's message list shows
 * whether an interactive step told the user.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/config_object.h"
#include "core/drive_observer.h"
#include "core/texts.h"
#include "products/duq_product.h"
#include "products/mur_peer_product.h"
#include "products/netscape_product.h"
#include "products/nw_product.h"
#include "products/qd_product.h"
#include "products/yarb_product.h"
#include "tests/products/service_product_fixture.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

using AlertBrowserSyncTest = ServiceProductTest;

// --- First-failure support ----------------------------------------------------------------

TEST_F(AlertBrowserSyncTest, FirstFailureSectionHasNoDriveLineEvenWithADrive) {
  MakeConfig();
  config->yarbProduct->SetDrive(Drive('D'));
  config->yarbProduct->Select(true, false);
  // Without a selected product that really holds D:, a section lacking a drive line would prove
  // nothing.
  ASSERT_TRUE(config->IsYarbSelected());
  ASSERT_EQ(config->GetYarbDrive(), 'D');
  EXPECT_EQ(SectionOf(*config->yarbProduct),
            "\n\n; FIRSTFAILURE Section\n"
            "\nYARB_DisplayMsg=OFF\nYARB_RouteAlerts=ZOVLANMANAGER\nYARB_WorkstationID=");
}

TEST_F(AlertBrowserSyncTest, ALineEndInTheWorkstationIdBecomesABlank) {
  MakeConfig();
  // CR and LF are replaced one for one, so the value stays on its line and "AB\r\nC" becomes "AB",
  // two blanks and "C".
  config->SetYarbWorkstationId("AB\r\nC");
  config->SetYarbRouteAlertsToLanManager(0);
  EXPECT_EQ(SectionOf(*config->yarbProduct),
            "\n\n; FIRSTFAILURE Section\n"
            "\nYARB_DisplayMsg=OFF\nYARB_RouteAlerts=QUIMBLE\nYARB_WorkstationID=AB  C");
}

// --- Browser levels -------------------------------------------------------------------------

struct BrowserLevelCase {
  const char* name;
  // The high half of b300 is the version and its low half the first release digit; b301 and b409
  // follow. So 0x46, 0x00, 0x05 reads "4.60.5" and 0xA0, 0x00, 0x00 reads "10.00.0".
  unsigned char b300, b301, b409;  // the installed level's bytes; the CD has 4.61.0
  const char* level;
  bool installed;          // after the existing configuration is read
  unsigned reasons;
  bool selectedByDefault;
};

class BrowserLevelTest : public ServiceProductTest, public ::testing::WithParamInterface<BrowserLevelCase> {};

// Levels are compared as text against two bounds: below "4.60.00" the browser does not count as
// installed, above the CD's "4.61.0" it is refused. "4.60.5" passes the lower bound because '5'
// sorts after '0' in the sixth place.
const BrowserLevelCase kBrowserLevels[] = {
    {"OlderThanFourSixtyCountsAsNotInstalled", 0x45, 0x00, 0x00, "4.50.0", false, 0, true},
    {"FourSixtyFiveStaysInstalledAndIsSelected", 0x46, 0x00, 0x05, "4.60.5", true, 0, true},
    // Text order: "4.60.0" is a proper prefix of "4.60.00", so it counts as older.
    {"FourSixtyZeroIsBelowFourSixtyZeroZeroAsText", 0x46, 0x00, 0x00, "4.60.0", false, 0, true},
    {"TheCdLevelStaysInstalled", 0x46, 0x01, 0x00, "4.61.0", true, 0, true},
    {"ANewerLevelIsRefused", 0x47, 0x00, 0x00, "4.70.0", true, kReasonLevelConflict, false},
    // Text order: "10.00.0" sorts before "4.61.0" and "4.60.00".
    {"LevelTenSortsBelowFourAsText", 0xA0, 0x00, 0x00, "10.00.0", false, 0, true},
};

TEST_P(BrowserLevelTest, InstalledLevelDecidesWhetherTheBrowserCountsAsInstalled) {
  const BrowserLevelCase& c = GetParam();
  MakeConfig();
  NetscapeProduct* browser = config->netscapeProduct;
  browser->ApplyInstalledLevel(LevelRecord('D', c.b300, c.b301, c.b409));
  browser->ReadExistingConfiguration();
  // The level text is kept even where the browser stops counting as installed, as with "4.50.0".
  EXPECT_EQ(browser->GetInstalledLevel(), c.level);
  EXPECT_EQ(browser->IsInstalled(), c.installed);
  EXPECT_EQ(browser->GetReasonBits(), c.reasons);
  config->SelectDefaultProducts(false);
  EXPECT_EQ(config->IsNetscapeSelected(), c.selectedByDefault);
  if (c.selectedByDefault) {
    // The recorded drive also outlives a level that is too old: the default selection goes to D:
    // again.
    EXPECT_EQ(config->GetNetscapeDrive(), 'D');
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, BrowserLevelTest, ::testing::ValuesIn(kBrowserLevels),
                         [](const ::testing::TestParamInfo<BrowserLevelCase>& info) {
                           // GoogleTest builds the test names from these, so they must be unique
                           // within the table and hold no blanks or punctuation.
                           return std::string(info.param.name);
                         });

TEST_F(AlertBrowserSyncTest, ABrowserFoundAtTheCdLevelKeepsItAgainstALaterLevelFile) {
  MakeConfig();
  NetscapeProduct* browser = config->netscapeProduct;
  browser->ApplyInstalledLevel(LevelRecord('D', 0x46, 0x01, 0x00));
  // An older level from a later record must change neither the level nor the fixed drive.
  browser->ApplyInstalledLevel(LevelRecord('C', 0x45, 0x00, 0x00));
  EXPECT_EQ(browser->GetInstalledLevel(), "4.61.0");
  EXPECT_EQ(browser->GetRequirement()->GetFixedDrive(), Drive('D'));
  // The CD's level is already there, so nothing has to be copied.
  EXPECT_EQ(browser->GetRequiredBytes(), 0u);
}

TEST_F(AlertBrowserSyncTest, AnOlderBrowserFileIsReplacedByALaterOneAtTheCdLevel) {
  MakeConfig();
  NetscapeProduct* browser = config->netscapeProduct;
  browser->ApplyInstalledLevel(LevelRecord('C', 0x45, 0x00, 0x00));
  // In this order the later record wins, and the fixed drive has to move from C: to D: together
  // with the level.
  browser->ApplyInstalledLevel(LevelRecord('D', 0x46, 0x01, 0x00));
  EXPECT_EQ(browser->GetInstalledLevel(), "4.61.0");
  EXPECT_EQ(browser->GetRequirement()->GetFixedDrive(), Drive('D'));
}

// --- File synchronisation -------------------------------------------------------------------

std::string NeedsNetworkText() {
  return "File Synchronisation works with the files of a network and needs a network product on this "
         "workstation.\n\nSelect Peer Services or the NetWare Client, or install File Synchronisation where "
         "the server is installed.";
}

struct SyncCase {
  const char* name;
  // What stands beside the file-synchronisation product when it is selected.
  std::function<void(ServiceProductTest&, TempMachine&, ConfigObject&)> beside;
  // The expected reason bits and text follow from this one flag.
  bool placed;
};

// The lambdas in the table are not members of the fixture, so the helper is made public for them
// here.
class SyncCouplingTest : public ServiceProductTest, public ::testing::WithParamInterface<SyncCase> {
 public:
  using ServiceProductTest::KeepOffEveryDrive;
};

// Peer services and NetWare count when placed or installed, the server when installed. A selection
// without a drive does not count.
const SyncCase kSyncCases[] = {
    {"NothingBeside", [](ServiceProductTest&, TempMachine&, ConfigObject&) {}, false},
    {"PeerPlaced", [](ServiceProductTest&, TempMachine&, ConfigObject& c) { c.murPeerProduct->Select(true, false); },
     true},
    {"PeerInstalled",
     [](ServiceProductTest&, TempMachine&, ConfigObject& c) {
       c.murPeerProduct->ApplyInstalledLevel(LevelRecord('D', 0x50, 0x00, 0x00));
     },
     true},
    {"PeerSelectedButNotPlaced",
     [](ServiceProductTest& t, TempMachine&, ConfigObject& c) {
       // The cast holds because these cases run from SyncCouplingTest, which passes itself. The
       // drives must be barred before the selection looks for one.
       static_cast<SyncCouplingTest&>(t).KeepOffEveryDrive("MUR\\PEER");
       c.murPeerProduct->Select(true, false);
       ASSERT_FALSE(c.murPeerProduct->IsPlaced());
     },
     false},
    {"NetWarePlaced", [](ServiceProductTest&, TempMachine&, ConfigObject& c) { c.SelectNw(true); }, true},
    {"NetWareInstalled",
     [](ServiceProductTest&, TempMachine& m, ConfigObject&) {
       // The configuration exists by now, so the driver statement has to be found when file
       // synchronisation is selected.
       WriteConfigSys(m, {"DEVICE=C:\\NETWARE\\LSL.SYS"});
     },
     true},
    {"ServerInstalled",
     [](ServiceProductTest&, TempMachine&, ConfigObject& c) {
       c.qdProduct->ApplyInstalledLevel(LevelRecord('C', 0x50, 0x00, 0x00));
     },
     true},
    {"ServerPlacedButNotInstalled",
     [](ServiceProductTest&, TempMachine&, ConfigObject& c) {
       c.SelectQd(true);
       ASSERT_TRUE(c.IsQdSelected());
     },
     false},
};

TEST_P(SyncCouplingTest, SelectingItNeedsANetworkProductBeside) {
  const SyncCase& c = GetParam();
  MakeConfig();
  // The neighbours must stand before the selection, which is judged by what is there at that
  // moment.
  c.beside(*this, machine, *config);
  config->duqProduct->Select(true, false);
  EXPECT_EQ(config->IsDuqSelected(), c.placed);
  EXPECT_EQ(config->duqProduct->GetReasonBits(), c.placed ? 0u : unsigned{kReasonExcluded});
  EXPECT_EQ(config->duqProduct->GetUnavailableText(), c.placed ? std::string() : NeedsNetworkText());
  // Not interactive: the reason waits for the next interactive validation.
  EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Beside, SyncCouplingTest, ::testing::ValuesIn(kSyncCases),
                         [](const ::testing::TestParamInfo<SyncCase>& info) { return std::string(info.param.name); });

TEST_F(AlertBrowserSyncTest, SelectingPeerServicesClearsTheReasonAtTheNextNotification) {
  MakeConfig();
  DuqProduct* sync = config->duqProduct;
  sync->Select(true, false);
  ASSERT_EQ(sync->GetReasonBits(), unsigned{kReasonExcluded});
  config->murPeerProduct->Select(true, false);
  EXPECT_EQ(sync->GetReasonBits(), 0u);
  // The reason goes, but the refused selection does not come back by itself; it takes a second
  // Select.
  EXPECT_FALSE(sync->IsPlaced());
  sync->Select(true, true);
  EXPECT_TRUE(config->IsDuqSelected());
  EXPECT_TRUE(messages.empty());
}

TEST_F(AlertBrowserSyncTest, DeselectingTheLastNetworkProductDeselectsFileSynchronisation) {
  MakeConfig();
  config->SelectNw(true);
  config->SelectDuq(true);
  ASSERT_TRUE(config->IsDuqSelected());
  // Taken while both products hold space on C:, so the drop below must equal the sum of their
  // sizes.
  const std::uint64_t reservedBefore = Reserved('C');
  config->SelectNw(false);
  EXPECT_FALSE(config->IsDuqSelected());
  EXPECT_FALSE(config->duqProduct->GetSelectedFlag());
  EXPECT_EQ(config->duqProduct->GetReasonBits(), unsigned{kReasonExcluded});
  EXPECT_EQ(Reserved('C'), reservedBefore - NwProduct::kRequiredBytes - DuqProduct::kRequiredBytes);
}

TEST_F(AlertBrowserSyncTest, TheReasonIsShownByTheNextInteractiveValidationOnce) {
  MakeConfig();
  config->duqProduct->Select(true, false);
  EXPECT_FALSE(config->duqProduct->Validate(true));
  // Validation still fails the second time, but the reason has been shown and is not repeated.
  EXPECT_FALSE(config->duqProduct->Validate(true));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], NeedsNetworkText());
}

TEST_F(AlertBrowserSyncTest, WhileNotificationsAreDeferredItStaysPlacedUntilTheyAreTold) {
  MakeConfig();
  DeferDriveNotifications();
  // With the notification held back nothing refuses the selection yet; Resume delivers it and the
  // product loses its place.
  config->duqProduct->Select(true, false);
  EXPECT_TRUE(config->IsDuqSelected());
  ResumeDriveNotifications();
  EXPECT_FALSE(config->IsDuqSelected());
  EXPECT_EQ(config->duqProduct->GetReasonBits(), unsigned{kReasonExcluded});
}

TEST_F(AlertBrowserSyncTest, ItIsADriveObserverForItsWholeLife) {
  MakeConfig();
  DriveObserver* observer = config->duqProduct;
  bool linked = false;
  for (DriveObserver* o = firstObserver(); o != nullptr; o = o->GetNext()) linked = linked || o == observer;
  EXPECT_TRUE(linked);
  DeleteConfigObject();
  // The observer belongs to the deleted configuration: its address is compared, and it must not be
  // dereferenced.
  for (DriveObserver* o = firstObserver(); o != nullptr; o = o->GetNext()) EXPECT_NE(o, observer);
}

}  // namespace
