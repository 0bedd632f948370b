/*
 * Drives the configuration window, its page tree and its page entries on a simulated machine, and
 * checks what they build, show and store. A test first shapes the machine's files, the chosen
 * products and the settings in the published ConfigObject, then calls BuildPages, because the tree
 * is made from that state. Page turns go straight through Tree().Select, while button presses,
 * message boxes and focus go through a TestDriver, whose steps are queued before ShowModally runs
 * them. The configuration object, the window system and the background window are reached through
 * global functions, so the fixtures clean them up around the tests.
 */
#include "ui/config_tree_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/config_object.h"
#include "core/texts.h"
#include "network/binding_model.h"
#include "platform/buttons.h"
#include "platform/cell_screen.h"
#include "platform/container.h"
#include "platform/entry_field.h"
#include "platform/key_help.h"
#include "platform/library_error.h"
#include "platform/screen_painter.h"
#include "platform/text.h"
#include "platform/test_driver.h"
#include "platform/window_system.h"
#include "core/computer_obj.h"
#include "core/modem_table.h"
#include "products/kelt_product.h"
#include "products/ppp_product.h"
#include "products/qd_product.h"
#include "platform/system_values.h"
#include "ui/config_page.h"
#include "ui/help_instance.h"
#include "ui/page_tree.h"
#include "support/product_machine.h"
#include "support/screen_texts.h"
#include "support/transport_machine.h"
#include "support/watched_thread.h"
#include "ui/background_window.h"

