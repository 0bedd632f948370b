// Any bytes as the management agent's install file gorpez.icf: its level record found, and
// the agent's level read when the agent is found along CONFIG.SYS's PATH.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/config_object.h"
#include "fuzz_run.h"
#include "products/pez_product.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool machine = [] {
    FuzzMachine().WriteFile("C:\\CONFIG.SYS", "PATH=C:\\GORAGENT\\BIN\\MUR\\MRT;\r\n");
    FuzzMachine().WriteFile("C:\\GORAGENT\\BIN\\MUR\\MRT\\PEZD.EXE", "");
    return true;
  }();
  (void)machine;
  const std::string text(AsText(data, size));
  std::string level;
  FindAgentLevel(text, level);
  PutFile("C:\\GORAGENT\\install\\gorpez.icf", text);
  ConfigObject& config = NewRun();
  config.DetectInstalledProducts();
  WriteEverySection(config);
  ForgetRun();
  return 0;
}
