/*
 * Pins the edge behaviour of the platform's string helpers: trimming, splitting into words and
 * lines, searching, pattern matching, checked number parsing and UTF-8 stepping. Most tests run a
 * table of inputs against expected results. The UTF-8 cases are parameterized instead, because
 * each text is put through several functions that must agree on where one character ends and the
 * next begins. Failure is told by a value, such as npos, an empty string or nullopt, so the tests
 * mostly fix which input yields which of these.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace platform;

TEST(Text, CaseChange) {
  EXPECT_EQ(ToUpper("Velmorad.exe 1a"), "VELMORAD.EXE 1A");
  EXPECT_EQ(ToLower("NETBEUI$ X"), "netbeui$ x");
  EXPECT_TRUE(EqualsIgnoringCase("Protocol.Ini", "PROTOCOL.INI"));
  // A text that is only the beginning of the other is not equal to it.
  EXPECT_FALSE(EqualsIgnoringCase("PROTOCOL.INI", "PROTOCOL.IN"));
  EXPECT_TRUE(EqualsIgnoringCase("", ""));
}

TEST(Text, Strips) {
  // Each row holds the input, then the result of stripping both ends, the front only and the back
  // only. A text of nothing but blanks becomes empty in each of them.
  const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
      {"  a b \t", "a b", "a b \t", "  a b"}, {"", "", "", ""}, {" \t ", "", "", ""}, {"x", "x", "x", "x"}};
  for (const auto& [in, both, leading, trailing] : cases) {
    EXPECT_EQ(Strip(in), both) << in;
    EXPECT_EQ(StripLeading(in), leading) << in;
    EXPECT_EQ(StripTrailing(in), trailing) << in;
  }
  // The second argument is a set of characters, not a prefix: the quote and backslash come in
  // opposite order at the two ends, and both ends are still stripped down to PATH.
  EXPECT_EQ(StripChars("\"\\PATH\\\"", "\"\\"), "PATH");
  EXPECT_EQ(StripChars("\"\"", "\""), "");
  EXPECT_EQ(StripChars("\r\nline\n", "\r\n"), "line");
}

TEST(Text, Words) {
  // Only white space separates words, so the comma leaves "NETBEUI$,1" in one piece.
  EXPECT_EQ(Words("  net1 = NETBEUI$,1\r\n"), (std::vector<std::string>{"net1", "=", "NETBEUI$,1"}));
  EXPECT_EQ(WordCount("a\tb\nc  d"), 4u);
  EXPECT_EQ(WordCount(" \t\r\n"), 0u);
  EXPECT_EQ(Word("one two three", 2), "two");
  // Words are numbered from 1. Number 0 and a number past the last word both give an empty string,
  // so a caller can't tell the two apart from the result.
  EXPECT_EQ(Word("one two three", 0), "");
  EXPECT_EQ(Word("one two three", 4), "");
  EXPECT_EQ(Word("last", 1), "last");  // a word that ends at the end of the text counts
  EXPECT_EQ(Word("\t a\r\n b  ", 2), "b");
  EXPECT_EQ(Word(" a ", 2), "");
  EXPECT_EQ(Word("", 1), "");
}

TEST(Text, FindCountReplace) {
  EXPECT_EQ(Find("abcabc", "c"), 2u);
  // The search begins at offset 3, but the result still counts from the start of the text.
  EXPECT_EQ(Find("abcabc", "c", 3), 5u);
  EXPECT_EQ(Find("abc", "x"), std::string::npos);
  // A start beyond the end is a plain "not found".
  EXPECT_EQ(Find("abc", "a", 10), std::string::npos);
  EXPECT_EQ(FindIgnoringCase("Device=NETBEUI.OS2", "netbeui"), 7u);
  EXPECT_EQ(CountChar("a;b;;c", ';'), 3u);
  EXPECT_EQ(ReplaceChar("a/b/c", '/', '\\'), "a\\b\\c");
  EXPECT_EQ(ReplaceAll("x%Drive%Drive", "%Drive", "C:"), "xC:C:");
  // Replaced text is not scanned again: the first "aa" becomes "a", the search goes on behind it,
  // and the remaining "a" is kept. A rescan would shrink the result to "a".
  EXPECT_EQ(ReplaceAll("aaa", "aa", "a"), "aa");
  // An empty search text would match at each position without moving on, so it has to leave the
  // text unchanged.
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(Text, PatternMatch) {
  // The pattern must cover the whole text and ignores case; "*" stands for a run of characters
  // that may be empty, "?" for exactly one. The "mississippi" rows need a matcher that tries
  // again: for "*sip*" the "si" at offset 3 is followed by "s", and only the one at offset 6 is
  // followed by "p".
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"NETBEUI.NIF", "*.NIF", true},  {"netbeui.nif", "*.NIF", true}, {"NETBEUI.NIFX", "*.NIF", false},
      {"net1 =x", "net? =*", true},   {"net12 =x", "net? =*", false}, {"", "*", true},
      {"", "?", false},               {"abc", "a*b*c", true},         {"abbbc", "a*b*c", true},
      {"acb", "a*b*c", false},        {"abc", "***", true},           {"ab", "a?", true},
      {"a", "a?", false},             {"X", "", false},               {"", "", true},
      {"mississippi", "*sip*", true}, {"mississippi", "m*ss*pi", true}, {";comment", ";*", true},
  };
  for (const auto& [text, pattern, expected] : cases) EXPECT_EQ(MatchPattern(text, pattern), expected) << text << " " << pattern;
}

TEST(Text, WholeTextTests) {
  // The empty text counts as white space but fails the other three tests, so a caller checking
  // IsDigits needs no separate test for emptiness. A tab is white space without being printable,
  // and "0x1F" is no hex number because of its "x".
  const std::tuple<const char*, bool, bool, bool, bool> cases[] = {
      // text, white space, printable, digits, hex
      {"", true, false, false, false},     {" ", true, true, false, false},   {" \t\r\n", true, false, false, false},
      {"123", false, true, true, true},    {"12a", false, true, false, true}, {"0x1F", false, true, false, false},
      {"AbCdEf", false, true, false, true}, {"a b", false, true, false, false}, {"\x01", false, false, false, false},
  };
  for (const auto& [text, white, printable, digits, hex] : cases) {
    EXPECT_EQ(IsWhiteSpace(text), white) << "[" << text << "]";
    EXPECT_EQ(IsPrintable(text), printable) << "[" << text << "]";
    EXPECT_EQ(IsDigits(text), digits) << "[" << text << "]";
    EXPECT_EQ(IsHexDigits(text), hex) << "[" << text << "]";
  }
}

TEST(Text, NumbersAreCheckedNeverWrapped) {
  // LeadingNumber reads digits from the very first character. No digits there gives 0, even for "
  // 5", while nullopt is kept for a number too large for 64 bits.
  EXPECT_EQ(LeadingNumber("42abc"), 42u);
  EXPECT_EQ(LeadingNumber("abc"), 0u);
  EXPECT_EQ(LeadingNumber(" 5"), 0u);
  EXPECT_EQ(LeadingNumber(""), 0u);
  EXPECT_EQ(LeadingNumber("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(LeadingNumber("18446744073709551616"), std::nullopt);
  // Digits that overflow are refused even though other text follows them.
  EXPECT_EQ(LeadingNumber("99999999999999999999999x"), std::nullopt);

  EXPECT_EQ(ParseInteger("123"), 123);
  EXPECT_EQ(ParseInteger("-17"), -17);
  EXPECT_EQ(ParseInteger("+17"), 17);
  EXPECT_EQ(ParseInteger("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  // The smallest value has a magnitude one above the largest, so it can't be parsed as a positive
  // int64 and negated afterwards.
  EXPECT_EQ(ParseInteger("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  // Unlike LeadingNumber, ParseInteger must use up the whole text: a blank at either end, a sign
  // alone or one step past either limit gives nullopt.
  for (const char* bad : {"", "-", "12 ", " 12", "1e3", "9223372036854775808", "-9223372036854775809", "0x10"}) {
    EXPECT_EQ(ParseInteger(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(ParseHex("ff"), 255u);
  EXPECT_EQ(ParseHex("FFFFFFFFFFFFFFFF"), std::numeric_limits<std::uint64_t>::max());
  // Seventeen hex digits: 2^64, one more than fits.
  EXPECT_EQ(ParseHex("10000000000000000"), std::nullopt);
  EXPECT_EQ(ParseHex(""), std::nullopt);
  EXPECT_EQ(ParseHex("g"), std::nullopt);

  EXPECT_EQ(CheckedAdd(1, 2), 3u);
  EXPECT_EQ(CheckedAdd(std::numeric_limits<std::uint64_t>::max(), 1), std::nullopt);
  // 2^32 * 2^31 is 2^63 and still fits; doubling the second factor gives 2^64, which does not.
  EXPECT_EQ(CheckedMultiply(1ull << 32, 1ull << 31), 1ull << 63);
  EXPECT_EQ(CheckedMultiply(1ull << 32, 1ull << 32), std::nullopt);
}

TEST(Text, LinesKeepTheLastLineAndDropCarriageReturns) {
  // A line feed ends a line and opens no new one, so "a\n" is one line and "\n" is one empty line.
  // A CR is dropped only at the end of a line, also of a last line without a line feed; inside a
  // line it stays.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"\n", {""}},
      {"a\rb\n", {"a\rb"}},
      {"last\r", {"last"}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(SplitLines(text), lines) << text;
}

// One text with the pieces it must split into. The pieces joined together give the text again,
// which the test relies on, and whole is false as soon as one piece is a broken byte.
struct Utf8Case {
  const char* name;
  const char* text;
  std::vector<std::string> characters;
  bool whole;
};

class Utf8Text : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Text, IsSplitIntoCharactersWithEachBrokenByteOnItsOwn) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(Characters(c.text), c.characters);
  EXPECT_EQ(CharacterCount(c.text), c.characters.size());
  EXPECT_EQ(IsUtf8(c.text), c.whole);
  std::string first;
  // The expected prefix grows by one piece a round. The last round, with count equal to the number
  // of pieces, compares the entire text.
  for (std::size_t count = 0; count <= c.characters.size(); ++count) {
    EXPECT_EQ(FirstCharacters(c.text, count), first) << count;
    if (count < c.characters.size()) first += c.characters[count];
  }
  EXPECT_EQ(FirstCharacters(c.text, c.characters.size() + 3), c.text);
  const std::string_view text = c.text;
  std::size_t at = 0;
  // Walks by byte offset, each step as long as the expected piece; a broken byte has size 1, so a
  // walk over damaged text still moves on. The assertion keeps the offset inside the text before
  // it is used.
  for (const std::string& character : c.characters) {
    ASSERT_LT(at, text.size());
    EXPECT_EQ(CharacterSize(text, at), character.size()) << at;
    at += character.size();
  }
}

// The broken cases follow the UTF-8 rules: C0 AF would be a two-byte form of "/", ED A0 80 would
// be the surrogate U+D800, and F4 90 80 80 would be U+110000, past the last code point. Each falls
// apart into single bytes, not into one bad group.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Text,
    ::testing::Values(Utf8Case{"Empty", "", {}, true}, Utf8Case{"Ascii", "ab", {"a", "b"}, true},
                      Utf8Case{"TwoThreeAndFourBytes", "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80x",
                               {"\xC3\xBC", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "x"}, true},
                      Utf8Case{"ALoneContinuationByte", "a\xBC", {"a", "\xBC"}, false},
                      Utf8Case{"ACharacterCutShortAtTheEnd", "a\xE2\x82", {"a", "\xE2", "\x82"}, false},
                      Utf8Case{"ALeadByteBeforeAscii", "\xC3z", {"\xC3", "z"}, false},
                      Utf8Case{"ALongerFormThanNeeded", "\xC0\xAF\xE0\x80\xAF", {"\xC0", "\xAF", "\xE0", "\x80", "\xAF"},
                               false},
                      Utf8Case{"ASurrogate", "\xED\xA0\x80", {"\xED", "\xA0", "\x80"}, false},
                      Utf8Case{"PastTheLastCodePoint", "\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}, false}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

// True only for bytes that are an unfinished character which further bytes could complete. E0 80
// is already hopeless, since E0 must be followed by A0 to BF, and F5 can begin no character at
// all.
TEST(Text, BytesThatMayStillBecomeACharacter) {
  EXPECT_TRUE(BeginsCharacter("\xC3"));
  EXPECT_TRUE(BeginsCharacter("\xE2\x82"));
  EXPECT_TRUE(BeginsCharacter("\xF0\x9F\x98"));
  EXPECT_FALSE(BeginsCharacter(""));
  EXPECT_FALSE(BeginsCharacter("a"));
  EXPECT_FALSE(BeginsCharacter("\xC3\xBC"));  // already whole
  EXPECT_FALSE(BeginsCharacter("\xBC"));
  EXPECT_FALSE(BeginsCharacter("\xC3z"));
  EXPECT_FALSE(BeginsCharacter("\xE0\x80"));
  EXPECT_FALSE(BeginsCharacter("\xF5"));
}

}  // namespace
