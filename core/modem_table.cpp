#include "core/modem_table.h"

#include <optional>
#include <vector>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_letter.h"
#include "core/hard_errors_off.h"
#include "platform/files.h"
#include "platform/list_controls.h"
#include "products/ppp_product.h"

namespace {

ModemTable& Table() {
  static ModemTable table;
  return table;
}

bool IsLoaded() { return !Table()[0].name.empty(); }

// Reads MODEMS.FIL of the CD drive into the table. A file that holds too many modems
// leaves the table empty, so no later call finds a table without its end mark.
bool LoadTable() {
  ComputerObj* computer = computerObj();
  if (!computer) return false;
  const std::string path = OnDrive(computer->GetCDDrive(), "\\ZOVINST\\TABLES\\MODEMS.FIL");
  if (path.empty()) return false;
  std::optional<std::vector<std::string>> lines;
  {
    HardErrorsOff off;
    lines = platform::ReadLines(path);
  }
  if (!lines) return false;

  ModemTable& table = Table();
  int stored = 0;
  for (const std::string& line : *lines) {
    std::size_t caret = line.find('^');
    if (caret == std::string::npos) continue;
    // The character just before the "^" is the field's separator blank, not part of the name.
    std::string name = caret >= 1 ? line.substr(0, caret - 1) : std::string();
    // A nameless modem could not be chosen and would end the list early.
    if (name.empty()) continue;
    if (stored == kModemTableSize - 1) {
      table = ModemTable{};
      return false;
    }
    std::size_t next = line.find('^', caret + 1);
    std::string value = line.substr(caret + 1, next == std::string::npos ? std::string::npos : next - caret - 1);
    table[stored++] = ModemEntry{std::move(name), std::move(value)};
  }
  table[stored] = ModemEntry{};
  return true;
}

}  // namespace

ModemTable& modemTable() { return Table(); }

void ResetModemTable() {
  // Emptied in place: a fresh table of empty entries made and moved in cost a twentieth of
  // making a run's objects.
  for (ModemEntry& entry : Table()) {
    entry.name.clear();
    entry.value.clear();
  }
}

bool FillModemList(platform::ListBox& list, const std::string& configuredModem) {
  if (!IsLoaded() && !LoadTable()) return false;
  const ModemTable& table = Table();
  int selection = 0;
  int count = 0;
  for (int i = 0; i < kModemTableSize && !table[i].name.empty(); ++i) {
    if (!configuredModem.empty() && table[i].value == configuredModem) selection = i;
    list.Append(table[i].name);
    ++count;
  }
  if (count > 0) list.Select(selection);
  return true;
}

bool FillModemList(platform::ListBox& list) {
  ConfigObject* config = configObject();
  std::string configured = config && config->pppProduct ? config->pppProduct->modem : std::string();
  return FillModemList(list, configured);
}
