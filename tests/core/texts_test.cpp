/*
 * Checks the text helpers: loading numbered texts from a resource library, filling placeholders,
 * writing flags, choosing the larger number and drawing pseudo-random characters. Loading and
 * filling are meant to be chained, so a filled template may itself be filled again with further
 * pairs. Any failure to find a text gives an empty string and clears old content in the output.
 * The random generator keeps its state between calls, so its tests fix the clock and then reset
 * the state before the first draw.
 */
#include "core/texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "support/temp_machine.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// A machine whose resource library is a small file of the test's own texts.
class TextsTest : public ::testing::Test {
 protected:
  // Binary mode keeps the bytes of the content as given. The library has to be set before the
  // first text is loaded from it.
  void UseLibrary(const std::string& content) {
    std::filesystem::path file = machine.Folder() / "texts.txt";
    std::ofstream(file, std::ios::binary) << content;
    machine.Set("host", "resources", file.string());
  }
  TempMachine machine;
};

struct SubstituteCase {
  const char* name;
  std::string templateText;
  SubstitutionPairs pairs;
  std::string expected;
};

class SubstituteKeysTest : public ::testing::TestWithParam<SubstituteCase> {};

TEST_P(SubstituteKeysTest, FillsEveryOccurrencePairAfterPair) {
  const SubstituteCase& c = GetParam();
  // The old content must vanish completely, which shows that the output is replaced and not
  // appended to.
  std::string out = "old content";
  SubstituteKeys(out, c.templateText, c.pairs);
  EXPECT_EQ(out, c.expected);
  EXPECT_EQ(SubstituteKeys(c.templateText, c.pairs), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubstituteKeysTest,
    ::testing::Values(
        SubstituteCase{"no_placeholders_no_pairs", "Plain text.", {}, "Plain text."},
        SubstituteCase{"empty_template", "", {{"%Drive", "D"}}, ""},
        SubstituteCase{"key_twice", "%Drive is full; choose %Drive again.", {{"%Drive", "D"}},
                       "D is full; choose D again."},
        SubstituteCase{"shorter_key_matches_longer_placeholder", "%DriveSpace on %Drive",
                       {{"%Drive", "C"}}, "CSpace on C"},
        SubstituteCase{"longer_key_first", "%DriveSpace on %Drive",
                       {{"%DriveSpace", "12 MB"}, {"%Drive", "C"}}, "12 MB on C"},
        SubstituteCase{"value_holding_later_key", "Error: %A", {{"%A", "%B in file"}, {"%B", "line 3"}},
                       "Error: line 3 in file"},
        SubstituteCase{"value_holding_earlier_key_stays", "%B then %A", {{"%B", "x"}, {"%A", "%B"}}, "x then %B"},
        SubstituteCase{"value_holding_its_own_key", "[%Name]", {{"%Name", "%Name%Name"}}, "[%Name%Name]"},
        SubstituteCase{"percent_sign_stays", "100% done with %Product", {{"%Product", "Server"}},
                       "100% done with Server"},
        SubstituteCase{"keys_case_sensitive", "%drive and %Drive", {{"%Drive", "E"}}, "%drive and E"},
        SubstituteCase{"key_inside_word", "x%Drivey", {{"%Drive", "Z"}}, "xZy"},
        SubstituteCase{"empty_value_removes_key", "a%Xb", {{"%X", ""}}, "ab"},
        SubstituteCase{"empty_key_changes_nothing", "a%Xb", {{"", "boom"}}, "a%Xb"},
        SubstituteCase{"absent_key_changes_nothing", "nothing here", {{"%Missing", "v"}}, "nothing here"}),
    [](const ::testing::TestParamInfo<SubstituteCase>& info) { return std::string(info.param.name); });

TEST_F(TextsTest, LoadResStringGivesTheTextOfItsNumber) {
  // The file holds a backslash followed by "n", which loading turns into a line break, and two
  // backslashes, which become one.
  UseLibrary(
      "string 537 Cannot read %PROTOCOL_INI.\\n%ParseIniProcessError1\n"
      "string 597 first\n"
      "string 12 back\\\\slash\n");
  struct {
    unsigned id;
    std::string expected;
  } cases[] = {
      {537, "Cannot read %PROTOCOL_INI.\n%ParseIniProcessError1"},
      {597, "first"},
      {12, "back\\slash"},
      {598, ""},  // no text with that number
      {0, ""},
  };
  for (const auto& c : cases) {
    std::string out = "stale";
    LoadResString(out, c.id);
    EXPECT_EQ(out, c.expected) << c.id;
    EXPECT_EQ(LoadResString(c.id), c.expected) << c.id;
  }
}

TEST_F(TextsTest, MissingLibraryGivesEmptyTexts) {
  machine.Set("host", "resources", (machine.Folder() / "no-such-library.txt").string());
  std::string out = "stale";
  LoadResString(out, 537);
  EXPECT_EQ(out, "");
  EXPECT_EQ(LoadAndSubstitute(537, {{"%A", "value"}}), "");
}

// One line that cannot be read makes the whole library unusable, so even the correct entry before
// it gives an empty text.
TEST_F(TextsTest, MalformedLibraryGivesEmptyTexts) {
  UseLibrary("string 1 fine\nthis line is no entry at all\n");
  EXPECT_EQ(LoadResString(1), "");
}

TEST_F(TextsTest, LoadAndSubstituteFillsTheLoadedTemplate) {
  UseLibrary(
      "string 537 %ParseIniProcessError1 %ParseIniProcessError2 %ParseIniProcessError3\n"
      "string 597 Open %PROTOCOL_INI.\n"
      "string 598 Or keep %SAVE_INI.\n"
      "string 599 (100% sure)\n");
  // The main flow's pattern: fill a template with further texts, then fill the result again.
  std::string message;
  LoadAndSubstitute(message, 537,
                    {{"%ParseIniProcessError1", LoadResString(597)},
                     {"%ParseIniProcessError2", LoadResString(598)},
                     {"%ParseIniProcessError3", LoadResString(599)}});
  // Placeholders without a pair survive the first filling, which is what lets the second call
  // replace them.
  EXPECT_EQ(message, "Open %PROTOCOL_INI. Or keep %SAVE_INI. (100% sure)");
  message = SubstituteKeys(message, {{"%PROTOCOL_INI", "C:\\ROLV\\PROTOCOL.INI"}, {"%SAVE_INI", "PROTOCOL.SAV"}});
  EXPECT_EQ(message, "Open C:\\ROLV\\PROTOCOL.INI. Or keep PROTOCOL.SAV. (100% sure)");
  EXPECT_EQ(LoadAndSubstitute(4711, {{"%A", "x"}}), "");
}

TEST(FormatFlagTest, WritesOneForNonzeroAndZeroOtherwise) {
  struct {
    int flag;
    const char* expected;
  } cases[] = {{0, "0"}, {1, "1"}, {5, "1"}, {-1, "1"}};
  for (const auto& c : cases) {
    std::ostringstream out;
    out << "Flag=";
    // Any nonzero flag, negative ones included, is written as 1. The returned stream must be the
    // one passed in, so that output can be chained.
    std::ostream& returned = FormatFlag(out, c.flag);
    returned << ";";
    EXPECT_EQ(out.str(), std::string("Flag=") + c.expected + ";") << c.flag;
    EXPECT_EQ(&returned, &out);
  }
}

TEST(MaxUnsignedTest, GivesTheLarger) {
  EXPECT_EQ(MaxUnsigned(3, 7), 7u);
  EXPECT_EQ(MaxUnsigned(7, 3), 7u);
  EXPECT_EQ(MaxUnsigned(0, 0), 0u);
  // 5000000000 does not fit in 32 bits; cut to that width it would become 705032704 and the wrong
  // argument would win.
  EXPECT_EQ(MaxUnsigned(4000000000ull, 5000000000ull), 5000000000ull);
}

// The generator is seeded from minutes, seconds and hundredths of the clock.
class RandomCharacterTest : public ::testing::Test {
 protected:
  void SetClock(int minutes, int seconds, int hundredths) {
    platform::DateTime time;
    time.year = 2026;
    time.month = 12;
    time.day = 27;
    time.hours = 10;
    time.minutes = minutes;
    time.seconds = seconds;
    time.hundredths = hundredths;
    // The clock is fixed before the reset, so that the next draw takes its seed from this time and
    // not from an earlier one.
    platform::SetFixedClock(time);
    ResetRandomCharacter();
  }
  // Clock and generator state outlive the fixture, so both are put back for the tests that follow.
  void TearDown() override {
    platform::SetFixedClock(std::nullopt);
    ResetRandomCharacter();
  }
  TempMachine machine;
};

// A state of 32768 or more comes out negative in the signed modes: 39022 - 65536 = -26514. Mode 7
// shows that a mode other than 0 and 2 acts like mode 1.
TEST_F(RandomCharacterTest, FirstResultsFollowFromTheClock) {
  // Seed 1 (00:00.01): the state becomes 1 * 25173 + 13849 = 39022.
  struct {
    int mode;
    int expected;
  } cases[] = {
      {0, 'U'},     // 39022 mod 36 = 34 gives "8", whose code 56 mod 36 = 20 gives "U"
      {2, '2'},     // 39022 mod 10 = 2
      {1, -26514},  // 39022 read as a signed 16-bit number
      {7, -26514},
  };
  for (const auto& c : cases) {
    // Seeds anew for each mode, because every draw moves the state on.
    SetClock(0, 0, 1);
    EXPECT_EQ(RandomCharacter(c.mode), c.expected) << c.mode;
  }
}

TEST_F(RandomCharacterTest, SeedIsKeptToSixteenBits) {
  // 11 minutes give 66000, kept to 16 bits: 464; 464 * 25173 + 13849 = 11694121, mod 65536 = 28713.
  SetClock(11, 0, 0);
  EXPECT_EQ(RandomCharacter(1), 28713);
}

TEST_F(RandomCharacterTest, ZeroSeedStillAdvances) {
  // 00:00.00 gives seed 0; the state then advances from 0 to 13849.
  SetClock(0, 0, 0);
  EXPECT_EQ(RandomCharacter(1), 13849);
  // 13849 * 25173 + 13849 = 348634726, mod 65536 = 48742, read signed: -16794.
  EXPECT_EQ(RandomCharacter(1), -16794);
}

TEST_F(RandomCharacterTest, SequenceContinuesWithoutReseeding) {
  SetClock(0, 0, 1);
  EXPECT_EQ(RandomCharacter(1), -26514);
  // Once the state is set the clock no longer matters: 39022 * 25173 + 13849 mod 65536 = 61087.
  platform::DateTime later;
  later.minutes = 59;
  later.seconds = 59;
  later.hundredths = 99;
  platform::SetFixedClock(later);
  // 61087 - 65536 = -4449. A new seed from the changed clock would have given another number.
  EXPECT_EQ(RandomCharacter(1), -4449);
}

TEST_F(RandomCharacterTest, ResetSeedsAgainFromTheClock) {
  SetClock(0, 0, 1);
  // Two draws move the state away from its start, so getting the first value again proves that a
  // new seed was taken.
  RandomCharacter(1);
  RandomCharacter(1);
  ResetRandomCharacter();
  EXPECT_EQ(RandomCharacter(1), -26514);
}

// Mode 0 maps twice, which is why some characters never appear. Codes of "A" to "Z" (65 to 90) mod
// 36 give 29 to 35 and 0 to 18, so "3" to "9" and "A" to "S"; codes of "0" to "9" (48 to 57) give
// 12 to 21, so "M" to "V". Together that makes 22 letters and 7 digits. The fixed clock makes the
// 2000 draws repeatable, so the exact counts do not depend on chance.
TEST_F(RandomCharacterTest, ModesKeepToTheirCharacters) {
  SetClock(12, 34, 56);
  std::set<int> letters, digits;
  for (int i = 0; i < 2000; ++i) letters.insert(RandomCharacter(0));
  for (int i = 0; i < 2000; ++i) digits.insert(RandomCharacter(2));
  for (int c : letters) {
    bool allowed = (c >= 'A' && c <= 'V') || (c >= '3' && c <= '9');
    EXPECT_TRUE(allowed) << static_cast<char>(c);
  }
  for (int c : digits) EXPECT_TRUE(c >= '0' && c <= '9') << static_cast<char>(c);
  EXPECT_EQ(digits.size(), 10u);
  EXPECT_EQ(letters.size(), 29u);  // "A" to "V" and "3" to "9"
}

}  // namespace
