#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The administrator identity file "\mur\install\enc" of the boot drive, read by the
// installation that follows: the administrator user ID, and the password combined with a
// constant byte pattern of the resource library, which that installation undoes.

// The resource text that holds the pattern.
inline constexpr unsigned kTextIdentityPattern = 33601;
inline constexpr std::size_t kIdentityPatternLength = 52;

// Every byte of the password combined (exclusive or) with the pattern byte at its place,
// the pattern repeated for a longer password, and written as two upper-case hexadecimal
// digits, so that the line holds no line end whatever the bytes give.
std::string CombineIdentityPassword(const std::string& password, const std::string& pattern);

// The file's two lines: the user ID (a line end in it becomes a blank) and the combined
// password. None when the pattern does not have its 52 bytes: the password is never
// written with less.
std::optional<std::string> IdentityFileText(const std::string& userId, const std::string& password,
                                            const std::string& pattern);
