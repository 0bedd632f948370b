/*
 * Checks the browser page both ways: options set in the configuration appear in its check boxes,
 * and Validate stores the boxes back and returns 1.
 */
#include "ui/browser_page.h"

#include <gtest/gtest.h>

#include "platform/buttons.h"
#include "platform/user_input.h"
#include "tests/ui/page_test_support.h"

namespace {

class BrowserPageTest : public PageTest {
 protected:
  static bool Checked(TBrowserPage& page, int id) { return page.Find<platform::CheckBox>(id)->IsChecked(); }
};

TEST_F(BrowserPageTest, TheBoxesShowTheOptionsAndStoreWhatTheUserLeaves) {
  config->SetNetscapeConvertBrowser(1);
  config->SetNetscapeConvertQl(0);
  config->SetNetscapeAssociateHtml(1);
  TBrowserPage page(*tree);
  EXPECT_TRUE(Checked(page, 11805));
  EXPECT_FALSE(Checked(page, 11806));
  EXPECT_TRUE(Checked(page, 11807));
  // One box goes off, one goes on and 11805 is left alone, so both changes and an untouched value
  // are stored.
  platform::UserInput::Check(page, 11807, false);
  platform::UserInput::Check(page, 11806, true);
  ASSERT_EQ(page.Validate(), 1);
  EXPECT_EQ(config->IsNetscapeConvertBrowser(), 1);
  EXPECT_EQ(config->IsNetscapeConvertQl(), 1);
  EXPECT_EQ(config->IsNetscapeAssociateHtml(), 0);
}

TEST_F(BrowserPageTest, RefreshShowsAnOptionTurnedOnButNeverClearsABox) {
  config->SetNetscapeConvertBrowser(1);
  config->SetNetscapeConvertQl(0);
  TBrowserPage page(*tree);
  config->SetNetscapeConvertBrowser(0);
  config->SetNetscapeConvertQl(1);
  // Both options were flipped after the page was built: 11806 becomes checked, while 11805 stays
  // checked although its option is now 0.
  page.Refresh();
  EXPECT_TRUE(Checked(page, 11805));
  EXPECT_TRUE(Checked(page, 11806));
}

}  // namespace