namespace {

// A loading job that ends when the test lets it go, or on its own after a minute.
class HeldJob {
 public:
  // The flag stays set, so a Release that comes before Run is not lost: Run then finds the
  // condition true and returns without sleeping. Setting it under the mutex keeps it from slipping
  // in between Run's check and its sleep.
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // The predicate makes a spurious wake-up go back to waiting. The result of wait_for is dropped,
  // so a timeout ends the job just as Release does, and a test that never releases it fails late
  // instead of hanging.
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
};

// One row of the waiting table: the first flags are the state before BuildPages, and the last one
// is the expected behaviour.
struct WaitCase {
  const char* name;
  bool installed;         // the transport has a level file
  int noAdapterSection;   // its PROTOCOL.INI holds no adapter section
  int loaded;             // the installed configuration is loaded already
  // Expected result: BuildPages blocks until the loading thread has ended.
  bool waits;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages; otherwise it would dump the bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface is mixed in, not inherited through TestWithParam, because ProductTest already
// brings the test base class. The same fixture also serves plain TEST_F tests below, which must
// not call GetParam.
class ConfigTreeWaitTest : public ProductTest, public ::testing::WithParamInterface<WaitCase> {
 protected:
  // The base sets up its machine first; the background window and the window system are then
  // cleared so that no window of an earlier test is left.
  void SetUp() override {
    ProductTest::SetUp();
    ResetBackgroundWindow();
    platform::ResetWindows();
  }
  // Runs in the reverse sense of SetUp: the configuration object goes first, and the base takes
  // its machine down last.
  void TearDown() override {
    DeleteConfigObject();
    ResetBackgroundWindow();
    platform::ResetWindows();
    ProductTest::TearDown();
  }
};

TEST_P(ConfigTreeWaitTest, PagesAreBuiltOnTheFinishedModelOfTheInstalledTransport) {
  const WaitCase& c = GetParam();
  if (c.installed) {
    machine.WriteFile("C:\\CONFIG.SYS", "SET PATH=C:\\MUR;C:\\ZOVCOM;\n");
    machine.WriteFile("C:\\ZOVCOM\\KEPPANIS.KLT", transport_machine::LevelRecord('C', 0x51, 0x00, 0x00));
  }
  // The files above must be written before this point, because DetectInstalledProducts looks for
  // the transport on the machine as it is now. The assertion below makes sure that the row got the
  // state it asked for.
  ConfigObject* config = PublishConfig();
  config->DetectInstalledProducts();
  ASSERT_EQ(config->keltProduct->IsInstalled(), c.installed);
  config->keltProduct->noAdapterSection = c.noAdapterSection;
  config->keltProduct->installedConfigLoaded = c.loaded;

  // Declared before the thread starts and captured by reference, so it has to outlive the thread's
  // function; the Wait at the end of the test guarantees that.
  HeldJob job;
  ASSERT_TRUE(config->configLoadThread.Start([&] {
    job.Run();
    // Set only after the job is let go. Until then a row with loaded 0 keeps the flag at 0, and
    // BuildPages sees a configuration that is still being read.
    config->keltProduct->installedConfigLoaded = 1;
  }));
  TConfigTreeWindow window(nullptr);
  if (c.waits) {
    // BuildPages is expected to block here, so it runs on a thread of its own; on the test's
    // thread nobody would be left to call Release. SeenBlocked has to be asked before Release, and
    // Join before the thread's end is checked.
    WatchedThread building([&] { window.BuildPages(); });
    EXPECT_TRUE(building.SeenBlocked()) << "the pages were built while the loading ran";
    job.Release();
    building.Join();
    EXPECT_TRUE(config->configLoadThread.HasEnded());
  } else {
    // Called on the test's own thread while the job is still held. If BuildPages waited after all,
    // the job would end by itself after its 60 seconds, HasEnded would be true and the check below
    // would fail instead of the test hanging.
    window.BuildPages();
    EXPECT_FALSE(config->configLoadThread.HasEnded()) << "the pages waited for a loading they need not";
    job.Release();
  }
  // Both branches have released the job, so this returns soon. It must stay, because the thread's
  // function still refers to the local job and to the configuration object that TearDown deletes.
  config->configLoadThread.Wait();
}

// The rows show the rule: the pages wait when the transport is installed and its configuration is
// not yet loaded. The adapter section flag makes no difference, as the rows with 1 wait or do not
// wait exactly like those with 0. The case names become parts of the test names, so they must be
// unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ConfigTreeWaitTest,
                         ::testing::Values(WaitCase{"InstalledAndLoading", true, 0, 0, true},
                                           WaitCase{"InstalledAndLoaded", true, 0, 1, false},
                                           // The job has just found no adapter section and
                                           // still turns the NIF source to the CD.
                                           WaitCase{"InstalledWithoutAdapterSectionYet", true, 1, 0, true},
                                           WaitCase{"InstalledWithoutAdapterSectionLoaded", true, 1, 1, false},
                                           WaitCase{"NotInstalled", false, 0, 0, false}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

// Same state as the row InstalledAndLoading, except that the loading thread was never started.
// BuildPages has to return on the test's own thread, and the last two checks show that it neither
// started the loading nor marked the configuration as loaded.
TEST_F(ConfigTreeWaitTest, AJobThatNeverStartedIsNoWait) {
  machine.WriteFile("C:\\CONFIG.SYS", "SET PATH=C:\\MUR;C:\\ZOVCOM;\n");
  machine.WriteFile("C:\\ZOVCOM\\KEPPANIS.KLT", transport_machine::LevelRecord('C', 0x51, 0x00, 0x00));
  ConfigObject* config = PublishConfig();
  config->DetectInstalledProducts();
  ASSERT_TRUE(config->keltProduct->IsInstalled());
  TConfigTreeWindow window(nullptr);
  window.BuildPages();
  EXPECT_FALSE(config->configLoadThread.IsStarted());
  EXPECT_EQ(config->keltProduct->installedConfigLoaded, 0);
}

// Deleting makes sure that configObject() is null, whatever ran before. BuildPages has to cope
// with that null, and must not publish an object of its own.
TEST_F(ConfigTreeWaitTest, WithoutAConfigurationObjectThePagesAreBuiltAtOnce) {
  DeleteConfigObject();
  TConfigTreeWindow window(nullptr);
  window.BuildPages();
  EXPECT_EQ(configObject(), nullptr);
}

// --- the tree of pages ---------------------------------------------------------------------

using ProductChoice = bool (ConfigObject::*)(bool);

// The products chosen for the configuration window and the server's settings, on a machine
// with room for every product and an adapter in the binding model.
class ConfigTreeTest : public ProductTest {
 protected:
  // The drives, the CD's files and the program's path are in place before the configuration object
  // is published and given its defaults. The one adapter added at the end is part of the starting
  // state: tests that need a machine without adapters take it away with SetAdapterCount(0).
  void SetUp() override {
    ProductTest::SetUp();
    machine.AddDrive('D', "QAPL", true, kTotal, 1500000000);
    machine.AddDrive('E', "CDFS");
    machine.WriteFile("E:\\INFO\\VQ", "");
    machine.Set("host", "program", "E:\\ZOVINST\\VELMORAD.EXE");
    // The NetBEUI the adapter page binds for the server.
    transport_machine::WriteCdNifFiles(machine, 'E', transport_machine::kAbcNif);
    ResetState();
    platform::ResetWindows();
    ResetBackgroundWindow();
    config = PublishConfig();
    config->SetDefaultSettings();
    config->bindingModel->AddAdapter();
  }
  // The window is destroyed first, while the configuration object and the window system it was
  // built on still exist.
  void TearDown() override {
    window.reset();
    DeleteConfigObject();
    ResetBackgroundWindow();
    platform::ResetWindows();
    ProductTest::TearDown();
  }

  // Selects the products in the order listed, through pointers to ConfigObject's own Select
  // methods. ASSERT_TRUE leaves just this helper when a product is refused, so the calling test is
  // marked as failed but still runs on.
  void Choose(const std::vector<ProductChoice>& products) {
    for (ProductChoice choice : products) ASSERT_TRUE((config->*choice)(true));
  }
  // Construction and BuildPages are two steps, and the products and settings must be complete
  // before the second. A test that compares the window before and after its pages are built does
  // the two steps itself.
  TConfigTreeWindow& Build() {
    window = std::make_unique<TConfigTreeWindow>(nullptr);
    window->BuildPages();
    return *window;
  }
  // The tree's texts depth first, two blanks for each level below the top.
  std::vector<std::string> Tree() const {
    // Relies on Entries() already being in depth-first order; the container is asked just for the
    // depth. "Server adapters" at depth 2 gets 2 * 2 = 4 blanks and becomes "    Server adapters".
    std::vector<std::string> texts;
    platform::Container& control = window->Tree().Control();
    for (TPageEntry* entry : window->Tree().Entries()) {
      texts.push_back(std::string(2 * static_cast<std::size_t>(control.Depth(*entry)), ' ') + entry->Text());
    }
    return texts;
  }
  // Gives the first entry with this text, or null if there is none. Look an entry up again after a
  // change of role, since the administrator's entry comes and goes; callers that dereference the
  // result at once count on the page being in the tree.
  TPageEntry* Entry(const std::string& text) const {
    for (TPageEntry* entry : window->Tree().Entries()) {
      if (entry->Text() == text) return entry;
    }
    return nullptr;
  }

  // Not owned here: PublishConfig hands it out in SetUp and DeleteConfigObject ends it in
  // TearDown.
  ConfigObject* config = nullptr;
  // Null until Build is called or a test makes the window itself; Tree and Entry must not be used
  // before that.
  std::unique_ptr<TConfigTreeWindow> window;
};

// One row of the contents table: the products in the order they are selected, the server's role,
// and the expected tree in the form that Tree() gives.
struct TreeCase {
  const char* name;
  std::vector<ProductChoice> products;
  bool domainController;
  std::vector<std::string> tree;
};

void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.name; }

class ConfigTreeContentsTest : public ConfigTreeTest, public ::testing::WithParamInterface<TreeCase> {};

// The role is set between choosing the products and building, because it decides whether the tree
// gets an administrator page.
TEST_P(ConfigTreeContentsTest, TheTreeHoldsThePagesOfTheChosenProductsInOrder) {
  const TreeCase& c = GetParam();
  Choose(c.products);
  config->SetQdDomainController(c.domainController ? 1 : 0);
  Build();
  EXPECT_EQ(Tree(), c.tree);
}

// The pages present with no product chosen. The other rows hold them too: Overview comes first,
// the last three close the tree, and the product pages stand in between.
const std::vector<std::string> kEveryTree = {"Overview", "  On-line books", "  Alerts", "  Adapters and protocols"};

// The rows also pin the administrator's rule. A domain controller has the page under its server
// identity, an additional server has none, and with remote access it moves under the root. The
// domain controller flag alone brings nothing: the rows without the server set it to true and
// still expect no administrator page.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigTreeContentsTest,
    ::testing::Values(
        TreeCase{"NoProductWithPages", {}, true, kEveryTree},
        TreeCase{"DomainController",
                 {&ConfigObject::SelectQd},
                 true,
                 {"Overview", "  Server identity", "    Server adapters", "    Server components", "    Administrator",
                  "  On-line books", "  Alerts", "  Adapters and protocols"}},
        TreeCase{"AdditionalServer",
                 {&ConfigObject::SelectQd},
                 false,
                 {"Overview", "  Server identity", "    Server adapters", "    Server components", "  On-line books",
                  "  Alerts", "  Adapters and protocols"}},
        TreeCase{"ServerWithCacheAndNetWare",
                 {&ConfigObject::SelectQd, &ConfigObject::SelectQapl386, &ConfigObject::SelectNw},
                 false,
                 {"Overview", "  Server identity", "    Server adapters", "    QAPL386 cache", "    Server components",
                  "    NetWare client", "  On-line books", "  Alerts", "  Adapters and protocols"}},
        // The administrator comes once, under the root after remote access.
        TreeCase{"DomainControllerWithRemoteAccess",
                 {&ConfigObject::SelectQd, &ConfigObject::SelectPpp},
                 true,
                 {"Overview", "  Server identity", "    Server adapters", "    Server components", "  Remote access",
                  "  Administrator", "  On-line books", "  Alerts", "  Adapters and protocols"}},
        // The NetWare client has its page under the server only.
        TreeCase{"EveryProductButTheServer",
                 {&ConfigObject::SelectTcpip, &ConfigObject::SelectNetscape, &ConfigObject::SelectLdap,
                  &ConfigObject::SelectDuq, &ConfigObject::SelectPez, &ConfigObject::SelectBowk,
                  &ConfigObject::SelectGxt, &ConfigObject::SelectNw},
                 true,
                 {"Overview", "  TCP/IP settings", "  Web browser", "  LDAP directory", "  DUQ", "  PEZ agent",
                  "  BOWK backup", "  GXT print services", "  On-line books", "  Alerts", "  Adapters and protocols"}}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigTreeTest, RemoteIplAndUpsAddTheirPagesUnderTheServer) {
  Choose({&ConfigObject::SelectQd});
  config->SetQdDomainController(0);
  // This setting answers whether it was taken; asserting it here reports a refusal as such, not as
  // a puzzling difference between two trees.
  ASSERT_NE(config->SetQdInstallDosRemoteIpl(1), 0);
  config->SetQdInstallUps(1);
  Build();
  // One choice adds two pages, one nested in the other: "Remote IPL drives" has six blanks, so it
  // lies at depth 3, below "Remote IPL" at depth 2.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"Overview", "  Server identity", "    Server adapters", "    Remote IPL",
                                              "      Remote IPL drives", "    Serial ports", "    Server components",
                                              "  On-line books", "  Alerts", "  Adapters and protocols"}));
}

