#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Texts of the resource library, fetched by number, and their "%" placeholders.

// (key, value) pairs, applied in the order given.
using SubstitutionPairs = std::vector<std::pair<std::string, std::string>>;

// The text with that id; empty when the library or the text cannot be had.
void LoadResString(std::string& out, unsigned id);
std::string LoadResString(unsigned id);

// Every occurrence of each key replaced by its value, pair after pair.
void SubstituteKeys(std::string& out, const std::string& templateText, const SubstitutionPairs& pairs);
std::string SubstituteKeys(const std::string& templateText, const SubstitutionPairs& pairs);

// LoadResString, then SubstituteKeys on the loaded text.
void LoadAndSubstitute(std::string& out, unsigned id, const SubstitutionPairs& pairs);
std::string LoadAndSubstitute(unsigned id, const SubstitutionPairs& pairs);

// "1" for a nonzero flag, else "0".
std::ostream& FormatFlag(std::ostream& stream, int flag);

std::uint64_t MaxUnsigned(std::uint64_t a, std::uint64_t b);

// Mode 0: a capital "A".."V" or a digit "3".."9"; mode 2: a digit "0".."9"; any other
// mode: the generator's new state as a signed 16-bit number.
int RandomCharacter(int mode);
// Tests: the generator seeds itself from the clock again on its next use.
void ResetRandomCharacter();
