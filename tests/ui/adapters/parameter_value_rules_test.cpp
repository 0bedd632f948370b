/*
 * Tests the rules that accept or refuse a typed parameter value and the texts that explain them. A
 * table runs CheckParameterValue over combinations of type, range, step, length and set, where 0
 * means accepted and another code names the broken rule. The text tests then turn such codes into
 * messages and compare them with the hint shown before a value is typed. The last test covers how
 * help text is split into lines.
 */
#include "ui/adapters/parameter_value_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/texts.h"
#include "support/temp_machine.h"

namespace {

// Builds a parameter with just the rules a case needs; what is left out stays empty or 0. A set
// blanks the range, so a range passed together with a set is lost.
NifParameter Parameter(const std::string& type, const std::string& range = {}, const std::string& step = {},
                       int strLength = 0, const std::string& set = {}) {
  NifParameter parameter;
  parameter.display = "Sessions";
  parameter.type = type;
  parameter.range = range;
  parameter.step = step;
  parameter.strLength = strLength;
  parameter.set = set;
  if (!set.empty()) parameter.range = "  ";  // as the parser leaves it when a set is read
  return parameter;
}

// The value before the edit matters as well as the input, because an unchanged value can pass a
// rule it breaks. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct ValueCase {
  const char* name;
  NifParameter parameter;
  const char* current;
  const char* input;
  int expected;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class ParameterValueRulesTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ParameterValueRulesTest, ValueIsAcceptedOrRefusedByItsRules) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(CheckParameterValue(c.parameter, c.current, c.input), c.expected);
}

const NifParameter kYesNo = Parameter("string", {}, {}, 0, "YES, NO");
const NifParameter kDecimal1To254 = Parameter("decimal", "1-254");
const NifParameter kDecimalStep2 = Parameter("decimal", "2-60", "2");
// Steps count from zero, not from the lower bound: 4 is a multiple of 2 and passes, while 3 is
// refused although the range starts there.
const NifParameter kDecimalOddRange = Parameter("decimal", "3-9", "2");
// Range and step are both hexadecimal. 310 is 784, or 49 times 16, and passes; 305 is 773, which
// leaves 5 over. Read as decimal 10, the step would refuse 310.
const NifParameter kHexStep10 = Parameter("hexadecimal", "300-3F0", "10");
const NifParameter kString8 = Parameter("string", {}, {}, 8);
// 100 has three characters against a length of 2 but passes, since a range takes the place of the
// length rule.
const NifParameter kDecimalRangeAndLength = Parameter("decimal", "1-254", {}, 2);

