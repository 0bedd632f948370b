/*
 * Helpers for text held as bytes that are normally UTF-8. Case, search, word and number functions
 * look at single bytes, while the character functions walk the text with CharacterSize, which
 * decides where each character ends. Results are new strings or positions, and no state is kept
 * between calls. A number that does not fit gives an empty optional, and a failed search gives
 * npos.
 */
#include "platform/text.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

namespace platform {

namespace {

// The <cctype> functions are undefined for negative values other than EOF, which a plain char from
// 0x80 up can be.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

char Upper(char c) { return static_cast<char>(std::toupper(Byte(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(Byte(c))); }

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsWordSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes of the character that begins with `lead`; 0 for a byte that begins none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin longer forms of ASCII characters, and 0xF5 and above lie past
  // the last code point. They get 0, as do the continuation bytes 0x80 to 0xBF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// How many bytes from `at` on agree with the character their first byte begins (at most
// its length), and that length; a second byte out of range would make a longer form than
// needed, a surrogate or a code point past U+10FFFF.
std::pair<std::size_t, std::size_t> Agreeing(std::string_view text, std::size_t at) {
  const unsigned char lead = Byte(text[at]);
  const std::size_t length = SequenceLength(lead);
  // Gives {1, 1} for ASCII and {0, 0} for a byte that begins nothing.
  if (length <= 1) return {length, length};
  std::size_t agreeing = 1;
  while (agreeing < length && at + agreeing < text.size()) {
    const unsigned char next = Byte(text[at + agreeing]);
    unsigned char low = 0x80, high = 0xBF;
    // Only the second byte has narrower limits. E0 9F BF would be U+07FF, which two bytes can
    // hold; ED A0 80 would be the surrogate U+D800; F0 8F BF BF would be U+FFFF, which needs three
    // bytes; F4 90 80 80 would be U+110000.
    if (agreeing == 1) {
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    if (next < low || next > high) break;
    ++agreeing;
  }
  return {agreeing, length};
}

}  // namespace

// `at` must be inside the text. A broken or cut-off sequence counts as one byte, so loops that add
// the result always move on: E2 82 AC gives 3, but E2 82 at the end gives 1 for each byte.
std::size_t CharacterSize(std::string_view text, std::size_t at) {
  const auto [agreeing, length] = Agreeing(text, at);
  return length > 0 && agreeing == length ? length : 1;
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Upper(c);
  return out;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

std::string Strip(std::string_view text) { return StripTrailing(StripLeading(text)); }

// Takes off blanks and tabs only; line ends stay, unlike in the word functions, where they
// separate.
std::string StripLeading(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlankOrTab(text[i])) ++i;
  return std::string(text.substr(i));
}

std::string StripTrailing(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && IsBlankOrTab(text[n - 1])) --n;
  return std::string(text.substr(0, n));
}

std::string StripChars(std::string_view text, std::string_view chars) {
  std::size_t begin = text.find_first_not_of(chars);
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(chars);
  // Both positions are inclusive: "xxabxx" without "x" has begin 2 and end 3, so two bytes are
  // taken.
  return std::string(text.substr(begin, end - begin + 1));
}

namespace {

// The next word from `at` on, `at` left after it; empty when none is left.
std::string_view NextWord(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsWordSeparator(text[at])) ++at;
  const std::size_t start = at;
  while (at < text.size() && !IsWordSeparator(text[at])) ++at;
  return text.substr(start, at - start);
}

}  // namespace

// NextWord skips separators first and so returns an empty view only at the end of the text; that
// ends the loop here and in WordCount and Word.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  for (std::string_view word = NextWord(text, at); !word.empty(); word = NextWord(text, at)) words.emplace_back(word);
  return words;
}

std::size_t WordCount(std::string_view text) {
  std::size_t count = 0;
  std::size_t at = 0;
  while (!NextWord(text, at).empty()) ++count;
  return count;
}

// Only the words up to the one asked for are looked at: a long line makes no list.
std::string Word(std::string_view text, std::size_t number) {
  // Words count from 1. Without this check the decrement below would wrap 0 to the largest number.
  if (number == 0) return {};
  std::size_t at = 0;
  for (std::string_view word = NextWord(text, at); !word.empty(); word = NextWord(text, at)) {
    if (--number == 0) return std::string(word);
  }
  return {};
}

std::size_t Find(std::string_view text, std::string_view part, std::size_t from) {
  if (from > text.size()) return std::string::npos;
  std::size_t at = text.find(part, from);
  return at == std::string_view::npos ? std::string::npos : at;
}

// Upper-casing works byte for byte and keeps the length, so the position found also holds in the
// original text.
std::size_t FindIgnoringCase(std::string_view text, std::string_view part, std::size_t from) {
  return Find(ToUpper(text), ToUpper(part), from);
}

std::size_t CountChar(std::string_view text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

std::string ReplaceChar(std::string_view text, char from, char to) {
  std::string out(text);
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would be found at every position without moving `i`, and the loop would never
  // end.
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t i = 0;
  while (true) {
    std::size_t at = text.find(from, i);
    if (at == std::string_view::npos) break;
    out.append(text.substr(i, at - i));
    out.append(to);
    // The search goes on behind the match in the source, so inserted text is not searched again:
    // in "aaa", replacing "aa" by "b" gives "ba".
    i = at + from.size();
  }
  out.append(text.substr(i));
  return out;
}

// "*" stands for any run of bytes, even none, and "?" for one byte, so a two-byte character needs
// two. The whole text must match, ignoring case.
bool MatchPattern(std::string_view text, std::string_view pattern) {
  // Iterative match with one back-track point for the last "*" seen.
  std::size_t t = 0, p = 0;
  std::size_t starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(text[t]))) {
      ++p;
      ++t;
    } else if (starP != std::string_view::npos) {
      // Lets the last star take one byte more and tries again from there. For "abcbd" and "a*bd"
      // the first "b" fits but "c" is not "d", so the star grows to "bc", and then "bd" matches.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // With the text used up, anything but stars left in the pattern means no match.
  return p == pattern.size();
}

// True for an empty text, unlike the three tests that follow.
bool IsWhiteSpace(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(Byte(c)) != 0; });
}

