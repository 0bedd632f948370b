// Any bytes as a NIF file: parsed free-standing and into an adapter and a protocol that own
// it, with every parameter's value read and set, and its title taken as the catalogue
// takes it. Damage is reported in the NIF, never by a crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/adapter_node.h"
#include "network/nif_file.h"
#include "network/nif_text_buffer.h"
#include "network/protocol_node.h"
#include "platform/text.h"

namespace {

void UseParameters(NifFile& nif) {
  for (int p = 0; p < nif.GetParameterCount(); ++p) {
    std::string value = nif.GetParameterValue(p);
    nif.SetParameterValue(value, p);
  }
  nif.DescribeDamage("FUZZ.NIF");
  nif.OwnerNifName();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = platform::SplitLines(text);

  NifFile freeStanding;
  ParseNifText(lines, freeStanding);
  UseParameters(freeStanding);

  AdapterNode adapter;
  ParseNifText(lines, adapter.nif);
  UseParameters(adapter.nif);

  ProtocolNode protocol;
  ParseNifText(lines, protocol.nif);
  UseParameters(protocol.nif);

  sharedTextBuffer().assign(text);
  ExtractTitleFromBuffer();
  ResetNifTextBuffers();
  return 0;
}
