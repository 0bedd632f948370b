// Any bytes as PROTOCOL.INI: the reader and the walks over what it read must never crash,
// read past an end or leak, whatever the file holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "network/protocol_ini_image.h"
#include "network/protocol_ini_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ProtocolIniImage image;
  int status = ParseProtocolIniText(text, image);
  if (status != kProtocolIniReadComplete && status != kProtocolIniKeywordRejected) __builtin_trap();

  std::string name;
  ProtocolIniSection* section = nullptr;
  for (bool more = image.FirstProtocolSection(name, section); more; more = image.NextProtocolSection(name, section)) {
    std::string bindings;
    section->GetKeyword("Bindings", bindings);
  }
  for (bool more = image.FirstAdapterSection(name, section); more; more = image.NextAdapterSection(name, section)) {
    std::string key;
    std::string value;
    for (bool keyword = section->FirstKeyword(key, value); keyword; keyword = section->NextKeyword(key, value)) {
      image.GetKeyword(name, key, value);
    }
  }
  if (image.FirstSection(name)) {
    image.RemoveSection(name);
    image.GetKeywordCount(name);
  }
  return 0;
}
