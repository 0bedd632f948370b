/*
 * Checks that a drive letter is accepted from A to Z in either case and comes back upper-cased,
 * and that a path is built only on such a letter.
 */
#include "core/drive_letter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LetterCase {
  char given;
  char drive;
};

TEST(DriveLetterTest, OnlyTheLettersAToZNameADriveAndSmallOnesAreUpperCased) {
  // '@', '[', '`' and '{' are the direct neighbours of the two letter ranges, so a bound that is
  // off by one fails here.
  const LetterCase cases[] = {{'A', 'A'}, {'C', 'C'}, {'Z', 'Z'},  {'a', 'A'},  {'d', 'D'},
                              {'z', 'Z'}, {'@', 0},   {'[', 0},    {'`', 0},    {'{', 0},
                              {'\\', 0},  {' ', 0},   {'\0', 0},   {'1', 0},    {'\xC4', 0}};
  for (const LetterCase& c : cases) EXPECT_EQ(AsDriveLetter(c.given), c.drive) << static_cast<int>(c.given);
}

TEST(DriveLetterTest, APathIsBuiltOnlyOnADrive) {
  EXPECT_EQ(OnDrive('C', "\\CONFIG.SYS"), "C:\\CONFIG.SYS");
  EXPECT_EQ(OnDrive('e', "\\ZOVINST"), "E:\\ZOVINST");
  EXPECT_EQ(OnDrive('D', ""), "D:");
  for (char noDrive : {'\0', '\\', ' ', '5', '~'}) {
    EXPECT_EQ(OnDrive(noDrive, "\\CONFIG.SYS"), "") << static_cast<int>(noDrive);
  }
}

}  // namespace
