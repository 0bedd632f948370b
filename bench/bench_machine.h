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

// An adapter driver's NIF: `name` is its file name without ".NIF".
inline std::string AdapterNifText(const std::string& name) {
  return "[" + name + "]\n"
         "Title = \"Adapter " + name + " Ethernet\"\n"
         "DriverName = " + name + "$\n"
         "[FILE]\n"
         "Name = " + name + ".MUR\n"
         "[INTERRUPT]\n"
         "display = \"Interrupt level\"\n"
         "type = decimal\n"
         "set = 2, 3, 4, 5,\n"
         "      7, 10, 11, 15\n"
         "default = 3\n"
         "help = \"The interrupt the adapter is jumpered to.\n"
         "Look at the adapter's switches.\"\n"
         "[IOBASE]\n"
         "display = \"I/O base\"\n"
         "type = hexadecimal\n"
         "range = 200-3F0\n"
         "default = 300\n"
         "[CONNECTOR]\n"
         "type = string\n"
         "set = \"BNC\", \"AUI\"\n"
         "default = \"BNC\"\n";
}