// The counterpart of the row DomainController, with the same product and role. The installed
// transport is the difference that takes the administrator page away.
TEST_F(ConfigTreeTest, AnInstalledAndConfiguredTransportGivesTheDomainControllerNoAdministratorPage) {
  machine.WriteFile("C:\\CONFIG.SYS", "SET PATH=C:\\MUR;C:\\ZOVCOM;\n");
  machine.WriteFile("C:\\ZOVCOM\\KEPPANIS.KLT", transport_machine::LevelRecord('C', 0x51, 0x00, 0x00));
  config->DetectInstalledProducts();
  // Set by hand because no loading thread runs in this test. The next assertion confirms that the
  // transport counts as both installed and configured, so the absent page has the intended cause.
  config->keltProduct->installedConfigLoaded = 1;
  ASSERT_TRUE(IsTransportInstalledAndConfigured());
  Choose({&ConfigObject::SelectQd});
  config->SetQdDomainController(1);
  Build();
  EXPECT_EQ(Entry("Administrator"), nullptr);
  EXPECT_NE(Entry("Server identity"), nullptr);
}

// Shows that a fresh tree is not uniformly unchecked: pages that lack a needed setting are marked
// from the start, before anyone has turned to them. Taking the adapter of SetUp away is what makes
// the adapter page one of them.
TEST_F(ConfigTreeTest, EveryEntryStartsUncheckedAndAPageThatNeedsSettingsShowsItAtOnce) {
  Choose({&ConfigObject::SelectQd});
  config->SetQdDomainController(1);
  config->bindingModel->SetAdapterCount(0);
  Build();
  EXPECT_EQ(Entry("Overview")->Icon(), kIconOverview);
  EXPECT_EQ(Entry("Server identity")->Icon(), kIconUncheckedPage);
  // No password yet, and no adapter: both are marked as needing settings.
  EXPECT_EQ(Entry("Administrator")->Icon(), kIconInvalidPage);
  EXPECT_EQ(Entry("Adapters and protocols")->Icon(), kIconInvalidPage);
}

// A person sees a page beside the tree from the start, not an empty page area.
TEST_F(ConfigTreeTest, TheWindowOpensOnItsOverview) {
  // No Show and no Select is called here, so BuildPages itself must have turned to the overview.
  // The page shown is a child of the page area and is also what the global currentPage points to.
  Choose({&ConfigObject::SelectQd});
  Build();
  TConfigPage* overview = Entry("Overview")->Page();
  EXPECT_EQ(currentPage, overview);
  EXPECT_TRUE(overview->IsVisible());
  EXPECT_EQ(overview->Parent(), &window->PageArea());
  EXPECT_FALSE(Entry("Server identity")->Page()->IsVisible());
}

// A page turn: Refresh on entry; Validate, the mark and Leave on exit.
TEST_F(ConfigTreeTest, TurningAPageChecksAndMarksThePageLeft) {
  Choose({&ConfigObject::SelectQd});
  config->SetQdDomainController(0);
  // The domain is filled in so that the server name, emptied below, is what the page's check fails
  // on.
  config->SetQdDomain("SALES");
  Build();
  TPageEntry* identity = Entry("Server identity");
  // Select performs the whole page turn: the page left is checked and put away, and the new one is
  // moved into the page area, shown and made currentPage.
  window->Tree().Select(*identity);
  TConfigPage* page = identity->Page();
  EXPECT_EQ(currentPage, page);
  EXPECT_TRUE(page->IsVisible());
  EXPECT_EQ(page->Parent(), &window->PageArea());
  page->Find<platform::EntryField>(8312)->SetText("");

  // Turning away succeeds although the page is not valid; the check affects the mark, not the
  // turn. The page left is hidden and goes back to being a child of the tree's control.
  window->Tree().Select(*Entry("Overview"));
  EXPECT_FALSE(page->IsVisible());
  EXPECT_EQ(page->Parent(), &window->Tree().Control());
  EXPECT_EQ(identity->Icon(), kIconUncheckedPage);  // a page of mark level 1 that is not valid
  EXPECT_FALSE(identity->IsMarkedValid());

  // The text is typed after the second entry, because entering the page runs Refresh. Leaving it
  // then finds both names filled in, changes the mark to valid and stores SERVER7 in the
  // configuration.
  window->Tree().Select(*identity);
  page->Find<platform::EntryField>(8312)->SetText("SERVER7");
  window->Tree().Select(*Entry("Overview"));
  EXPECT_EQ(identity->Icon(), kIconValidPage);
  EXPECT_EQ(config->GetQdServerName(), "SERVER7");
}

// One row for the marking rules of a page entry. A fixedIcon of 0 leaves the icon to follow the
// checks.
struct MarkCase {
  const char* name;
  int markLevel;
  int fixedIcon;
  std::vector<bool> turns;   // the results of the page's checks, in turn
  std::vector<int> changed;  // what SetValid answered to each
  int icon;                  // the icon after the last
};

void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

class PageEntryMarkTest : public ::testing::TestWithParam<MarkCase> {};

// The entry has no page at all, since its mark depends on its level, its fixed icon and the
// results passed to SetValid.
TEST_P(PageEntryMarkTest, TheIconFollowsTheLastCheck) {
  const MarkCase& c = GetParam();
  TPageEntry entry(nullptr, 31000, c.markLevel, c.fixedIcon);
  std::vector<int> changed;
  for (bool valid : c.turns) changed.push_back(entry.SetValid(valid));
  EXPECT_EQ(changed, c.changed);
  EXPECT_EQ(entry.Icon(), c.icon);
}

