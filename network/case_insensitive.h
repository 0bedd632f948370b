#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text.h"

// Names compared ignoring case: a substring test, and the hashing and equality of the
// name indexes that keep lookups in large PROTOCOL.INI files cheap.

inline bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return platform::FindIgnoringCase(text, part) != std::string_view::npos;
}

// The indexes fold ASCII letters only, whatever the locale, so that a hash and the
// equality it serves always agree.
inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

struct CaseInsensitiveHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    std::size_t hash = 14695981039346656037ULL;
    for (char c : text) {
      hash ^= static_cast<unsigned char>(UpperAscii(c));
      hash *= 1099511628211ULL;
    }
    return hash;
  }
};

struct CaseInsensitiveEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
  }
};
