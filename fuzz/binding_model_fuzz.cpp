// Any bytes as an installed transport: its PROTOCOL.INI with the NIF files it names, the
// binding model built from them with the transport being configured (an input of even
// size) or not (of odd size), so that the corpus reaches both, its NetBIOS drivers tuned,
// and the transport section written from it.
//
// The input is PROTOCOL.INI up to the first line "### MACS\NAME.NIF" or
// "### PROTOCOL\NAME.NIF"; each such line begins that NIF file of the transport's adapter or
// protocol directory. A line "### " naming anything else drops the lines after it.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_run.h"
#include "network/binding_model.h"
#include "network/nif_directories.h"
#include "network/protocol_ini_image.h"
#include "network/protocol_ini_reader.h"
#include "platform/text.h"
#include "support/binding_test_environment.h"

namespace {

constexpr std::size_t kMostNifFiles = 8;

struct Transport {
  std::string protocolIni;
  std::vector<std::pair<std::string, std::string>> nifFiles;  // drive path, text
};

Transport Split(std::string_view input) {
  Transport transport;
  std::string* file = &transport.protocolIni;
  for (std::size_t start = 0; start < input.size();) {
    std::size_t end = input.find('\n', start);
    end = end == std::string_view::npos ? input.size() : end + 1;
    std::string_view line = input.substr(start, end - start);
    start = end;
    if (line.substr(0, 4) != "### ") {
      if (file != nullptr) file->append(line);
      continue;
    }
    std::string name = platform::Strip(std::string(line.substr(4)));
    std::size_t slash = name.find('\\');
    std::string folder = platform::ToUpper(name.substr(0, slash));
    std::string leaf = slash == std::string::npos ? std::string() : name.substr(slash + 1);
    file = nullptr;
    if ((folder == "MACS" || folder == "PROTOCOL") && IsPlainFileName(leaf) && leaf.find('/') == std::string::npos &&
        transport.nifFiles.size() < kMostNifFiles) {
      transport.nifFiles.emplace_back("C:\\ZOVCOM\\" + folder + "\\" + leaf, std::string());
      file = &transport.nifFiles.back().second;
    }
  }
  return transport;
}

// The transport's files on the machine as they would stand had no input come before: no
// NIF file of an earlier input stays, nor a NIF directory this input lays nothing in. Two
// names of one input that differ in case only are one file, named as the first: then the
// tree is laid afresh.
void Lay(const Transport& transport) {
  static std::set<std::string> laid;
  std::set<std::string> now;
  std::set<std::string> folded;
  bool afresh = false;
  for (const auto& [path, text] : transport.nifFiles) {
    now.insert(path);
    if (!folded.insert(platform::ToUpper(path)).second) afresh = true;
  }
  if (afresh) {
    RemoveFile("C:\\ZOVCOM");
  } else {
    for (const std::string& path : laid) {
      if (now.count(path) == 0) RemoveFile(path);
    }
    for (const char* folder : {"C:\\ZOVCOM\\MACS\\", "C:\\ZOVCOM\\PROTOCOL\\"}) {
      const std::string_view prefix(folder);
      bool used = false;
      for (const std::string& path : now) used = used || path.compare(0, prefix.size(), prefix) == 0;
      if (!used) RemoveFile(std::string(prefix.substr(0, prefix.size() - 1)));
    }
  }
  laid = std::move(now);
  for (const auto& [path, text] : transport.nifFiles) PutFile(path, text);
  PutFile("C:\\ZOVCOM\\PROTOCOL.INI", transport.protocolIni);
}

void Walk(BindingModel& model) {
  for (int i = 0; i < model.GetAdapterCount(); ++i) {
    if (model.GetAdapter(i) == nullptr) Fault("a counted adapter is missing");
    for (int j = 0; j < model.GetGroupCount(i); ++j) {
      for (int k = 0; k < model.GetProtocolCount(i, j); ++k) {
        if (model.GetProtocol(i, j, k) == nullptr) Fault("a counted protocol is missing");
        std::string bindings;
        model.GetProtocolKeyword(i, j, k, "Bindings", bindings);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMachine();
  const Transport transport = Split(AsText(data, size));
  Lay(transport);

  ProtocolIniImage image;
  TestBindingEnvironment environment;
  environment.transportConfigured = size % 2 == 0;
  environment.directories = TransportDriveDirectories('C');
  BindingModel model;
  model.Connect(image, environment);
  const int status = ReadProtocolIni("C:\\ZOVCOM\\PROTOCOL.INI", image, model);
  if (status != kProtocolIniReadComplete && status != kProtocolIniKeywordRejected) Fault("PROTOCOL.INI did not open");
  BuildBindingModel(model);
  Walk(model);
  model.TuneNetbiosResources();
  WriteTransportSectionOf(model);
  Walk(model);
  return 0;
}