// SetValid answers 1 when the mark changes and 0 when it stays. At level 1 an entry starts as
// unchecked, so a first failure changes nothing and gives 0. For {true, false} both calls change
// the mark, giving {1, 1}: level 1 falls back to unchecked, while level 2 falls to invalid. A
// fixed icon ignores both results and gives {0, 0}.
INSTANTIATE_TEST_SUITE_P(
    Table, PageEntryMarkTest,
    ::testing::Values(MarkCase{"ValidOnce", 1, 0, {true}, {1}, kIconValidPage},
                      MarkCase{"ValidTwiceChangesOnce", 1, 0, {true, true}, {1, 0}, kIconValidPage},
                      MarkCase{"NotValidAtFirstIsNoChange", 1, 0, {false}, {0}, kIconUncheckedPage},
                      MarkCase{"LevelOneBackToUnchecked", 1, 0, {true, false}, {1, 1}, kIconUncheckedPage},
                      MarkCase{"LevelTwoBackToInvalid", 2, 0, {true, false}, {1, 1}, kIconInvalidPage},
                      MarkCase{"FixedIconNeverChanges", 1, kIconOverview, {true, false}, {0, 0}, kIconOverview}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// A page whose turn raises an exception: the class library's ends the turn quietly, any
// other goes on.
class ThrowingPage : public TConfigPage {
 public:
  // The flag picks which of the two exceptions Refresh raises.
  ThrowingPage(platform::Window* parent, bool libraryError)
      : TConfigPage(15000, parent, parent), library_(libraryError) {}
  // Passes, so that the page is not refused when it is left and Refresh remains the one step of
  // the turn that goes wrong.
  int Validate() override { return 1; }
  void ShowError() override {}
  // Counts before it throws, so the test can tell a turn that reached the page from one that never
  // called it.
  void Refresh() override {
    ++refreshes;
    if (library_) VELMORAD_THROW("no room for the page");
    throw std::logic_error("not the class library's");
  }
  int refreshes = 0;

 private:
  bool library_;
};

TEST_F(ConfigTreeTest, AClassLibraryExceptionEndsATurnQuietlyAndAnyOtherGoesOn) {
  Build();
  platform::Container& control = window->Tree().Control();
  // The pages and their entries are locals, so they are destroyed at the end of this test, entries
  // before pages, while the fixture's window still exists.
  ThrowingPage quiet(window.get(), true);
  ThrowingPage loud(window.get(), false);
  TPageEntry quietEntry(&quiet, 31000, 1);
  TPageEntry loudEntry(&loud, 31000, 1);
  window->Tree().Insert(quietEntry);
  window->Tree().Insert(loudEntry);
  EXPECT_NO_THROW(window->Tree().Select(quietEntry));
  EXPECT_EQ(quiet.refreshes, 1);
  // Although Refresh threw, the selection stays on the entry turned to; the turn is not rolled
  // back.
  EXPECT_EQ(control.Selected(), &quietEntry);
  EXPECT_THROW(window->Tree().Select(loudEntry), std::logic_error);
  EXPECT_EQ(loud.refreshes, 1);
}

// --- OK and Back ------------------------------------------------------------------------------

TEST_F(ConfigTreeTest, OkStopsAtTheFirstPageThatIsNotValidAndShowsItsMessage) {
  Choose({&ConfigObject::SelectQd});
  config->SetQdDomainController(0);
  // The empty server name is the single thing to refuse; the other values are filled in so that
  // the second OK gets past the checks.
  config->SetQdServerName("");
  config->SetQdDomain("SALES");
  config->SetYarbWorkstationId("4711");
  Build();
  // The steps are queued here and run inside ShowModally. The first OK meets message 509, the
  // second the closing question, which Cancel answers, and the third the question again, which OK
  // answers and which ends the window. That makes the three message boxes counted below.
  platform::TestDriver driver;
  driver.ExpectDialog(8200)
      .Press(1)
      .Answer(platform::kAnswerOk, LoadResString(509))
      .Do([this](platform::FrameWindow&) {
        EXPECT_EQ(window->Tree().Control().Selected(), Entry("Server identity"));
        EXPECT_TRUE(Entry("Server identity")->Page()->IsShowing());
      })
      .SetText(8312, "SERVER7")
      .Press(1)
      .Answer(platform::kAnswerCancel, LoadResString(842))  // Cancel keeps the window open
      .Press(1)
      .Answer(platform::kAnswerOk, LoadResString(843));
  // The modal result is 1 for OK, and 2 when the window is left by Back or by closing it, as other
  // tests here show.
  EXPECT_EQ(window->ShowModally(), 1);
  // Steps that were never reached would otherwise go unnoticed, because a window that closes early
  // simply leaves them in the queue.
  EXPECT_TRUE(driver.Finished());
  EXPECT_EQ(config->GetQdServerName(), "SERVER7");
  const auto& boxes = platform::Windows().MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].title, LoadResString(505));
  // The closing question is one box made of two texts. The driver's steps above name just one of
  // the two each time, so the whole wording is checked here.
  EXPECT_EQ(boxes[1].text, LoadResString(842) + "\n\n" + LoadResString(843));
  EXPECT_EQ(boxes[1].buttons, platform::MessageBoxButtons::kOkCancel);
}

TEST_F(ConfigTreeTest, OkChecksTheAdaptersFirst) {
  Choose({&ConfigObject::SelectQd});
  // Two pages have something to refuse, the server name and the adapters. Which message comes
  // first shows the order of the checks, even though the adapter page comes last in the tree.
  config->SetQdServerName("");
  config->bindingModel->SetAdapterCount(0);
  Build();
  platform::TestDriver driver;
  // The adapter page, turned to without an adapter, asks for one at once.
  driver.ExpectDialog(8200)
      .Press(1)
      .Answer(platform::kAnswerOk)
      .ExpectDialog(4100)
      .Command(2)
      .Do([this](platform::FrameWindow&) {
        EXPECT_EQ(window->Tree().Control().Selected(), Entry("Adapters and protocols"));
      })
      .Command(2);
  window->ShowModally();
  // A fatal check, since the next statement reads the first box and would go past the end of an
  // empty list.
  ASSERT_FALSE(platform::Windows().MessageBoxes().empty());
  // The adapters' own message, not the server name's.
  EXPECT_NE(platform::Windows().MessageBoxes()[0].text, LoadResString(509));
}

