#include "ui/adapters/parameter_value_rules.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/texts.h"
#include "platform/text.h"

namespace {

// A rule is given when its text holds something other than white space.
bool IsGiven(const std::string& text) { return !platform::IsWhiteSpace(text); }

// A NIF writes its set as words separated by commas; a set the user can read is a rule.
bool HasSet(const NifParameter& parameter) { return platform::IsPrintable(parameter.set); }

// The range's low and high words: "low-high" with the "-" made a blank.
std::string RangeWord(const NifParameter& parameter, std::size_t number) {
  return platform::Word(platform::ReplaceChar(parameter.range, '-', ' '), number);
}

// The digits at the start of a word in base 10 or 16; 0 when there are none; nullopt when
// the number does not fit in 64 bits.
std::optional<std::uint64_t> LeadingValue(const std::string& word, unsigned base) {
  if (base == 10) return platform::LeadingNumber(word);
  std::uint64_t value = 0;
  for (char c : word) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) break;
    if (value > (std::numeric_limits<std::uint64_t>::max() >> 4)) return std::nullopt;
    int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  return value;
}

// How a numeric type reads its figures: the base, and the largest number its field holds
// (a larger one is out of range, never wrapped).
struct NumberRule {
  unsigned base;
  std::uint64_t largest;
  int notNumberCode;
};

int CheckLength(const NifParameter& parameter, const std::string& value) {
  if (parameter.strLength > 0 && value.size() > static_cast<std::size_t>(parameter.strLength)) return kValueTooLong;
  return 0;
}

// The value must be made of the type's digits; with a range it must lie within it and be
// a multiple of the step, counted from 0; without one only the length rule holds.
int CheckNumber(const NifParameter& parameter, const std::string& value, const NumberRule& rule, bool hasRange) {
  bool digits = rule.base == 10 ? platform::IsDigits(value) : platform::IsHexDigits(value);
  if (!digits) return rule.notNumberCode;
  if (!hasRange) return CheckLength(parameter, value);
  auto low = LeadingValue(RangeWord(parameter, 1), rule.base);
  auto high = LeadingValue(RangeWord(parameter, 2), rule.base);
  auto step = LeadingValue(parameter.step, rule.base);
  auto number = LeadingValue(value, rule.base);
  if (!low || !high || !step || !number) return kValueOutOfRange;
  if (*low > rule.largest || *high > rule.largest || *step > rule.largest || *number > rule.largest) {
    return kValueOutOfRange;
  }
  std::uint64_t by = *step < 1 ? 1 : *step;
  if (*number < *low || *number > *high || *number % by != 0) return kValueOutOfRange;
  return 0;
}

constexpr std::uint64_t kSignedLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
constexpr std::uint64_t kUnsignedLargest = std::numeric_limits<std::uint32_t>::max();

// The range text with its bounds, as the allowed values and the range refusal show it.
std::string RangeText(const NifParameter& parameter) {
  SubstitutionPairs keys = {{"%PARMNAME", parameter.display},
                            {"%LOWER", RangeWord(parameter, 1)},
                            {"%UPPER", RangeWord(parameter, 2)},
                            {"%INCREMENT", parameter.step}};
  return LoadAndSubstitute(IsGiven(parameter.step) ? kAllowedRangeStepText : kAllowedRangeText, keys);
}

std::string WithAdvice(const std::string& text) { return text + "\n\n" + LoadResString(kValueRefusedAdvice); }

}  // namespace

int CheckParameterValue(const NifParameter& parameter, const std::string& currentValue, const std::string& input) {
  std::string value = platform::ToLower(platform::Strip(input));
  if (value == platform::Strip(currentValue)) return 0;

  if (HasSet(parameter)) {
    for (const std::string& word : platform::Words(platform::ReplaceChar(platform::ToLower(parameter.set), ',', ' '))) {
      if (word == value) return 0;
    }
    return kValueNotInSet;
  }

  std::string type = platform::ToLower(parameter.type);
  // The decimal type uses any range written in the NIF, even a blank one; the others only
  // one that says something.
  bool printableRange = platform::IsPrintable(parameter.range);
  bool givenRange = IsGiven(parameter.range);
  if (type == "decimal") return CheckNumber(parameter, value, {10, kSignedLargest, kValueOutOfRange}, printableRange);
  if (type == "decnum") return CheckNumber(parameter, value, {10, kUnsignedLargest, kValueOutOfRange}, givenRange);
  if (type == "hexadecimal") return CheckNumber(parameter, value, {16, kSignedLargest, kValueNotHexadecimal}, givenRange);
  if (type == "hexnum") return CheckNumber(parameter, value, {16, kUnsignedLargest, kValueNotHexadecimal}, givenRange);
  if (type == "string") return CheckLength(parameter, value);
  if (type == "hexstring") {
    if (!platform::IsHexDigits(value)) return kValueNotHexadecimal;
    return CheckLength(parameter, value);
  }
  return 0;
}

std::string AllowedValuesText(const NifParameter& parameter) {
  if (HasSet(parameter)) return LoadAndSubstitute(kAllowedSetText, {{"%PARMNAME", parameter.display}}) + parameter.set;
  if (IsGiven(parameter.range)) return RangeText(parameter);
  return {};
}

std::string ParameterErrorText(const NifParameter& parameter, int code) {
  switch (code) {
    case kValueNotInSet:
      return WithAdvice(LoadAndSubstitute(kAllowedSetText, {{"%PARMNAME", parameter.display}}) + parameter.set);
    case kValueOutOfRange:
      return WithAdvice(RangeText(parameter));
    case kValueNotHexadecimal:
      return WithAdvice(LoadResString(kValueNotHexadecimalText));
    case kValueTooLong:
      return WithAdvice(LoadAndSubstitute(
          kValueTooLongText, {{"%PARMNAME", parameter.display}, {"%MAX", std::to_string(parameter.strLength)}}));
    default:
      return {};
  }
}

std::vector<std::string> ParameterHelpLines(const NifParameter& parameter) {
  std::vector<std::string> lines;
  if (parameter.help.size() <= 1) return lines;
  std::size_t start = 0;
  while (start < parameter.help.size()) {
    std::size_t end = parameter.help.find('\n', start);
    if (end == std::string::npos) end = parameter.help.size();
    lines.push_back(parameter.help.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}