// Three groups of cases are easy to misread. 4294967295 lies inside its range both times, yet
// decimal refuses it and decnum takes it; decnum stops one higher, at 2 to the power of 32, even
// when the range goes further. An unchanged 999 passes outside 1-254, blanks aside, but an
// unchanged word that isn't in the set is still refused. A 0x prefix fails as not hexadecimal even
// where the current value has one.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParameterValueRulesTest,
    ::testing::Values(
        ValueCase{"set_word_in_other_case", kYesNo, "NO", "Yes", 0},
        ValueCase{"set_word_with_blanks", kYesNo, "NO", "  yes ", 0},
        ValueCase{"not_in_set", kYesNo, "NO", "MAYBE", kValueNotInSet},
        ValueCase{"set_rules_out_the_type", Parameter("decimal", {}, {}, 0, "1, 2"), "1", "3", kValueNotInSet},
        ValueCase{"decimal_below_range", kDecimal1To254, "32", "0", kValueOutOfRange},
        ValueCase{"decimal_above_range", kDecimal1To254, "32", "255", kValueOutOfRange},
        ValueCase{"decimal_top_of_range", kDecimal1To254, "32", "254", 0},
        ValueCase{"decimal_off_step", kDecimalStep2, "8", "7", kValueOutOfRange},
        ValueCase{"decimal_on_step", kDecimalStep2, "2", "8", 0},
        ValueCase{"step_counted_from_zero_accepts", kDecimalOddRange, "6", "4", 0},
        ValueCase{"step_counted_from_zero_refuses_low", kDecimalOddRange, "6", "3", kValueOutOfRange},
        ValueCase{"decimal_negative", kDecimal1To254, "32", "-5", kValueOutOfRange},
        ValueCase{"decimal_letters", kDecimal1To254, "32", "12a", kValueOutOfRange},
        ValueCase{"decimal_empty", kDecimal1To254, "32", "", kValueOutOfRange},
        ValueCase{"decimal_too_large_for_its_field", Parameter("decimal", "0-4294967295"), "1", "4294967295",
                  kValueOutOfRange},
        ValueCase{"decnum_takes_unsigned_numbers", Parameter("decnum", "0-4294967295"), "1", "4294967295", 0},
        ValueCase{"decnum_beyond_32_bits", Parameter("decnum", "0-99999999999"), "1", "4294967296",
                  kValueOutOfRange},
        ValueCase{"decimal_without_range_any_digits", Parameter("decimal"), "1", "123456", 0},
        ValueCase{"decimal_without_range_length", Parameter("decimal", {}, {}, 3), "1", "1234", kValueTooLong},
        ValueCase{"hex_on_step", kHexStep10, "300", "310", 0},
        ValueCase{"hex_step_is_hexadecimal", kHexStep10, "300", "305", kValueOutOfRange},
        ValueCase{"hex_not_hexadecimal", kHexStep10, "300", "3G0", kValueNotHexadecimal},
        ValueCase{"hex_prefix_is_not_a_digit", kHexStep10, "0x300", "0x310", kValueNotHexadecimal},
        ValueCase{"hex_upper_case_digits", kHexStep10, "300", "3F0", 0},
        ValueCase{"hexnum_above_range", Parameter("hexnum", "0-FFFF"), "0", "10000", kValueOutOfRange},
        ValueCase{"string_too_long", kString8, "ABC", "ABCDEFGHI", kValueTooLong},
        ValueCase{"string_at_its_length", kString8, "ABC", "ABCDEFGH", 0},
        ValueCase{"range_replaces_the_length_rule", kDecimalRangeAndLength, "32", "100", 0},
        ValueCase{"hexstring_letters", Parameter("hexstring", {}, {}, 4), "00", "zz", kValueNotHexadecimal},
        ValueCase{"hexstring_too_long", Parameter("hexstring", {}, {}, 4), "00", "ABCDE", kValueTooLong},
        ValueCase{"unchanged_value_passes_any_rule", kDecimal1To254, "999", " 999 ", 0},
        ValueCase{"unchanged_compares_case", kYesNo, "Maybe", "Maybe", kValueNotInSet},
        ValueCase{"type_none_accepts_anything", Parameter("none"), "", "anything at all", 0},
        ValueCase{"unknown_type_accepts_anything", Parameter("NDIS_SNGL"), "", "x", 0},
        ValueCase{"type_compared_ignoring_case", Parameter("DECIMAL", "1-9"), "1", "10", kValueOutOfRange}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// The text tests get a fresh TempMachine apiece; the value table and the help lines run without
// one.
class ParameterTextsTest : public ::testing::Test {
 protected:
  TempMachine machine;
};

TEST_F(ParameterTextsTest, SetRefusalNamesTheParameterAndItsSetThenTheAdvice) {
  std::string text = ParameterErrorText(kYesNo, kValueNotInSet);
  // A refusal is the sentence with the parameter's name, the set as written, an empty line and the
  // advice. The hint checked below is the same text without the advice.
  std::string expected = LoadAndSubstitute(9711, {{"%PARMNAME", "Sessions"}}) + "YES, NO" + "\n\n" + LoadResString(9717);
  EXPECT_EQ(text, expected);
  EXPECT_EQ(AllowedValuesText(kYesNo), LoadAndSubstitute(9711, {{"%PARMNAME", "Sessions"}}) + "YES, NO");
}

TEST_F(ParameterTextsTest, RangeRefusalGivesTheBoundsAndTheStepWhenThereIsOne) {
  EXPECT_EQ(ParameterErrorText(kDecimal1To254, kValueOutOfRange),
            "Sessions takes a whole number from 1 to 254.\n\n" + LoadResString(9717));
  // The step clause is added just for a parameter that has a step, as the comparison with 1-254
  // shows.
  EXPECT_EQ(ParameterErrorText(kDecimalStep2, kValueOutOfRange),
            "Sessions takes a whole number from 2 to 60 in steps of 2.\n\n" + LoadResString(9717));
  EXPECT_EQ(AllowedValuesText(Parameter("decimal", "1-16")), "Sessions takes a whole number from 1 to 16.");
}

TEST_F(ParameterTextsTest, HexadecimalAndLengthRefusalsEndWithTheAdvice) {
  EXPECT_EQ(ParameterErrorText(kHexStep10, kValueNotHexadecimal),
            LoadResString(9718) + "\n\n" + LoadResString(9717));
  EXPECT_EQ(ParameterErrorText(kString8, kValueTooLong),
            "Sessions takes at most 8 characters.\n\n" + LoadResString(9717));
  // Code 0 stands for an accepted value, so it has no text.
  EXPECT_EQ(ParameterErrorText(kString8, 0), "");
}

TEST_F(ParameterTextsTest, ParameterWithoutSetOrRangeAllowsNothingToShow) {
  // A length limit alone gives no hint, although exceeding it gives a refusal that names the 8
  // characters.
  EXPECT_EQ(AllowedValuesText(kString8), "");
}

TEST(ParameterHelpLinesTest, HelpIsSplitAtLineFeeds) {
  NifParameter parameter;
  parameter.help = "first\nsecond\nthird";
  EXPECT_EQ(ParameterHelpLines(parameter), (std::vector<std::string>{"first", "second", "third"}));
  // A line feed at the very end adds no empty last line.
  parameter.help = "one\n";
  EXPECT_EQ(ParameterHelpLines(parameter), (std::vector<std::string>{"one"}));
  // Help of a single character counts as no help at all.
  parameter.help = "x";
  EXPECT_TRUE(ParameterHelpLines(parameter).empty());
}

}  // namespace