// Back lets every page store what it holds, and the adapters and protocols go back to what
// was read: without an installed transport, none.
TEST_F(ConfigTreeTest, BackStoresThePagesAndReloadsTheBindings) {
  Choose({&ConfigObject::SelectQd});
  config->SetQdDomainController(0);
  Build();
  platform::TestDriver driver;
  // The fields are typed into and the window is closed without a turn, so the page still on show
  // has to be stored by the closing itself.
  driver.ExpectDialog(8200).Select(8202, "Server identity").SetText(8312, "NORTH1").SetText(8314, "SALES").Close();
  EXPECT_EQ(window->ShowModally(), 2);
  EXPECT_EQ(config->GetQdServerName(), "NORTH1");
  EXPECT_EQ(config->GetQdDomain(), "SALES");
  // SetUp added one adapter. The reload replaces it with what was read from an installed
  // transport, and since there is none here the count goes from 1 to 0.
  EXPECT_EQ(config->bindingModel->GetAdapterCount(), 0);
}

// What the overview page tells of Back is what Back does.
TEST_F(ConfigTreeTest, TheOverviewSaysBackKeepsThePagesButThrowsAwayTheAdapterChanges) {
  Build();
  // The overview is the first entry, so its page can be taken by index.
  platform::Window* text = window->Tree().Entries()[0]->Page()->Descendant(15002);
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->Text().find("Back returns to the products to install: the settings of the pages are kept, but "
                              "the changes to the network adapters and protocols are thrown away."),
            std::string::npos)
      << text->Text();
}

// Changes the role by clicking the buttons on the open page, so the tree has to be altered while
// it is in use. The identity entry and its page stay throughout, which is why they may be held;
// the administrator's entry is looked up again after each click.
TEST_F(ConfigTreeTest, TheDomainControllerRoleBringsTheAdministratorPageAndAnotherRoleTakesItAway) {
  Choose({&ConfigObject::SelectQd});
  config->SetQdDomainController(1);
  Build();
  TPageEntry* identity = Entry("Server identity");
  window->Tree().Select(*identity);
  TConfigPage& page = *identity->Page();
  page.Find<platform::RadioButton>(8308)->Click();
  EXPECT_EQ(Entry("Administrator"), nullptr);
  EXPECT_EQ(window->AdministratorEntry(), nullptr);
  page.Find<platform::RadioButton>(8307)->Click();
  ASSERT_NE(Entry("Administrator"), nullptr);
  // The page has to come back in its old place below the server identity and not at the end of the
  // tree, which the next check confirms.
  EXPECT_EQ(window->Tree().Control().ParentOf(*Entry("Administrator")), identity);
  EXPECT_EQ(Tree().back(), "  Adapters and protocols");
  page.Find<platform::RadioButton>(8309)->Click();
  EXPECT_EQ(Entry("Administrator"), nullptr);
}

TEST_F(ConfigTreeTest, WithRemoteAccessTheAdministratorPageStaysWhateverTheRole) {
  Choose({&ConfigObject::SelectQd, &ConfigObject::SelectPpp});
  config->SetQdDomainController(1);
  Build();
  // Asks directly for the page to be hidden, as a change of role away from domain controller
  // would. Without remote access that removes the entry; here the entry stays, because remote
  // access needs the page as well.
  EXPECT_EQ(window->ShowAdministratorPage(false), 1);
  EXPECT_NE(Entry("Administrator"), nullptr);
}

TEST_F(ConfigTreeTest, TheFlyOverTextNamesTheItemUnderThePointer) {
  Build();
  platform::TestDriver driver;
  driver.ExpectDialog(8200).MouseOver(8202, 3).Do([](platform::FrameWindow&) {
    bool shown = false;
    // The fly-over text is a window of its own on the desktop, so it is searched for among the
    // desktop's children by its id. Hidden ones are passed over.
    for (platform::Window* child : platform::Windows().Desktop().Children()) {
      if (child->Id() == 101 && child->IsVisible()) shown = child->Text() == LoadResString(31018);
    }
    EXPECT_TRUE(shown);
  }).Command(2);
  window->ShowModally();
}

// --- what the terminal shows of the tree ---------------------------------------------------

// Each entry shows its state icon as a text picture of its own before its text, none of them
// a check box's mark.
TEST_F(ConfigTreeTest, TheTreeShowsEachEntrysStateIconBeforeItsText) {
  Choose({&ConfigObject::SelectQd});
  config->SetQdDomainController(1);
  config->bindingModel->SetAdapterCount(0);
  Build();
  // Turning to a page and away again has it checked, which gives the tree a valid mark. With the
  // overview, an unchecked page and the pages lacking settings, all four icons then appear in one
  // painting.
  window->Tree().Select(*Entry("On-line books"));
  window->Tree().Select(*Entry("Overview"));
  ASSERT_EQ(Entry("On-line books")->Icon(), kIconValidPage);
  const platform::ResourceLibrary* library = platform::Windows().Resources();
  ASSERT_NE(library, nullptr);
  std::map<int, std::string> pictures;
  for (int icon : {kIconValidPage, kIconInvalidPage, kIconUncheckedPage, kIconOverview}) {
    std::optional<platform::BitmapSize> bitmap = library->Bitmap(icon);
    ASSERT_TRUE(bitmap.has_value()) << icon;
    // A picture of more than one row could not stand before the text on a single line of the tree.
    ASSERT_EQ(bitmap->rows.size(), 1u) << icon;
    pictures[icon] = bitmap->rows.front();
    for (const char* mark : {"[ ]", "[x]", "( )", "(*)"}) EXPECT_EQ(pictures[icon].find(mark), std::string::npos) << icon;
  }
  // A set drops duplicates, so equal sizes prove that no two icons share a picture and can be told
  // apart on the terminal.
  std::set<std::string> distinct;
  for (const auto& [icon, picture] : pictures) distinct.insert(picture);
  EXPECT_EQ(distinct.size(), pictures.size());

  // The window has to be shown before it is painted. The text is then searched for picture, blank
  // and entry text together, so a picture in the wrong place does not count.
  window->Show();
  platform::CellScreen screen(80, 24);
  platform::ScreenPainter::PaintWindow(screen, *window);
  const std::string text = screen.Text();
  for (TPageEntry* entry : window->Tree().Entries()) {
    EXPECT_NE(text.find(pictures[entry->Icon()] + " " + entry->Text()), std::string::npos) << entry->Text() << "\n" << text;
  }
  // The overview page explains the three icons, each apart from its text.
  for (auto [icon, label] : {std::pair{kIconInvalidPage, "The page needs"}, std::pair{kIconUncheckedPage, "The page has"},
                             std::pair{kIconValidPage, "The page is valid"}}) {
    EXPECT_NE(text.find(pictures[icon] + " " + label), std::string::npos) << label << "\n" << text;
  }
}

