/*
 * Builds HelpInstance objects from a help file and a table of window and panel ids, shows help for
 * short-lived frame windows, and reads from the window system which panels appeared. The fixture
 * writes the help file before an instance is made, because the constructor throws when it finds
 * none. The early tests use a file of two panels to tell a missing table entry from a missing
 * panel. The later ones check the program's own table pair by pair, then as a whole, and finally
 * against the sample help file and the resource library.
 */
#include "ui/help_instance.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/frame_window.h"
#include "platform/help_manager.h"
#include "platform/resources.h"
#include "platform/window_system.h"
#include "tests/ui/dialog_test_support.h"

namespace {

// A panel is a line with its number and title, followed by its text. Panel 5800, to which the
// table sends window 8100, is left out on purpose of the refusal test.
constexpr const char* kPanels = "panel 5950 Configuration\nPages.\npanel 2213 User Information\nNames.\n";

class HelpInstanceTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The instances name the file without a drive, as \ZOVINST\VQHELP.HLP, and it is found here on
    // C:.
    machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", kPanels);
  }
  // The window lives only for this call. Shown reads the window system's own record, so the panels
  // can still be checked after the window is gone.
  static int ShowFor(HelpInstance& help, int windowId) {
    platform::FrameWindow window(windowId, nullptr, nullptr, platform::Rect{0, 0, 10, 10}, "W");
    return help.Show(window);
  }
  static std::vector<int> Shown() { return platform::Windows().HelpPanelsShown(); }
};

TEST_F(HelpInstanceTest, AWindowOfTheTableShowsItsPanelAndOneWithoutAnEntryShowsNothing) {
  HelpInstance help("Help", "\\ZOVINST\\VQHELP.HLP", helpTable, kHelpTableLength);
  EXPECT_EQ(ShowFor(help, 8200), 1);
  // Window 1200 has no entry in the table, yet Show returns 1: nothing to show is not a failure.
  // The list of panels, not the return value, tells that only 5950 appeared.
  EXPECT_EQ(ShowFor(help, 1200), 1);
  EXPECT_EQ(Shown(), std::vector<int>{5950});
}

TEST_F(HelpInstanceTest, APanelTheHelpFileLacksIsRefused) {
  HelpInstance help("Help", "\\ZOVINST\\VQHELP.HLP", helpTable, kHelpTableLength);
  // The table does have a panel for 8100, number 5800, but the help file does not. That is the
  // case in which Show returns 0.
  EXPECT_EQ(ShowFor(help, 8100), 0);
  EXPECT_TRUE(Shown().empty());
}

struct LengthCase {
  const char* name;
  int length;
  std::vector<int> shown;
};

// Googletest finds this function through the type of its argument, so it has to stay in the
// namespace of LengthCase.
void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

class HelpTableLengthTest : public HelpInstanceTest, public ::testing::WithParamInterface<LengthCase> {};

// A table whose last pair is 17280 -> 2213, with one int more behind it.
TEST_P(HelpTableLengthTest, AnOddLengthLosesItsLastIntAndNoLengthMeansNoTable) {
  // The length counts ints, not pairs. With 5, the pairs are 8200 -> 5950 and 17280 -> 2213, and
  // the lone 1200 is dropped; taking it as a window would read its panel from beyond the array.
  const int table[] = {8200, 5950, 17280, 2213, 1200};
  HelpInstance help("Help", "\\ZOVINST\\VQHELP.HLP", table, GetParam().length);
  ShowFor(help, 17280);
  ShowFor(help, 1200);
  EXPECT_EQ(Shown(), GetParam().shown);
}

