#include "ui/start_dialogs.h"

#include <gtest/gtest.h>

#include "core/config_object.h"
#include "platform/text.h"
#include "support/product_machine.h"

namespace {

class DefaultServerIdentityTest : public ProductTest {};

TEST_F(DefaultServerIdentityTest, EmptyValuesTakeTheirDefaults) {
  ConfigObject* config = PublishConfig();
  SetDefaultServerIdentity();
  EXPECT_EQ(config->GetQdDomain(), "DOMAIN");
  const std::string& server = config->GetQdServerName();
  ASSERT_EQ(server.size(), 9u) << server;
  EXPECT_EQ(server.substr(0, 6), "SERVER");
  EXPECT_TRUE(platform::IsDigits(server.substr(6))) << server;
  EXPECT_EQ(config->GetQdAdminUserId(), "ADMIN");
}

TEST_F(DefaultServerIdentityTest, ValuesAlreadyGivenStay) {
  ConfigObject* config = PublishConfig();
  config->SetQdDomain("OFFICE");
  config->SetQdServerName("FILES01");
  config->SetQdAdminUserId("JSMITH");
  SetDefaultServerIdentity();
  EXPECT_EQ(config->GetQdDomain(), "OFFICE");
  EXPECT_EQ(config->GetQdServerName(), "FILES01");
  EXPECT_EQ(config->GetQdAdminUserId(), "JSMITH");
}

}  // namespace
