#include "ui/help_instance.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_window.h"
#include "platform/window_system.h"
#include "tests/ui/dialog_test_support.h"

namespace {

constexpr const char* kPanels = "panel 5950 Configuration\nPages.\npanel 2213 User Information\nNames.\n";

class HelpInstanceTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", kPanels);
  }
  static int ShowFor(HelpInstance& help, int windowId) {
    platform::FrameWindow window(windowId, nullptr, nullptr, platform::Rect{0, 0, 10, 10}, "W");
    return help.Show(window);
  }
  static std::vector<int> Shown() { return platform::Windows().HelpPanelsShown(); }
};

TEST_F(HelpInstanceTest, AWindowOfTheTableShowsItsPanelAndOneWithoutAnEntryShowsNothing) {
  HelpInstance help("Help", "\\ZOVINST\\VQHELP.HLP", helpTable, kHelpTableLength);
  EXPECT_EQ(ShowFor(help, 8200), 1);
  EXPECT_EQ(ShowFor(help, 1200), 1);
  EXPECT_EQ(Shown(), std::vector<int>{5950});
}

TEST_F(HelpInstanceTest, APanelTheHelpFileLacksIsRefused) {
  HelpInstance help("Help", "\\ZOVINST\\VQHELP.HLP", helpTable, kHelpTableLength);
  EXPECT_EQ(ShowFor(help, 8100), 0);
  EXPECT_TRUE(Shown().empty());
}

struct LengthCase {
  const char* name;
  int length;
  std::vector<int> shown;
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

class HelpTableLengthTest : public HelpInstanceTest, public ::testing::WithParamInterface<LengthCase> {};

// A table whose last pair is 17280 -> 2213, with one int more behind it.
TEST_P(HelpTableLengthTest, AnOddLengthLosesItsLastIntAndNoLengthMeansNoTable) {
  const int table[] = {8200, 5950, 17280, 2213, 1200};
  HelpInstance help("Help", "\\ZOVINST\\VQHELP.HLP", table, GetParam().length);
  ShowFor(help, 17280);
  ShowFor(help, 1200);
  EXPECT_EQ(Shown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, HelpTableLengthTest,
                         ::testing::Values(LengthCase{"Odd", 5, {2213}}, LengthCase{"Zero", 0, {}},
                                           LengthCase{"Negative", -4, {}}, LengthCase{"OnePairOnly", 2, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpInstanceTest, WithoutAHelpFileNoInstanceIsMade) {
  EXPECT_THROW(HelpInstance("Help", "\\ZOVINST\\NONE.HLP", helpTable, kHelpTableLength), HelpInstance::nolibrary);
}

}  // namespace