bool IsPrintable(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isprint(Byte(c)) != 0; });
}

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(Byte(c)) != 0; });
}

bool IsHexDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(Byte(c)) != 0; });
}

// Stops at the first other byte: "12ab" gives 12, and a text without leading digits gives 0. Empty
// only when the number does not fit 64 bits.
std::optional<std::uint64_t> LeadingNumber(std::string_view text) {
  std::uint64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(Byte(c))) break;
    auto times = CheckedMultiply(value, 10);
    if (!times) return std::nullopt;
    auto sum = CheckedAdd(*times, static_cast<std::uint64_t>(c - '0'));
    if (!sum) return std::nullopt;
    value = *sum;
  }
  return value;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // LeadingNumber alone would read "12x" as 12 and a lone sign as 0.
  if (!IsDigits(text)) return std::nullopt;
  auto magnitude = LeadingNumber(text);
  if (!magnitude) return std::nullopt;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (negative) {
    if (*magnitude > kMax + 1) return std::nullopt;
    // The magnitude 9223372036854775808 fits only as a negative number, and casting it before
    // negating would not keep its value, so it has its own case.
    if (*magnitude == kMax + 1) return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(*magnitude);
  }
  if (*magnitude > kMax) return std::nullopt;
  return static_cast<std::int64_t>(*magnitude);
}

std::optional<std::uint64_t> ParseHex(std::string_view text) {
  if (!IsHexDigits(text)) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    // A set bit among the top four would be shifted out. Leading zeros cost nothing, so the limit
    // is sixteen significant digits. A "0x" prefix was already refused above.
    if (value > (std::numeric_limits<std::uint64_t>::max() >> 4)) return std::nullopt;
    unsigned digit = std::isdigit(Byte(c)) ? static_cast<unsigned>(c - '0')
                                           : static_cast<unsigned>(Upper(c) - 'A' + 10);
    value = (value << 4) | digit;
  }
  return value;
}

std::optional<std::uint64_t> CheckedAdd(std::uint64_t a, std::uint64_t b) {
  std::uint64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
  return sum;
}

std::optional<std::uint64_t> CheckedMultiply(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
  return product;
}

// Broken bytes become entries of their own, so joining the entries gives back the text.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t size = CharacterSize(text, at);
    characters.emplace_back(text.substr(at, size));
    at += size;
  }
  return characters;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += CharacterSize(text, at)) ++count;
  return count;
}

// Cuts only between characters; a count beyond the end gives the whole text.
std::string FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) end += CharacterSize(text, end);
  return std::string(text.substr(0, end));
}

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t size = CharacterSize(text, at);
    // CharacterSize gives 1 both for ASCII and for a byte that fits no character; the high bit
    // tells them apart.
    if (size == 1 && Byte(text[at]) >= 0x80) return false;
    at += size;
  }
  return true;
}

// True while more bytes could still complete one character, so input can be gathered byte by byte:
// E2 82 gives true, while E2 82 AC, "a" and a lone 82 give false.
bool BeginsCharacter(std::string_view bytes) {
  if (bytes.empty()) return false;
  const auto [agreeing, length] = Agreeing(bytes, 0);
  return agreeing == bytes.size() && agreeing < length;
}

// A line end closes a line and does not open another: "a\r\n\nb\n" gives "a", "" and "b", and an
// empty text gives no lines. A '\r' elsewhere within a line stays.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find('\n', i);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    std::size_t stop = end == std::string_view::npos ? text.size() : end;
    // The check against `i` keeps an empty line from looking at a byte before its own start.
    if (stop > i && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(i, stop - i));
    i = next;
  }
  return lines;
}

}  // namespace platform
