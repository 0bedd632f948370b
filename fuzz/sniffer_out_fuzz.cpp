// Any bytes as the detection tool's listings, SNIFFER.OUT and SNIFNIF.OUT.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/detection_results.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = platform::SplitLines(text);

  SniffedAdapterList adapters;
  ReadSnifferOut(lines, adapters);
  // By index: a search moves the lists' cursors.
  for (int a = 0; a < adapters.Count(); ++a) {
    SniffedAdapter* adapter = adapters.GetAt(a);
    for (int s = 0; s < adapter->settings.Count(); ++s) {
      if (adapter->settings.FindByKey(adapter->settings.GetAt(s)->key) == nullptr) __builtin_trap();
    }
    if (adapters.FindByNifName(adapter->nifName) == nullptr) __builtin_trap();
  }

  int type = ReadSnifNifOut(lines);
  if (type < 0 || type > 3) __builtin_trap();
  return 0;
}
