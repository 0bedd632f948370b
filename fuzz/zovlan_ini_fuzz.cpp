// Any bytes as the server's ZOVLAN.INI: parsed for the installed settings, and, by the
// input's size, counted by the NetBIOS tuning (even) or read by the server's detection in
// a run (odd), where the level profile names the server's directory on D:.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/config_object.h"
#include "fuzz_run.h"
#include "network/netbios_tuning.h"
#include "network/netbios_tuning_record.h"
#include "products/qd_product.h"
#include "products/server_detection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool machine = [] {
    FuzzMachine().WriteFile("C:\\ZOVLVL.INI", "[ZOV_QD]\r\nRELEASE = 5\r\nPATH = D:\\ZOVLAN\r\nCOMPONENTS = [A]\r\n");
    return true;
  }();
  (void)machine;
  const std::string text(AsText(data, size));
  ZovlanSettings settings = ParseZovlanIni(text);
  if (settings.computerName.size() > ZovlanSettings::kNameLength) Fault("the computer name is not cut");
  for (const std::string& net : settings.nets) {
    if (net.size() > ZovlanSettings::kNetDefinitionLength) Fault("a network definition is not cut");
  }

  PutFile("D:\\ZOVLAN\\ZOVLAN.INI", text);
  if (size % 2 == 0) {
    RedirectorTuning redirector;
    CountServerNetbiosNets('D', redirector);
    return 0;
  }

  ConfigObject& config = NewRun();
  config.qdProduct->ReadExistingConfiguration();
  if (config.qdProduct->serverName != settings.computerName) Fault("the server's detection read another computer name");
  WriteEverySection(config);
  ForgetRun();
  return 0;
}
