// Any bytes as a file of the text INI editor (VQDASD.INI, PYXNET.INI and the others it
// reads) and as NET.CFG: loaded, every key the system asks for looked up, set and added,
// the NetBIOS section of NET.CFG found and edited, all in memory.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ini_text_file.h"
#include "fuzz_run.h"
#include "platform/text.h"

namespace {

const char* const kSections[] = {"", "REMOTELAN01", "netware netbios", "TCP/IP Base", "Base System", "X"};
const char* const kKeys[] = {"PIF", "PCMNAME", "commands", "sessions", "names", "4.50", "KEY", "="};

void Exercise(IniTextFile& file) {
  if (!file.Load()) Fault("a file on the machine did not load");
  const int length = static_cast<int>(file.GetText().size());
  for (const char* section : kSections) {
    for (const char* key : kKeys) file.GetValue(section, key, "default");
  }
  for (int position = 0; position <= length + 1; position += 1 + length / 64) file.IsInComment(position);
  file.FindSection("netware netbios");
  file.FindKey("commands");
  file.SetValue("REMOTELAN01", "PIF", "MODEM 2");
  file.SetValue("", "KEY", "value");
  // A key set in a section of its own is read back, and the text before it stays.
  const std::string before = file.GetText();
  file.SetValue("FUZZ SECTION", "FUZZKEY", "42");
  if (file.GetValue("FUZZ SECTION", "FUZZKEY", "") != "42") Fault("a key just set is not read back");
  if (platform::ToUpper(before).find("FUZZ") == std::string::npos && file.GetText().compare(0, before.size(), before) != 0) {
    Fault("adding a section changed the text before it");
  }
  file.AddSection("ADDED");
  file.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMachine();
  PutFile("C:\\ZOVINST\\TABLES\\VQDASD.INI", AsText(data, size));
  PutFile("C:\\NET.CFG", AsText(data, size));
  IniTextFile ini("C:\\ZOVINST\\TABLES\\VQDASD.INI");
  Exercise(ini);
  NetCfgFile netCfg('C');
  Exercise(netCfg);
  NetCfgFile tuned('C');
  if (tuned.Load() && tuned.FindSection("netware netbios") && !tuned.FindKey("commands")) {
    tuned.InsertKey("commands", "64");
  }
  return 0;
}
