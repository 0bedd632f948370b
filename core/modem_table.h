#pragma once

#include <array>
#include <string>

namespace platform {
class ListBox;
}

// One modem of MODEMS.FIL: the name shown in the list and the value the remote-access
// product keeps for it.
struct ModemEntry {
  std::string name;
  std::string value;
};

// The modems of MODEMS.FIL on the installation CD, read once a run. The entries in use
// come first; the first entry with an empty name ends them, so at most 149 are kept.
inline constexpr int kModemTableSize = 150;
using ModemTable = std::array<ModemEntry, kModemTableSize>;

// The table, empty until the first successful FillModemList.
ModemTable& modemTable();
// Tests: empty the table, so the file is read again.
void ResetModemTable();

// Loads the table when needed, adds every modem name to the list and selects the modem
// that the remote-access product has configured (the first when none matches). False when
// the file cannot be read or holds too many modems; the list then stays as it was.
bool FillModemList(platform::ListBox& list);
// The same with the configured modem value given.
bool FillModemList(platform::ListBox& list, const std::string& configuredModem);
