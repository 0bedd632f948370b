// Any bytes as the base system's MURUSAGE.TXT: each line read for its drive and bytes, and
// the reservations made on the drives the file names.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/config_object.h"
#include "fuzz_run.h"
#include "platform/text.h"
#include "products/base_system_product.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMachine();
  const std::string text(AsText(data, size));
  for (const std::string& line : platform::SplitLines(text)) {
    char letter = 0;
    std::uint64_t bytes = 0;
    ReadUsageLine(line, letter, bytes);
  }
  PutFile(std::string("C:") + BaseSystemProduct::kUsagePath, text);
  ConfigObject& config = NewRun();
  WriteEverySection(config);
  ForgetRun();
  return 0;
}
