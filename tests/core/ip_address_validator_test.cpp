/*
 * Feeds texts to IpAddressValidator and checks the returned flag together with the two public id
 * fields. The table test makes a new validator for each row, so no id can leak in from an earlier
 * one, while the second test keeps one object to show what survives between calls.
 */
#include "core/ip_address_validator.h"

#include <gtest/gtest.h>

namespace {

// A wrong number of parts gives 500 even when the text holds letters, as with abc; 501 needs four
// parts with a non-digit among them, as in 1.2.x.4.
TEST(IpAddressValidatorTest, ChecksDottedAddresses) {
  struct {
    const char* text;
    bool invalid;
    int messageId;
  } cases[] = {
      {"", false, 0},
      {"9.37.1.254", false, 0},
      {"192.168.100.1", false, 0},
      {"0.0.0.0", false, 0},
      {"255.255.255.255", false, 0},
      {"010.001.1.10", false, 0},
      // No TCP/IP stack takes a part above 255.
      {"300.1.1.1", true, 500},
      {"10.1.1.300", true, 500},
      {"10.1.256.1", true, 500},
      {"999.999.999.999", true, 500},
      {"1.2.3", true, 500},
      {"1.2.3.4.5", true, 500},
      {"1.2.3.1234", true, 500},
      {"1.2..4", true, 500},
      {".1.2.3", true, 500},
      {"1.2.3.", true, 500},
      {"1.2.x.4", true, 501},
      {"1.2.3.4 ", true, 501},
      {"-1.2.3.4", true, 501},
      {"abc", true, 500},
  };
  for (const auto& c : cases) {
    IpAddressValidator validator;
    EXPECT_EQ(validator.messageId, 0);
    EXPECT_EQ(validator.titleId, 0);
    validator.titleId = 502;
    EXPECT_EQ(validator.IsInvalid(c.text), c.invalid) << c.text;
    EXPECT_EQ(validator.messageId, c.messageId) << c.text;
    EXPECT_EQ(validator.titleId, 502) << c.text;
  }
}

TEST(IpAddressValidatorTest, ValidTextKeepsTheLastError) {
  IpAddressValidator validator;
  EXPECT_TRUE(validator.IsInvalid("1.2.3"));
  // A valid text does not reset messageId, so callers must go by the returned flag.
  EXPECT_FALSE(validator.IsInvalid("1.2.3.4"));
  EXPECT_EQ(validator.messageId, 500);
  EXPECT_FALSE(validator.IsInvalid(""));
  EXPECT_EQ(validator.messageId, 500);
  EXPECT_TRUE(validator.IsInvalid("1.2.3.z"));
  EXPECT_EQ(validator.messageId, 501);
}

}  // namespace
