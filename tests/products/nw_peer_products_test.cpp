/*
 * Checks two products, the NetWare client and peer services, by what a caller can observe: the
 * installed state, the section text each one writes, the message it gives when ruled out, and the
 * outcome of a selection. The fixture supplies the machine, the configuration object and the list
 * of messages shown; a test first writes CONFIG.SYS or sets fields, then asks the product. The
 * peer section repeats the server's name, domain and network flags as they stand at the moment of
 * writing. The last group marks a product, runs its default selection and compares flag, placement
 * and reasons together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/config_object.h"
#include "platform/text.h"
#include "products/mur_peer_product.h"
#include "products/nw_product.h"
#include "tests/products/network_product_fixture.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// Compared whole, line breaks included, with both the stored reason and the message shown, so a
// change to the wording or the wrapping of the product's text has to be repeated here.
const std::string kNwNotInstallable =
    "NetWare Client is already installed at a level that this CD cannot replace.\n\n"
    "The client on this workstation was not installed from this CD.\n"
    "This installation can neither configure nor replace it.\n"
    "To install the client from this CD, remove the installed client first\n"
    "and then start this installation again.";

// The stored text and the message shown by Validate must both equal this exactly.
const std::string kPeerBesideServer =
    "File and Print Server is already installed on this workstation.\n\n"
    "Peer services cannot be installed beside the server.\n"
    "The server already shares files and printers with the network.";

// --- NetWare client: installed when CONFIG.SYS loads LSL.SYS --------------------------------

struct LslCase {
  // Becomes part of the test name, so it must be unique in the table and hold only letters, digits
  // and underscores.
  const char* name;
  std::vector<std::string> configSys;  // empty: no CONFIG.SYS at all
  bool installed;
};

// The rows fix the matching rule: LSL.SYS must stand to the right of an equals sign, in upper or
// lower case, on a line that is not a remark. It may be any part of the value, so the SET line
// ending in LSL.SYS.BAK counts too, while LSL.SYS=1 does not because the name is on the left.
const LslCase kLslCases[] = {
    {"DeviceStatement", {"BUFFERS=90", "DEVICE=D:\\NETWARE\\LSL.SYS"}, true},
    {"LowerCaseStatement", {"device=c:\\netware\\lsl.sys"}, true},
    {"NameInsideALongerValue", {"SET NWFILES=C:\\NETWARE\\LSL.SYS.BAK"}, true},
    {"RemarkedStatement", {"REM DEVICE=C:\\NETWARE\\LSL.SYS"}, false},
    {"NameBeforeTheEquals", {"LSL.SYS=1"}, false},
    {"StatementWithoutEquals", {"C:\\NETWARE\\LSL.SYS"}, false},
    {"OtherDrivers", {"DEVICE=C:\\NETWARE\\ODI2NDI.SYS"}, false},
    {"NoConfigSys", {}, false},
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second test base
// class beside the one the fixture already has.
class NwInstalledTest : public NetworkProductTest, public ::testing::WithParamInterface<LslCase> {};

TEST_P(NwInstalledTest, ConfigSysDecidesWhetherTheClientIsInstalled) {
  // An empty list writes nothing, so the NoConfigSys row tests a missing file and not an empty
  // one.
  if (!GetParam().configSys.empty()) WriteConfigSys(machine, GetParam().configSys);
  // The file is written when config is already in place, so the answer has to reflect the file and
  // not a state fixed when the product was built.
  EXPECT_EQ(config->nwProduct->IsInstalled(), GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(Nw, NwInstalledTest, ::testing::ValuesIn(kLslCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A level record and the installed state are separate facts for this client: the record fills in
// the level, but without LSL.SYS in CONFIG.SYS the product stays out of the installed list.
TEST_F(NetworkProductTest, NwLevelFileAloneDoesNotMakeTheClientInstalled) {
  WriteConfigSys(machine, {"DEVICE=C:\\NETWARE\\ODI2NDI.SYS"});
  NwProduct& nw = *config->nwProduct;
  // The halves of 0x21 give 2 and 1, and the two zero bytes give 0 and 0, which together read
  // 2.10.0.
  nw.ApplyInstalledLevel(LevelRecord('D', 0x21, 0x00, 0x00));
  EXPECT_EQ(nw.GetInstalledLevel(), "2.10.0");
  EXPECT_FALSE(nw.IsInstalled());
  EXPECT_EQ(GetInstalledProducts().Contains(&nw), false);
}

TEST_F(NetworkProductTest, NwVersionThreeWritesNoContext) {
  NwProduct& nw = *config->nwProduct;
  // Zero selects version 3. The context set below must then be left out of the section, although
  // it is not empty.
  nw.version4 = 0;
  nw.preferredServer = "FS1";
  nw.context = "O=ACME";
  // NW_Drive is NONE because the product has no target drive here, and the last value has no line
  // end after it.
  EXPECT_EQ(SectionOf(nw), "\n\n; NW (NWCLIENT) Section\n\nNW_Drive=NONE\nNW_PrefSrv=FS1\nNW_Version=3");
}

// Each carriage return or line feed in a value becomes one blank, so the two characters after
// O=ACME turn into two blanks inside the quotes. Without this, the text after FS1 would stand as a
// setting of its own on a new line. The version is not set here, so the expected 4 also fixes the
// default.
TEST_F(NetworkProductTest, NwValuesStayOnTheirLines) {
  NwProduct& nw = *config->nwProduct;
  nw.preferredServer = "FS1\nNW_Version=3";
  nw.context = "O=ACME\r\n";
  EXPECT_EQ(SectionOf(nw),
            "\n\n; NW (NWCLIENT) Section\n\nNW_Drive=NONE\nNW_PrefSrv=FS1 NW_Version=3\nNW_Version=4"
            "\nNW_Context=\"O=ACME  \"");
}

TEST_F(NetworkProductTest, NwOtherLevelMessageGivesTheClientsFourReasons) {
  NwProduct& nw = *config->nwProduct;
  // The last argument makes the mark interactive: the text is stored and also shown at once.
  nw.MarkUnavailableById(kReasonLevelConflict, NwProduct::kMsgOtherLevelInstalled, true);
  EXPECT_EQ(nw.GetUnavailableText(), kNwNotInstallable);
  EXPECT_EQ(nw.GetReasonBits(), static_cast<unsigned>(kReasonLevelConflict));
  // Stops the test here if nothing was shown, since the next line reads the first entry.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], kNwNotInstallable);
  // The same reason again shows nothing more.
  nw.MarkUnavailableById(kReasonLevelConflict, NwProduct::kMsgOtherLevelInstalled, true);
  EXPECT_EQ(messages.size(), 1u);
}

// --- Peer services ---------------------------------------------------------------------------

TEST_F(NetworkProductTest, PeerBesideAnInstalledServerNamesTheServer) {
  MurPeerProduct& peer = *config->murPeerProduct;
  // Marking without interaction only stores the text. It is the later Validate(true) that shows
  // it, which is why the list of messages is checked on both sides of that call.
  peer.MarkUnavailableById(kReasonExcluded, MurPeerProduct::kMsgServerInstalled, false);
  EXPECT_EQ(peer.GetUnavailableText(), kPeerBesideServer);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(peer.Validate(true));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], kPeerBesideServer);
}

// Messages other than their own are the usual ones, naming the product; marking them
// shows nothing.
struct OtherMessageCase {
  const char* name;
  // A function and not a pointer, because the table is built before a fixture has created the
  // configuration object; each test asks its own object for the product.
  std::function<ProductBase*(ConfigObject&)> product;
  const char* text;
};

class OtherMessageTest : public NetworkProductTest, public ::testing::WithParamInterface<OtherMessageCase> {};

TEST_P(OtherMessageTest, NameTheProduct) {
  ProductBase& product = *GetParam().product(*config);
  // This message belongs to neither product, so its text has to be filled in with the title of the
  // product being marked, in both places where the title occurs.
  product.MarkUnavailableById(kReasonLevelConflict, kMsgInstalledLevelNewer, false);
  EXPECT_EQ(product.GetUnavailableText(), GetParam().text);
  EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Products, OtherMessageTest,
    ::testing::Values(OtherMessageCase{"NetWareClient", [](ConfigObject& c) -> ProductBase* { return c.nwProduct; },
                                       "A newer level of NetWare Client than the one on this CD is already "
                                       "installed. NetWare Client cannot be installed from this CD."},
                      OtherMessageCase{"PeerServices",
                                       [](ConfigObject& c) -> ProductBase* { return c.murPeerProduct; },
                                       "A newer level of Peer Services than the one on this CD is already "
                                       "installed. Peer Services cannot be installed from this CD."}),
    [](const ::testing::TestParamInfo<OtherMessageCase>& info) { return std::string(info.param.name); });

// Four network flags of the server and the list that peer services must write for them. Any value
// other than 0 switches a network on, so 7 in the third place gives net3. Each name is followed by
// a blank, the last one included.
struct AdapterCase {
  int net1, net2, net3, net4;
  const char* adapters;
};

class PeerAdaptersTest : public NetworkProductTest, public ::testing::WithParamInterface<AdapterCase> {};

TEST_P(PeerAdaptersTest, AdaptersFollowTheServersFlags) {
  const AdapterCase& c = GetParam();
  // The flags are set on the server's side and read back through the peer product's section; the
  // peer has no adapter setting of its own in this test.
  config->SetQdNet1(c.net1);
  config->SetQdNet2(c.net2);
  config->SetQdNet3(c.net3);
  config->SetQdNet4(c.net4);
  std::string section = SectionOf(*config->murPeerProduct);
  // The leading line end ties the match to the start of a line and the final one to the end of the
  // section, so a longer or shorter list cannot pass.
  std::string last = std::string("\nMURPeer_Adapters=") + c.adapters + "\n";
  // Guards the subtraction below, which would wrap around for a section shorter than the expected
  // line.
  ASSERT_GE(section.size(), last.size());
  EXPECT_EQ(section.substr(section.size() - last.size()), last);
}

INSTANTIATE_TEST_SUITE_P(Peer, PeerAdaptersTest,
                         ::testing::Values(AdapterCase{0, 0, 0, 0, ""}, AdapterCase{1, 0, 0, 0, "net1 "},
                                           AdapterCase{0, 1, 0, 1, "net2 net4 "},
                                           AdapterCase{1, 1, 1, 1, "net1 net2 net3 net4 "},
                                           AdapterCase{0, 0, 7, 0, "net3 "}));

TEST_F(NetworkProductTest, PeerSectionFollowsTheServerEvenWhenTheServerIsNotSelected) {
  config->SelectQd(false);
  // The test means nothing if the server is still selected, so it stops here in that case.
  ASSERT_FALSE(config->IsQdSelected());
  config->SetQdServerName("FIRST");
  config->SetQdDomain("DOM");
  config->SetQdNet1(0);
  config->SetQdNet2(1);
  config->SetQdNet3(0);
  config->SetQdNet4(0);
  MurPeerProduct& peer = *config->murPeerProduct;
  peer.adminGui = 0;
  peer.replaceNetAcc = 1;
  peer.peerService = 0;
  // Placing the product gives it the drive that the section names as C:.
  peer.Select(true, false);
  ASSERT_TRUE(peer.IsPlaced());
  // %N stands for the server's name, so one text serves both writes. Only adminGui, replaceNetAcc
  // and peerService are set by the test; the other install switches show their defaults.
  const std::string expected = "\n\n; MURPeer (PEERSERVICES) Section\n"
                               "\nMURPeer_Drive=C:\nMURPeer_Name=%N\nMURPeer_Domain=DOM\nMURPeer_Comment="
                               "\nMURPeer_ReplaceNetAcc=1\nMURPeer_InstallInstallProgram=1\nMURPeer_InstallGUI=0"
                               "\nMURPeer_InstallAPI=1\nMURPeer_InstallClipboard=1\nMURPeer_InstallMsgPopup=1"
                               "\nMURPeer_InstallAdminGUI=0\nMURPeer_InstallPeerService=0\nMURPeer_Adapters=net2 \n";
  EXPECT_EQ(SectionOf(peer), platform::ReplaceAll(expected, "%N", "FIRST"));
  // A later change of the server's name is what the next write repeats.
  config->SetQdServerName("SECOND\nMURPeer_Drive=Z:");
  // The line end in the new name becomes a blank, so the drive setting behind it stays part of the
  // name's line.
  EXPECT_EQ(SectionOf(peer), platform::ReplaceAll(expected, "%N", "SECOND MURPeer_Drive=Z:"));
}

// --- Couplings: marks, then a selection --------------------------------------------------------

struct CouplingCase {
  const char* name;
  std::vector<std::string> configSys;
  std::function<NotifyingProduct*(ConfigObject&)> product;
  // Runs before the selection, so its marks are in force when the product looks for a place.
  std::function<void(ConfigObject&)> before;
  // The flag and the placement are separate: a product can be selected and still hold no place
  // because a reason rules it out.
  bool selectedFlag;
  bool placed;
  unsigned reasons;
  bool installed;
};

// Each row expects the selected flag to be set, so the rows differ in placement, reasons and
// installed state. The client rows with LSL.SYS show that being installed does not by itself
// prevent placement, while a level conflict does. The last row marks the peer and clears the same
// bit again, after which it is placed as if never marked.
const CouplingCase kCouplingCases[] = {
    {"PeerBesideAnInstalledServerCannotBePlaced", {},
     [](ConfigObject& c) -> NotifyingProduct* { return c.murPeerProduct; },
     [](ConfigObject& c) { c.murPeerProduct->MarkUnavailableById(kReasonExcluded, 32175, false); }, true, false,
     kReasonExcluded, false},
    {"PeerOnItsOwnIsPlaced", {}, [](ConfigObject& c) -> NotifyingProduct* { return c.murPeerProduct; },
     [](ConfigObject&) {}, true, true, 0, false},
    {"ClientAtAnotherLevelCannotBePlaced", {"DEVICE=C:\\NETWARE\\LSL.SYS"},
     [](ConfigObject& c) -> NotifyingProduct* { return c.nwProduct; },
     [](ConfigObject& c) { c.nwProduct->MarkUnavailableById(kReasonLevelConflict, 32176, false); }, true, false,
     kReasonLevelConflict, true},
    {"InstalledClientWithoutLevelIsPlacedAgain", {"DEVICE=C:\\NETWARE\\LSL.SYS"},
     [](ConfigObject& c) -> NotifyingProduct* { return c.nwProduct; }, [](ConfigObject&) {}, true, true, 0, true},
    {"PeerOfAServerGivenUpIsPlacedOnceTheReasonIsCleared", {},
     [](ConfigObject& c) -> NotifyingProduct* { return c.murPeerProduct; },
     [](ConfigObject& c) {
       c.murPeerProduct->MarkUnavailableById(kReasonExcluded, 32175, false);
       c.murPeerProduct->ClearReasonBits(kReasonExcluded);
     },
     true, true, 0, false},
};

class NwPeerCouplingTest : public NetworkProductTest, public ::testing::WithParamInterface<CouplingCase> {};

TEST_P(NwPeerCouplingTest, DefaultSelectionAfterTheMarks) {
  const CouplingCase& c = GetParam();
  if (!c.configSys.empty()) WriteConfigSys(machine, c.configSys);
  NotifyingProduct* product = c.product(*config);
  c.before(*config);
  product->ApplyDefaultSelection(false);
  // The default selection leaves a product that cannot be placed deselected. Selecting it
  // explicitly sets the flag again, which lets the test show a set flag without a placement.
  if (!c.placed) product->Select(true, false);
  EXPECT_EQ(product->GetSelectedFlag(), c.selectedFlag);
  EXPECT_EQ(product->IsPlaced(), c.placed);
  EXPECT_EQ(product->GetReasonBits(), c.reasons);
  EXPECT_EQ(product->IsInstalled(), c.installed);
  EXPECT_EQ(GetSelectedProducts().Contains(product), c.placed);
  // Marks and selections here are all made without interaction, so even a refused placement must
  // stay silent.
  EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(NwPeer, NwPeerCouplingTest, ::testing::ValuesIn(kCouplingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
