// Any bytes as the server's ZOVLAN.INI: parsed for the installed settings, read by the
// server's detection and counted by the NetBIOS tuning.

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
  FuzzMachine();
  const std::string text(AsText(data, size));
  ZovlanSettings settings = ParseZovlanIni(text);
  if (settings.computerName.size() > ZovlanSettings::kNameLength) Fault("the computer name is not cut");
  for (const std::string& net : settings.nets) {
    if (net.size() > ZovlanSettings::kNetDefinitionLength) Fault("a network definition is not cut");
  }

  PutFile("D:\\ZOVLAN\\ZOVLAN.INI", text);
  RedirectorTuning redirector;
  CountServerNetbiosNets('D', redirector);

  ConfigObject& config = NewRun();
  config.qdProduct->ReadExistingConfiguration();
  WriteEverySection(config);
  ForgetRun();
  return 0;
}
