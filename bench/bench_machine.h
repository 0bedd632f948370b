#pragma once

// The temporary machine every benchmark generates its inputs on (the stand-in serves one
// machine at a time), and the helpers that write the generated texts.

#include <cstddef>
#include <string>

#include "support/temp_machine.h"

inline TempMachine& Machine() {
  static TempMachine machine;
  return machine;
}

// Appends the pieces in turn (a chain of + over temporaries upsets GCC's -Wrestrict).
template <typename... Pieces>
void Append(std::string& text, const Pieces&... pieces) {
  (text.append(pieces), ...);
}

// The value in decimal, with leading zeros up to the width.
inline std::string Number(int value, int width) {
  std::string digits = std::to_string(value);
  return std::string(digits.size() < static_cast<std::size_t>(width) ? width - digits.size() : 0, '0') + digits;
}
