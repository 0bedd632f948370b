/*
 * Tests the alert page, which edits a workstation ID and a few choices and stores them in the
 * configuration. Validate checks the typed ID and returns nonzero when it is accepted; after a
 * refusal ShowError displays the reason. Without a stored ID the page derives one from the server
 * name and keeps following that name until the user edits the field between Refresh and Leave.
 */
#include "ui/alert_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/buttons.h"
#include "platform/entry_field.h"
#include "platform/test_driver.h"
#include "platform/user_input.h"
#include "tests/ui/page_test_support.h"

namespace {

class AlertPageTest : public PageTest {
 protected:
  static platform::EntryField& Id(TAlertPage& page) { return *page.Find<platform::EntryField>(10005); }
};

// For a refused ID, stored is the value the configuration had before, which the test sets to
// 11111111.
struct IdCase {
  const char* name;
  std::string typed;
  int message;  // 0: valid
  std::string stored;
};

std::ostream& operator<<(std::ostream& out, const IdCase& c) { return out << c.name; }

// AlertPageTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class WorkstationIdCases : public AlertPageTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(WorkstationIdCases, TheIdIsOneToEightDigits) {
  const IdCase& c = GetParam();
  config->SetYarbWorkstationId("11111111");
  TAlertPage page(*tree);
  platform::UserInput::SetText(page, 10005, c.typed);
  EXPECT_EQ(page.Validate() != 0, c.message == 0);
  EXPECT_EQ(config->GetYarbWorkstationId(), c.stored);
  if (c.message != 0) {
    platform::TestDriver driver;
    // The answer is queued before ShowError because the message box waits for one.
    driver.Answer(platform::kAnswerOk);
    page.ShowError();
    ASSERT_EQ(platform::Windows().MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageTexts()[0], c.message == 10007 ? "Type a workstation ID of one to eight digits."
                                                    : "The workstation ID can hold only the digits 0 to 9.");
  }
}

// The field itself cuts nine digits to eight, so Validate sees a valid ID. Blanks count as
// characters that aren't digits, which gives a different message from an empty field.
INSTANTIATE_TEST_SUITE_P(
    Ids, WorkstationIdCases,
    ::testing::Values(IdCase{"LeadingZerosKeptAsTyped", "00012345", 0, "00012345"},
                      IdCase{"OneDigit", "7", 0, "7"},
                      IdCase{"NineDigitsKeepTheFieldsEight", "123456789", 0, "12345678"},
                      IdCase{"Empty", "", 10007, "11111111"},
                      IdCase{"ALetter", "1234A678", 10008, "11111111"},
                      IdCase{"BlanksOnly", "   ", 10008, "11111111"}),
    [](const ::testing::TestParamInfo<IdCase>& info) { return std::string(info.param.name); });

TEST_F(AlertPageTest, TheChoicesAreShownAndStoredEvenWhenTheIdIsRefused) {
  config->SetYarbDisplayMsg(1);
  config->SetYarbRouteAlertsToQuimble(0);
  TAlertPage page(*tree);
  EXPECT_TRUE(page.Find<platform::CheckBox>(10001)->IsChecked());
  EXPECT_TRUE(page.Find<platform::RadioButton>(10004)->IsChecked());
  platform::UserInput::Check(page, 10001, false);
  platform::UserInput::Check(page, 10003, true);
  // The empty ID makes Validate fail, yet both choices must reach the configuration.
  platform::UserInput::SetText(page, 10005, "");
  ASSERT_EQ(page.Validate(), 0);
  EXPECT_EQ(config->IsYarbDisplayMsg(), 0);
  EXPECT_EQ(config->IsYarbRouteAlertsToQuimble(), 1);
}

TEST_F(AlertPageTest, WithoutAStoredIdItIsMadeFromTheServerName) {
  config->SetQdServerName("SERVRX42");
  // A stored ID of blanks counts as none.
  config->SetYarbWorkstationId("  ");
  TAlertPage page(*tree);
  EXPECT_TRUE(page.IsIdDerived());
  // Each letter becomes a 0 and digits stay in place, so SERVRX42 gives six zeros and 42.
  EXPECT_EQ(Id(page).Text(), "00000042");
  page.DeriveWorkstationId("ABCDEFG123");
  EXPECT_EQ(Id(page).Text(), "00000001") << "the name is cut after its eighth character";
}

TEST_F(AlertPageTest, AStoredIdDoesNotFollowTheServerName) {
  config->SetQdServerName("SERVX42");
  config->SetYarbWorkstationId("555");
  TAlertPage page(*tree);
  EXPECT_FALSE(page.IsIdDerived());
  // A new server name has no effect on an ID that came from the configuration.
  page.DeriveWorkstationId("SERVX77");
  EXPECT_EQ(Id(page).Text(), "555");
}

TEST_F(AlertPageTest, TheIdFollowsTheServerNameUntilTheUserEditsItOnThePage) {
  config->SetQdServerName("");
  TAlertPage page(*tree);
  page.DeriveWorkstationId("SRV11");
  // Refresh and Leave bracket a visit to the page; one without typing leaves the ID derived.
  page.Refresh();
  page.Leave();
  EXPECT_TRUE(page.IsIdDerived()) << "a visit without a change";
  page.DeriveWorkstationId("SRV22");
  EXPECT_EQ(Id(page).Text(), "00022");

  page.Refresh();
  // The 9 is added to the derived 00022, which makes 000229. From then on the ID is the user's
  // own, and SRV33 no longer replaces it.
  platform::UserInput::Type(page, 10005, "9");
  page.Leave();
  EXPECT_FALSE(page.IsIdDerived());
  page.DeriveWorkstationId("SRV33");
  EXPECT_EQ(Id(page).Text(), "000229");
  ASSERT_EQ(page.Validate(), 1);
  EXPECT_EQ(config->GetYarbWorkstationId(), "000229");
}

}  // namespace