// With length 2 the table ends after 8200 -> 5950, so 17280 is no longer found although its pair
// is in the array. Zero and negative lengths give an empty table rather than an error.
INSTANTIATE_TEST_SUITE_P(Table, HelpTableLengthTest,
                         ::testing::Values(LengthCase{"Odd", 5, {2213}}, LengthCase{"Zero", 0, {}},
                                           LengthCase{"Negative", -4, {}}, LengthCase{"OnePairOnly", 2, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the program's help table ---------------------------------------------------------------

struct HelpPair {
  int window;
  int panel;
};

void PrintTo(const HelpPair& p, std::ostream* out) { *out << p.window; }

// Each window and its panel, in the order the table is stored.
const HelpPair kHelpPairs[] = {
    {4350, 6088},  {4800, 6090},  {4900, 6100},  {8100, 5800},  {8200, 5950},  {8300, 5960},  {8400, 6030},
    {8700, 6050},  {9000, 6066},  {9100, 6070},  {9200, 6075},  {9300, 6020},  {9400, 7000},  {9500, 6080},
    {9700, 6089},  {9800, 6087},  {9900, 7100},  {10000, 7150}, {10100, 7200}, {11600, 6097}, {11700, 7050},
    {11800, 6118}, {11900, 6119}, {12000, 6063}, {12200, 7220}, {12300, 7240}, {12400, 7300}, {12600, 6095},
    {15000, 5955}, {17000, 5945}, {17100, 5930}, {17200, 5940}, {17300, 5970}, {1100, 2451},  {1400, 2455},
    {1600, 2550},  {1700, 2600},  {2000, 2615},  {2400, 2700},  {2500, 2750},  {2600, 2790},  {2800, 2800},
    {2900, 2850},  {3100, 2900},  {3200, 2950},  {3300, 3000},  {4100, 2860},  {4200, 2865},  {4300, 2870},
    {4400, 2890},  {5000, 2910},  {5200, 2650},  {6600, 2660},  {13000, 2410}, {13100, 2630}, {25100, 2620},
    {15700, 2796}, {13200, 2655}, {17280, 2213}, {8070, 2775},
};

class HelpTablePairTest : public HelpInstanceTest, public ::testing::WithParamInterface<HelpPair> {
 protected:
  void SetUp() override {
    HelpInstanceTest::SetUp();
    std::string panels;
    for (const HelpPair& pair : kHelpPairs) panels += "panel " + std::to_string(pair.panel) + " Panel\nText.\n";
    // This replaces the two-panel file that the base SetUp wrote under the same name, so that no
    // window of the table fails for want of its panel.
    machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", panels);
  }
};

TEST_P(HelpTablePairTest, TheWindowShowsItsOwnPanel) {
  HelpInstance help("Help", "\\ZOVINST\\VQHELP.HLP", helpTable, kHelpTableLength);
  EXPECT_EQ(ShowFor(help, GetParam().window), 1);
  EXPECT_EQ(Shown(), std::vector<int>{GetParam().panel});
}

// The window id becomes part of the test's name, so a window may stand in kHelpPairs only once:
// googletest does not accept two equal names in a suite.
INSTANTIATE_TEST_SUITE_P(Table, HelpTablePairTest, ::testing::ValuesIn(kHelpPairs),
                         [](const auto& info) { return "Window" + std::to_string(info.param.window); });

TEST(HelpTable, HoldsThesePairsAndNoOtherInTheirOrder) {
  std::vector<int> expected;
  // The pairs are flattened to window, panel, window, panel, as helpTable stores them: the
  // expected list starts 4350, 6088, 4800, 6090. A new entry in the program's table needs its pair
  // at the same place here.
  for (const HelpPair& pair : kHelpPairs) expected.insert(expected.end(), {pair.window, pair.panel});
  EXPECT_EQ(std::vector<int>(helpTable, helpTable + kHelpTableLength), expected);
}

// F1 in every window of the table that the resource library has shows a panel of the
// sample's help file, with a title and a text.
TEST(SampleHelpFile, HasAPanelForEveryWindowOfTheTable) {
  // The sample is loaded straight from the source tree, not through the simulated machine, so the
  // shipped text itself is checked.
  std::unique_ptr<platform::HelpManager> help =
      platform::HelpManager::CreateFromFile("Help", std::string(VELMORAD_SOURCE_DIR) + "/examples/c/ZOVINST/VQHELP.HLP");
  ASSERT_NE(help, nullptr);
  std::optional<platform::ResourceLibrary> library =
      platform::ResourceLibrary::Load(std::string(VELMORAD_SOURCE_DIR) + "/resources/vqres.txt");
  int windows = 0;
  for (const HelpPair& pair : kHelpPairs) {
    if (library->Dialog(pair.window) == nullptr) continue;  // no window carries the id
    ++windows;
    const platform::HelpPanel* panel = help->Panel(pair.panel);
    ASSERT_NE(panel, nullptr) << "window " << pair.window << " panel " << pair.panel;
    EXPECT_FALSE(panel->title.empty()) << pair.panel;
    EXPECT_GE(panel->text.size(), 40u) << pair.panel;
  }
  // Windows without a dialog are skipped above, so this keeps the test from passing on a nearly
  // empty library: of the 60 pairs, at most five may lack one.
  EXPECT_GE(windows, 55);
  // The terminal shows no drive window beside the product selection.
  EXPECT_EQ(help->Panel(5800)->text.find("drive window beside"), std::string::npos);
}

TEST_F(HelpInstanceTest, WithoutAHelpFileNoInstanceIsMade) {
  EXPECT_THROW(HelpInstance("Help", "\\ZOVINST\\NONE.HLP", helpTable, kHelpTableLength), HelpInstance::nolibrary);
}

}  // namespace
