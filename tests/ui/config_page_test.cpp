/*
 * Places a small page inside the configuration window and checks that Enter, Escape and Tab
 * pressed in the page act on the window around it. The steps are queued on a TestDriver before
 * ShowModally, which plays them and returns 1 for OK or 2 for Cancel. The page adds two focus
 * traps of its own, with ids 2 and 1, at the ends of its tab order.
 */
#include "ui/config_page.h"

#include <gtest/gtest.h>

#include "platform/test_driver.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/config_tree_window.h"

namespace {

constexpr const char* kPage =
    "dialog 600 0 0 300 200 A page\n"
    "  control 601 entryfield 10 150 100 20 group tabstop\n"
    "  control 602 entryfield 10 120 100 20 tabstop\n"
    "  control 603 pushbutton 10 80 80 20 tabstop text=Details...\n"
    "end\n";

class TestPage : public TConfigPage {
 public:
  explicit TestPage(platform::Window* window) : TConfigPage(600, window, window) {}
  int Validate() override { return 1; }
  void ShowError() override {}
  int details = 0;

 protected:
  bool HandleCommand(platform::Event& event) override {
    // Only 603 is taken here; other commands go on to the base class, whose routing is what these
    // tests examine.
    if (event.id == 603) {
      ++details;
      return true;
    }
    return TConfigPage::HandleCommand(event);
  }
};

class ConfigPageTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    UseLibrary(kPage);
  }
};

TEST_F(ConfigPageTest, EnterInsideAPageIsTheConfigurationWindowsOk) {
  TConfigTreeWindow tree(nullptr);
  TestPage page(&tree);
  page.Show();
  platform::TestDriver driver;
  driver.ExpectDialog(8200).Do([&](platform::FrameWindow&) { page.Child(602)->SetFocus(); })
      .PressKey(platform::Key::kEnter)
      .Answer(platform::kAnswerOk);  // the window's confirmation
  EXPECT_EQ(tree.ShowModally(), 1);
  // OK ended the window around the page, not the page itself.
  EXPECT_FALSE(page.IsDismissed());
}

TEST_F(ConfigPageTest, EscapeInsideAPageIsTheConfigurationWindowsCancelAndOtherCommandsStayWithThePage) {
  TConfigTreeWindow tree(nullptr);
  TestPage page(&tree);
  page.Show();
  platform::TestDriver driver;
  driver.ExpectDialog(8200).Press(603).Do([&](platform::FrameWindow&) { page.Child(601)->SetFocus(); })
      .PressKey(platform::Key::kEscape);
  EXPECT_EQ(tree.ShowModally(), 2);
  EXPECT_EQ(page.details, 1);
}

TEST_F(ConfigPageTest, TabbingOutOfEitherEndOfAPageLeadsBackIntoTheWindow) {
  TConfigTreeWindow tree(nullptr);
  TestPage page(&tree);
  page.Show();
  platform::Window* focusAfterLast = nullptr;
  platform::Window* focusAfterFirst = nullptr;
  platform::TestDriver driver;
  driver.ExpectDialog(8200)
      .Do([&](platform::FrameWindow&) { page.Child(603)->SetFocus(); })
      .PressKey(platform::Key::kTab)
      .Do([&](platform::FrameWindow&) {
        // Read in a step of its own after the key, and within the run, while the window still has
        // the focus to report.
        focusAfterLast = platform::Windows().Focus();
        page.Child(601)->SetFocus();
      })
      .PressKey(platform::Key::kBackTab)
      .Do([&](platform::FrameWindow&) { focusAfterFirst = platform::Windows().Focus(); })
      .Press(2);
  tree.ShowModally();
  // Tabbing forward past the last control leads to Cancel, and tabbing back past the first leads
  // to the tree.
  EXPECT_EQ(focusAfterLast, tree.Child(kConfigTreeCancelId));
  EXPECT_EQ(focusAfterFirst, tree.Child(kConfigTreeControlId));
}

TEST_F(ConfigPageTest, TheTrapsSitFirstAndLastInThePagesOrderAndTakeNoRoom) {
  TConfigTreeWindow tree(nullptr);
  TestPage page(&tree);
  tree.Show();
  page.Show();
  std::vector<platform::Window*> order = page.TabOrder();
  // Three controls from the template and the two traps.
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order.front()->Id(), 2);
  EXPECT_EQ(order.back()->Id(), 1);
  EXPECT_EQ(order.front()->Bounds(), platform::Rect{});
  EXPECT_EQ(order.back()->Bounds(), platform::Rect{});
}

TEST_F(ConfigPageTest, WithoutAConfigurationWindowTheTrapsSimplyTakeTheFocus) {
  platform::Window holder(7, nullptr, nullptr, platform::Rect{0, 0, 400, 300});
  holder.Show();
  TestPage page(&holder);
  page.Show();
  page.Child(603)->SetFocus();
  page.MoveFocus(true);
  // Delivers anything posted when the trap took the focus, so a late move of the focus would show.
  // With a plain window as parent it stays on trap 1.
  platform::Windows().DispatchPosted();
  ASSERT_NE(platform::Windows().Focus(), nullptr);
  EXPECT_EQ(platform::Windows().Focus()->Id(), 1);
  EXPECT_EQ(platform::Windows().Focus()->Parent(), &page);
}

}  // namespace