// With every product chosen, each page beside the tree on a terminal of 80 by 24, above its
// key line: the window fits, the page's tree entry and every text of the page stands whole.
TEST_F(ConfigTreeTest, EveryPageBesideTheTreeKeepsItsTextsWholeOnEightyByTwentyFour) {
  Choose({&ConfigObject::SelectQd, &ConfigObject::SelectQapl386, &ConfigObject::SelectTcpip,
          &ConfigObject::SelectNetscape, &ConfigObject::SelectLdap, &ConfigObject::SelectDuq, &ConfigObject::SelectPez,
          &ConfigObject::SelectBowk, &ConfigObject::SelectGxt, &ConfigObject::SelectNw, &ConfigObject::SelectPpp});
  config->SetQdDomainController(1);
  config->SetQdInstallUps(1);
  Build();
  window->Show();
  // Keeps the loop below from passing on a tree that was built with few pages.
  ASSERT_GT(window->Tree().Entries().size(), 15u);
  for (TPageEntry* entry : window->Tree().Entries()) {
    // The page is put in the page area and shown as a turn does, without the checks and
    // reminders of a turn.
    TConfigPage& page = *entry->Page();
    page.SetParent(&window->PageArea());
    page.SetOwner(&window->PageArea());
    page.Show();
    // Moves the cursor to the entry without turning the page, so that the tree brings the entry
    // into view; the tree may well be longer than its box.
    window->Tree().Control().SetCursored(entry);
    // WindowRows gives the rows of a 24-line terminal that remain for windows above the key line.
    platform::CellScreen screen(80, platform::WindowRows(24));
    platform::ScreenPainter::PaintWindow(screen, *window);
    const std::string text = screen.Text();
    EXPECT_TRUE(FrameIsWhole(screen, window->Title())) << entry->Text() << "\n" << text;
    EXPECT_NE(text.find(" " + entry->Text()), std::string::npos) << entry->Text() << "\n" << text;
    // All the cut texts of a page are gathered into one string, so a failure lists them together
    // with the painted screen.
    std::string missing;
    for (const std::string& cut : TextsNotWhole(screen, *entry->Page())) {
      // The adapters page's list shows its items in part.
      if (cut != "a text ends in …" || entry->Page()->Id() != 9500) missing += cut + "\n";
    }
    EXPECT_EQ(missing, "") << entry->Text() << "\n" << text;
    // Puts the page back as a turn would, hidden and under the tree's control; otherwise it would
    // still lie in the page area when the next one is painted.
    page.Hide();
    page.SetParent(&window->Tree().Control());
  }
}

// --- the window's size ------------------------------------------------------------------------

int ScreenMargin() { return platform::QuerySystemValue(platform::SystemValue::kIconWidth) / 3; }

TEST_F(ConfigTreeTest, TheWindowFitsItsTreeAndPagesOnAWideScreen) {
  machine.Set("host", "screen", "1280 1024");
  // The window system has to be told of the new screen size before the window is created, since
  // the layout is worked out from it.
  platform::Windows().MachineChanged();
  // Built by hand and not through Build, because the bounds have to be measured between
  // construction and BuildPages.
  window = std::make_unique<TConfigTreeWindow>(nullptr);
  const platform::Rect treeBefore = window->Child(8208)->Bounds();
  const platform::Rect pageBefore = window->Child(8209)->Bounds();
  const platform::Rect windowBefore = window->Bounds();
  window->BuildPages();

  platform::Container& control = window->Tree().Control();
  int widest = 0;
  // The tree must be wide enough for its longest line, and the right edge of an item takes in its
  // indentation as well as its text.
  for (TPageEntry* entry : window->Tree().Entries()) widest = std::max(widest, control.ItemRect(*entry).Right());
  const platform::Rect treeFrame = window->Child(8208)->Bounds();
  const platform::Rect pageFrame = window->Child(8209)->Bounds();
  const platform::Rect page = window->Tree().Entries()[0]->Page()->Bounds();
  // The 2 is one pixel of frame on each side, and the margin is added on top. With a widest item
  // of 200 and a margin of 10 the frame is 212 wide. The page frame gets no margin, just its page
  // and the 2.
  EXPECT_EQ(treeFrame.width, widest + 2 + ScreenMargin());
  EXPECT_EQ(pageFrame.width, page.width + 2);
  EXPECT_EQ(pageFrame.height, page.height + 2);
  EXPECT_EQ(treeFrame.height, page.height + 2);
  // The page frame moves right as far as the tree frame grew, and the window grows by both.
  EXPECT_EQ(pageFrame.x, pageBefore.x + treeFrame.width - treeBefore.width);
  EXPECT_EQ(window->Bounds().width,
            windowBefore.width + (treeFrame.width - treeBefore.width) + (pageFrame.width - pageBefore.width));
  EXPECT_EQ(window->Bounds().height, windowBefore.height + (pageFrame.height - pageBefore.height));
  // The tree and the page area lie one pixel inside their frames.
  EXPECT_EQ(control.Bounds(),
            (platform::Rect{treeFrame.x + 1, treeFrame.y + 1, treeFrame.width - 2, treeFrame.height - 2}));
  EXPECT_EQ(window->PageArea().Bounds(),
            (platform::Rect{pageFrame.x + 1, pageFrame.y + 1, pageFrame.width - 2, pageFrame.height - 2}));
}

TEST_F(ConfigTreeTest, OnANarrowScreenTheTreeKeepsAFifthOfTheWidthAndRoomForAScrollBar) {
  machine.Set("host", "screen", "500 700");
  platform::Windows().MachineChanged();
  Build();
  // On this screen the width is limited to the screen less a margin on both sides, and the tree
  // frame gets a fifth of it by integer division. A margin of 10, for example, leaves 480 for the
  // window and 96 for the tree.
  const int usable = 500 - 2 * ScreenMargin();
  EXPECT_EQ(window->Bounds().width, usable);
  EXPECT_EQ(window->Child(8208)->Bounds().width, usable / 5);
  // The page keeps its full height; the frame grows by the height of a horizontal scroll bar, so
  // the bar does not cover the bottom of the page.
  const platform::Rect page = window->Tree().Entries()[0]->Page()->Bounds();
  EXPECT_EQ(window->Child(8209)->Bounds().height,
            page.height + 2 + platform::QuerySystemValue(platform::SystemValue::kHorizontalScrollBarHeight));
}

TEST_F(ConfigTreeTest, TheTreeAndPageFramesArePaintedSunkenRoundTheirWholeSize) {
  Build();
  for (int id : {8208, 8209}) {
    platform::Window& frame = *window->Child(id);
    frame.Repaint();
    const std::vector<platform::DrawItem>& items = frame.LastPaint();
    // A frame paints a single item, its border. The rectangle is in the frame's own coordinates
    // and so starts at 0, 0, wherever the frame lies in the window.
    ASSERT_EQ(items.size(), 1u) << id;
    EXPECT_EQ(items[0].kind, platform::DrawItem::Kind::kBorder) << id;
    EXPECT_TRUE(items[0].sunken) << id;
    EXPECT_EQ(items[0].rect, (platform::Rect{0, 0, frame.Bounds().width, frame.Bounds().height})) << id;
  }
}

