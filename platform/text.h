#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The class library's string work, on std::string.
namespace platform {

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Blanks (and tabs) removed from both ends, or from the leading / trailing end only.
std::string Strip(std::string_view text);
std::string StripLeading(std::string_view text);
std::string StripTrailing(std::string_view text);
// Every character of `chars` removed from both ends.
std::string StripChars(std::string_view text, std::string_view chars);

// Words are runs of characters other than blank, tab, CR and LF.
std::vector<std::string> Words(std::string_view text);
std::size_t WordCount(std::string_view text);
// 1-based; empty when there is no such word.
std::string Word(std::string_view text, std::size_t number);

// 0-based index of `part` in `text`, or npos.
std::size_t Find(std::string_view text, std::string_view part, std::size_t from = 0);
std::size_t FindIgnoringCase(std::string_view text, std::string_view part, std::size_t from = 0);
std::size_t CountChar(std::string_view text, char c);
std::string ReplaceChar(std::string_view text, char from, char to);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Whole text against a pattern where "*" matches any run and "?" one character, case ignored.
bool MatchPattern(std::string_view text, std::string_view pattern);

// The whole-text tests. White space holds for an empty text too; printable needs a
// non-empty text whose characters are all printable (the blank counts).
bool IsWhiteSpace(std::string_view text);
bool IsPrintable(std::string_view text);
bool IsDigits(std::string_view text);
bool IsHexDigits(std::string_view text);

// The decimal digits at the start of the text (after no blanks): 0 when there are none,
// nullopt when the number does not fit in 64 bits.
std::optional<std::uint64_t> LeadingNumber(std::string_view text);
// Whole text as a decimal (optionally signed) number; nullopt when it is not one or is too large.
std::optional<std::int64_t> ParseInteger(std::string_view text);
std::optional<std::uint64_t> ParseHex(std::string_view text);

// Checked arithmetic for figures read from text.
std::optional<std::uint64_t> CheckedAdd(std::uint64_t a, std::uint64_t b);
std::optional<std::uint64_t> CheckedMultiply(std::uint64_t a, std::uint64_t b);

// UTF-8 texts. A character is one code point in its shortest form; a byte that begins none,
// or that begins one cut short, is a broken character of its own.
std::vector<std::string> Characters(std::string_view text);
// The bytes of the character that begins at `at` (< text.size()): 1 for a broken one.
std::size_t CharacterSize(std::string_view text, std::size_t at);
std::size_t CharacterCount(std::string_view text);
std::string FirstCharacters(std::string_view text, std::size_t count);
// No broken character.
bool IsUtf8(std::string_view text);
// The bytes begin a character of more bytes: what is still to come may make it whole.
bool BeginsCharacter(std::string_view bytes);

// Lines of a text: a CR before a line end is dropped, and a last line without a line end
// is kept like any other.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace platform
