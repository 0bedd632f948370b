/*
 * Fills the fields of the PEZ agent page, calls Validate and compares the product's ports and
 * options with what was typed. The product has to be set before the page is built, because the
 * page takes its first texts from it. Validate stores the values it accepts, leaves a refused port
 * as it was and marks it, and ShowError afterwards gives one message for each marked port.
 */
#include "ui/pez_agent_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/entry_field.h"
#include "platform/test_driver.h"
#include "products/pez_product.h"
#include "tests/ui/page_test_support.h"

namespace {

class PezAgentPageTest : public PageTest {
 protected:
  PezProduct& Product() { return *config->pezProduct; }
  // SetText puts the text in whole, so even a letter such as the one in "80a" reaches Validate
  // instead of being stopped at the keyboard.
  void Type(TPezAgentPage& page, int id, const std::string& text) { page.Find<platform::EntryField>(id)->SetText(text); }
};

struct PortCase {
  const char* name;
  std::string typed;
  bool valid;
  std::string stored;  // what the product keeps afterwards
};

std::ostream& operator<<(std::ostream& out, const PortCase& c) { return out << c.name; }

class PezPortCases : public PezAgentPageTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PezPortCases, BothPortsFollowTheSameRule) {
  const PortCase& c = GetParam();
  for (int field : {9110, 9111}) {
    // Both ports start from 9494 on each round. The field not under test is thus valid, the result
    // depends on the typed one alone, and 9494 afterwards proves that a refused value was not
    // stored.
    Product().gatewayPort = Product().localPort = "9494";
    TPezAgentPage page(*tree);
    Type(page, field, c.typed);
    EXPECT_EQ(page.Validate() != 0, c.valid) << field;
    EXPECT_EQ(field == 9110 ? Product().gatewayPort : Product().localPort, c.stored) << field;
    EXPECT_EQ(field == 9110 ? page.IsGatewayPortBad() : page.IsLocalPortBad(), !c.valid) << field;
  }
}

// The range is 0 to 65535 with both ends included. A port is stored as a number would be written,
// so "00080" becomes "80". An empty field is refused, not read as 0, and a trailing blank is
// refused, not trimmed.
INSTANTIATE_TEST_SUITE_P(Ports, PezPortCases,
                         ::testing::Values(PortCase{"Zero", "0", true, "0"},
                                           PortCase{"Highest", "65535", true, "65535"},
                                           PortCase{"LeadingZeroDropped", "00080", true, "80"},
                                           PortCase{"OneTooHigh", "65536", false, "9494"},
                                           PortCase{"Empty", "", false, "9494"},
                                           PortCase{"Letter", "80a", false, "9494"},
                                           PortCase{"TrailingBlank", "80 ", false, "9494"}),
                         [](const ::testing::TestParamInfo<PortCase>& info) { return std::string(info.param.name); });

TEST_F(PezAgentPageTest, ThePageShowsTheProductsSettingsWithTheirLimits) {
  Product().options = "-v";
  TPezAgentPage page(*tree);
  EXPECT_EQ(page.Find<platform::EntryField>(9110)->Text(), "9494");
  EXPECT_EQ(page.Find<platform::EntryField>(9111)->Text(), "9494");
  EXPECT_EQ(page.Find<platform::EntryField>(9112)->Text(), "-v");
  // Five characters are enough for 65535 but also let 65536 or 99999 in, so the limit does not
  // replace the range check.
  EXPECT_EQ(page.Find<platform::EntryField>(9110)->Limit(), 5);
  EXPECT_EQ(page.Find<platform::EntryField>(9112)->Limit(), 1024);
}

TEST_F(PezAgentPageTest, BothPortsBadAreTwoRefusalsAndTheOptionsAreStoredAnyway) {
  TPezAgentPage page(*tree);
  Type(page, 9110, "99999");
  Type(page, 9111, "x");
  Type(page, 9112, "/trace on");
  ASSERT_EQ(page.Validate(), 0);
  // The options are stored although Validate returned 0: a refused port does not hold back the
  // rest of the page.
  EXPECT_EQ(Product().options, "/trace on");
  platform::TestDriver driver;
  // Two answers are queued because two boxes follow, one for each bad port, with the same text.
  driver.Answer(platform::kAnswerOk).Answer(platform::kAnswerOk);
  page.ShowError();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"A port is a number from 0 to 65535.",
                                                      "A port is a number from 0 to 65535."}));
}

}  // namespace