TEST_F(ConfigTreeTest, TheHelpButtonShowsTheWindowsPanelAndKeepsItOpen) {
  // The help file has to exist before the help instance that names it is published.
  machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", "panel 5950 The configuration window\nPages.\n");
  PublishHelpInstance(std::make_unique<HelpInstance>("Help", "\\ZOVINST\\VQHELP.HLP", helpTable, kHelpTableLength));
  Build();
  platform::TestDriver driver;
  // Command 2 still finds the window open after the help button, and its result of 2 shows that
  // the help button did not end the dialog.
  driver.ExpectDialog(8200).Press(8204).Command(2);
  EXPECT_EQ(window->ShowModally(), 2);
  EXPECT_EQ(platform::Windows().HelpPanelsShown(), (std::vector<int>{5950}));
  // The help instance is global and this fixture's TearDown has no call for it, so the test
  // deletes it itself.
  DeleteHelpInstance();
}

// Control 8210 hands the focus into the page shown: from the tree to the page's first
// control, from the Cancel button back to its last one.
TEST_F(ConfigTreeTest, TabbingBetweenTheTreeAndTheButtonsPassesThroughThePage) {
  Choose({&ConfigObject::SelectQd});
  config->SetQdDomainController(0);
  Build();
  platform::Window* first = nullptr;
  platform::Window* last = nullptr;
  platform::TestDriver driver;
  driver.ExpectDialog(8200)
      .Select(8202, "Server identity")
      .Do([&](platform::FrameWindow&) {
        std::vector<platform::Window*> order = Entry("Server identity")->Page()->TabOrder();
        // A failed assertion leaves just this step, not the test. The pointers then stay null and
        // are caught after ShowModally.
        ASSERT_GT(order.size(), 2u);
        // The first and the last window of the page's tab order are passed over; the focus is
        // expected on the ones next to them. In an order of six windows these are the indexes 1
        // and 4.
        first = order[1];
        last = order[order.size() - 2];
        window->Tree().Control().SetFocus();
      })
      .PressKey(platform::Key::kTab)
      .Do([&](platform::FrameWindow&) { EXPECT_EQ(platform::Windows().Focus(), first); })
      .Do([&](platform::FrameWindow&) { window->Child(2)->SetFocus(); })
      .PressKey(platform::Key::kBackTab)
      .Do([&](platform::FrameWindow&) { EXPECT_EQ(platform::Windows().Focus(), last); })
      .Command(2);
  window->ShowModally();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(first->Id(), 8307);
  EXPECT_EQ(last->Id(), 8310);
}


// A page refused on OK: the window turns to it and shows why, and the focus goes to the
// control the refusal is about; a refusal about no single control leaves it on OK.
struct RefusalCase {
  const char* name;
  std::vector<ProductChoice> products;
  // Changes the configuration or the machine before the pages are built; may be null.
  void (*prepare)(ConfigObject&, TempMachine&);
  // The text of the page's entry in the tree, used both to turn to the page and to find it again
  // afterwards.
  const char* page;
  // Queues the input on the page. It is called without a check, so a row with nothing to type
  // gives NoSteps and not null.
  void (*steps)(platform::TestDriver&);
  // The messages expected on OK, in order, one for each box.
  std::vector<unsigned> messages;
  int focused;  // 1: the OK button, where the focus was
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class ConfigTreeRefusalTest : public ConfigTreeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ConfigTreeRefusalTest, OkOnARefusedPageShowsWhyAndFocusesWhatItIsAbout) {
  const RefusalCase& c = GetParam();
  Choose(c.products);
  // Complete and valid values for the server, so that nothing but the row's own input is refused.
  // The row's prepare comes after them and may override them, and it must run before Build.
  config->SetQdDomainController(0);
  config->SetYarbWorkstationId("4711");
  config->SetQdServerName("SERVER7");
  config->SetQdDomain("SALES");
  if (c.prepare != nullptr) c.prepare(*config, machine);
  Build();
  int focused = 0;
  platform::TestDriver driver;
  driver.ExpectDialog(8200).Select(8202, c.page);
  c.steps(driver);
  platform::Window* ok = nullptr;
  driver.Do([&](platform::FrameWindow& frame) {
    // The OK button is remembered by its address, because a control inside a page may also have
    // the id 1. The focus is set on it explicitly, so a refusal about no single control can be
    // seen to leave it there.
    ok = frame.Child(1);
    ok->SetFocus();
  }).Press(1);
  // A refused page may show several messages in a row, and each box needs its answer before the
  // next step can run.
  for (unsigned message : c.messages) driver.Answer(platform::kAnswerOk, LoadResString(message));
  driver.Do([&](platform::FrameWindow&) {
    EXPECT_EQ(window->Tree().Control().Selected(), Entry(c.page));
    platform::Window* focus = platform::Windows().Focus();
    // Gives 1 for the real OK button, the id for another control, and 0 when nothing has the focus
    // or another window with the id 1 has it. So a focus on field 8312 gives 8312, and a namesake
    // of the OK button cannot pass as the button itself.
    focused = focus == ok ? 1 : focus != nullptr && focus->Id() != 1 ? focus->Id() : 0;
  });
  driver.Command(2);
  window->ShowModally();
  // The modem table is shared between tests, so the one this row may have filled is dropped.
  ResetModemTable();
  EXPECT_TRUE(driver.Finished()) << driver.StepsLeft() << " steps left";
  EXPECT_EQ(focused, c.focused);
  std::vector<std::string> texts;
  for (const platform::MessageBoxRecord& box : platform::Windows().MessageBoxes()) texts.push_back(box.text);
  std::vector<std::string> expected;
  for (unsigned message : c.messages) expected.push_back(LoadResString(message));
  // Compares just the leading boxes, because closing the window may add more. The minimum keeps
  // the range inside the list: with one box shown and two expected, a list of one is compared with
  // a list of two and the check fails.
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + std::min(texts.size(), expected.size())),
            expected);
}

void NoSteps(platform::TestDriver&) {}

// The CD's table of two modems.
void WriteModems(TempMachine& machine) {
  machine.WriteFile("E:\\ZOVINST\\TABLES\\MODEMS.FIL", "Alpha 56K ^ALPHA^1\nBeta ISDN ^BETA^2\n");
  // Called after the file is written, so that a table from before does not remain in use.
  ResetModemTable();
}

