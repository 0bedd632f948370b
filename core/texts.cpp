/*
 * Fetches resource texts by number, fills in their placeholders, and supplies a small
 * pseudo-random generator. The forms that return a string wrap those that fill `out`, so each rule
 * lives in one place. The generator keeps one state between calls and seeds it from the clock when
 * it is 0.
 */
#include "core/texts.h"

#include <exception>
#include <optional>

#include "platform/clock.h"
#include "platform/resources.h"

namespace {

const char kRandomTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr unsigned kRandomTableSize = 36;
constexpr unsigned kFirstDigit = 26;

// One state for the whole program; 0 means not seeded yet.
std::uint16_t randomState = 0;

}  // namespace

void LoadResString(std::string& out, unsigned id) {
  out.clear();
  try {
    // Any thread may ask: the library is looked at under its own lock.
    std::optional<std::string> text = platform::LibraryString(id);
    if (text) out = *text;
  } catch (const std::exception&) {
    out.clear();
  }
}

std::string LoadResString(unsigned id) {
  std::string text;
  LoadResString(text, id);
  return text;
}

// The work is done on a local copy, so `out` may be the same string as `templateText`. Pairs build
// on each other: with ("%1", "%2") then ("%2", "x"), the text "%1" ends as "x".
void SubstituteKeys(std::string& out, const std::string& templateText, const SubstitutionPairs& pairs) {
  std::string text = templateText;
  for (const auto& [key, value] : pairs) {
    // An empty key is found at every position, so the loop below would never end.
    if (key.empty()) continue;
    // The scan goes on after the inserted value, so a value that holds its own key
    // is not replaced again by the same pair.
    std::size_t position = text.find(key);
    while (position != std::string::npos) {
      text.replace(position, key.size(), value);
      position = text.find(key, position + value.size());
    }
  }
  out = std::move(text);
}

std::string SubstituteKeys(const std::string& templateText, const SubstitutionPairs& pairs) {
  std::string text;
  SubstituteKeys(text, templateText, pairs);
  return text;
}

void LoadAndSubstitute(std::string& out, unsigned id, const SubstitutionPairs& pairs) {
  SubstituteKeys(out, LoadResString(id), pairs);
}

std::string LoadAndSubstitute(unsigned id, const SubstitutionPairs& pairs) {
  std::string text;
  LoadAndSubstitute(text, id, pairs);
  return text;
}

std::ostream& FormatFlag(std::ostream& stream, int flag) {
  stream << (flag != 0 ? "1" : "0");
  return stream;
}

std::uint64_t MaxUnsigned(std::uint64_t a, std::uint64_t b) { return a > b ? a : b; }

int RandomCharacter(int mode) {
  if (randomState == 0) {
    platform::DateTime now = platform::Now();
    // Hundredths of a second since the full hour, cut to 16 bits. A seed of 0 does no harm, as the
    // step below turns it into 13849.
    unsigned seed = static_cast<unsigned>(now.minutes) * 6000u + static_cast<unsigned>(now.seconds) * 100u +
                    static_cast<unsigned>(now.hundredths);
    randomState = static_cast<std::uint16_t>(seed & 0xFFFFu);
  }
  randomState = static_cast<std::uint16_t>((static_cast<unsigned>(randomState) * 25173u + 13849u) & 0xFFFFu);
  unsigned x = randomState;
  switch (mode) {
    case 0: {
      // The table is applied twice: the first character's code picks the second. State 13849
      // leaves 25, which is 'Z' (code 90); 90 % 36 is 18, which gives 'S'. That is why W to Z and
      // 0 to 2 never come out.
      unsigned char c = static_cast<unsigned char>(kRandomTable[x % kRandomTableSize]);
      return kRandomTable[c % kRandomTableSize];
    }
    case 2:
      return kRandomTable[x % 10 + kFirstDigit];
    default:
      return static_cast<std::int16_t>(randomState);
  }
}

void ResetRandomCharacter() { randomState = 0; }