// Each row spoils one field and expects the focus on it, for example port "65536", one above the
// highest port number. Where several fields are wrong, there is a message for each of them and the
// focus goes to the first, as in AgentBothPortsTheFirst, which shows 9120 twice and ends on 9110.
INSTANTIATE_TEST_SUITE_P(
    Pages, ConfigTreeRefusalTest,
    ::testing::Values(
        RefusalCase{"IdentityServerName", {&ConfigObject::SelectQd}, nullptr, "Server identity",
                    [](platform::TestDriver& d) { d.SetText(8312, "NORTH 1"); }, {1610}, 8312},
        RefusalCase{"TcpipAddress", {&ConfigObject::SelectTcpip}, nullptr, "TCP/IP settings",
                    [](platform::TestDriver& d) { d.SetText(9007, "1921.168.1.10"); }, {500}, 9007},
        RefusalCase{"TcpipMask", {&ConfigObject::SelectTcpip}, nullptr, "TCP/IP settings",
                    [](platform::TestDriver& d) { d.SetText(9007, "10.0.0.1").SetText(9009, "255.x.0.0"); }, {501},
                    9009},
        RefusalCase{"TcpipRouter", {&ConfigObject::SelectTcpip}, nullptr, "TCP/IP settings",
                    [](platform::TestDriver& d) { d.SetText(9011, "10.0.0"); }, {500}, 9011},
        RefusalCase{"TcpipNameServer", {&ConfigObject::SelectTcpip}, nullptr, "TCP/IP settings",
                    [](platform::TestDriver& d) { d.SetText(9017, "10..0.1"); }, {500}, 9017},
        RefusalCase{"TcpipHostName", {&ConfigObject::SelectTcpip}, nullptr, "TCP/IP settings",
                    [](platform::TestDriver& d) { d.SetText(9013, "my/server"); }, {520}, 9013},
        RefusalCase{"TcpipDomainName", {&ConfigObject::SelectTcpip}, nullptr, "TCP/IP settings",
                    [](platform::TestDriver& d) { d.SetText(9015, "*.example.com"); }, {522}, 9015},
        RefusalCase{"TcpipAddressLeftByDhcp", {&ConfigObject::SelectTcpip}, nullptr, "TCP/IP settings",
                    [](platform::TestDriver& d) { d.SetText(9007, "10.1").Check(9020, true); }, {500}, 9007},
        RefusalCase{"AlertEmptyId", {}, nullptr, "Alerts", [](platform::TestDriver& d) { d.SetText(10005, ""); },
                    {10007}, 10005},
        RefusalCase{"AlertIdNotDigits", {}, nullptr, "Alerts", [](platform::TestDriver& d) { d.SetText(10005, "12a"); },
                    {10008}, 10005},
        RefusalCase{"LdapOnAFatDrive", {&ConfigObject::SelectLdap},
                    [](ConfigObject&, TempMachine& machine) { machine.AddDrive('D', "FAT", true, 2000000000, 1500000000); },
                    "LDAP directory", [](platform::TestDriver& d) { d.Select(11903, "D"); }, {11904}, 11903},
        RefusalCase{"AgentGatewayPort", {&ConfigObject::SelectPez}, nullptr, "PEZ agent",
                    [](platform::TestDriver& d) { d.SetText(9110, "65536"); }, {9120}, 9110},
        RefusalCase{"AgentLocalPort", {&ConfigObject::SelectPez}, nullptr, "PEZ agent",
                    [](platform::TestDriver& d) { d.SetText(9111, "8o"); }, {9120}, 9111},
        RefusalCase{"AgentBothPortsTheFirst", {&ConfigObject::SelectPez}, nullptr, "PEZ agent",
                    [](platform::TestDriver& d) { d.SetText(9110, "").SetText(9111, "70000"); }, {9120, 9120}, 9110},
        RefusalCase{"CacheSize", {&ConfigObject::SelectQd, &ConfigObject::SelectQapl386}, nullptr, "QAPL386 cache",
                    [](platform::TestDriver& d) { d.Check(9904, true).SetText(9905, "255"); }, {9920}, 9905},
        RefusalCase{"CacheAge", {&ConfigObject::SelectQd, &ConfigObject::SelectQapl386}, nullptr, "QAPL386 cache",
                    [](platform::TestDriver& d) { d.Check(9908, true).SetText(9912, "65536"); }, {9921}, 9912},
        RefusalCase{"CacheBufferIdle", {&ConfigObject::SelectQd, &ConfigObject::SelectQapl386}, nullptr,
                    "QAPL386 cache",
                    [](platform::TestDriver& d) { d.Check(9908, true).SetText(9913, "500001"); }, {9922}, 9913},
        RefusalCase{"CacheHeap", {&ConfigObject::SelectQd, &ConfigObject::SelectQapl386}, nullptr, "QAPL386 cache",
                    [](platform::TestDriver& d) { d.Check(9918, true).SetText(9919, "15"); }, {9923}, 9919},
        RefusalCase{"CacheEveryFieldTheFirst", {&ConfigObject::SelectQd, &ConfigObject::SelectQapl386}, nullptr,
                    "QAPL386 cache",
                    [](platform::TestDriver& d) {
                      // Each box is ticked before the field that goes with it is filled. The four
                      // spoiled fields give the messages 9920 to 9923 in the page's order, and the
                      // focus ends on the first, 9905.
                      d.Check(9904, true).SetText(9905, "1").Check(9908, true).SetText(9912, "x");
                      d.SetText(9913, "y").Check(9918, true).SetText(9919, "2");
                    },
                    {9920, 9921, 9922, 9923}, 9905},
        RefusalCase{"RemoteAccessNoPort", {&ConfigObject::SelectPpp},
                    [](ConfigObject& config, TempMachine& machine) {
                      // Message 545 is shared with the row RemoteAccessNoModem, so the focus tells
                      // the two apart: 12003 here, 12008 there.
                      WriteModems(machine);
                      config.pppProduct->comPort = "COM7";
                    },
                    "Remote access", [](platform::TestDriver& d) { d.Select(12018, 0); }, {545}, 12003},
        RefusalCase{"RemoteAccessNoModem", {&ConfigObject::SelectPpp},
                    // No modem table on the CD.
                    [](ConfigObject&, TempMachine&) { ResetModemTable(); },
                    "Remote access", [](platform::TestDriver& d) { d.Select(12003, 0).Select(12018, 0); }, {545},
                    12008},
        RefusalCase{"RemoteAccessNoFrameType", {&ConfigObject::SelectPpp},
                    [](ConfigObject& config, TempMachine& machine) {
                      WriteModems(machine);
                      // Cleared before the pages are built, so the page opens without a frame
                      // type; the port and the modem are chosen in the steps, which leaves this as
                      // the one thing to refuse.
                      config.pppProduct->lanType.clear();
                    },
                    "Remote access", [](platform::TestDriver& d) { d.Select(12003, 0).Select(12008, 0); }, {12019},
                    12018},
        // No single control: none of the adapter boxes, the serial ports of the machine.
        RefusalCase{"SerialPortsNone", {&ConfigObject::SelectQd},
                    [](ConfigObject& config, TempMachine&) {
                      // Choosing the UPS is what brings the serial ports page into the tree; both
                      // ports are then made unavailable, so the page is refused without any input.
                      config.SetQdInstallUps(1);
                      computerObj()->SetComAvailable(1, false);
                      computerObj()->SetComAvailable(2, false);
                    },
                    "Serial ports", NoSteps, {10106}, 1},
        RefusalCase{"ServerAdaptersNone", {&ConfigObject::SelectQd}, nullptr, "Server adapters",
                    [](platform::TestDriver& d) { d.Check(9305, false); }, {507}, 1}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
