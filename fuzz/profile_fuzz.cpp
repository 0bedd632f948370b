// Any bytes as a profile: the level profile ZOVLVL.INI, the product-data profile VPD.INI and
// the error-log profile JYT.INI, read by the host's profile interface, by the server's
// level detection and into the first-failure record. An input goes either to the readers
// on their own or to a run's reading of the server's configuration, picked by its size being
// even or odd, so that the corpus reaches both.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/config_object.h"
#include "fuzz_run.h"
#include "platform/profile.h"
#include "products/qd_product.h"
#include "products/server_detection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMachine();
  PutFile("C:\\ZOVLVL.INI", AsText(data, size));
  PutFile("C:\\MUR\\VPD.INI", AsText(data, size));
  PutFile("C:\\MUR\\JYT.INI", AsText(data, size));

  if (size % 2 == 1) {
    ConfigObject& config = NewRun();
    config.qdProduct->ReadExistingConfiguration();
    WriteEverySection(config);
    ForgetRun();
    return 0;
  }

  std::unique_ptr<platform::Profile> profile = platform::Profile::Open("C:\\ZOVLVL.INI");
  if (profile == nullptr) Fault("a readable profile did not open");
  for (const std::string& application : profile->Applications()) {
    for (const std::string& key : profile->Keys(application)) {
      if (!profile->QueryString(application, key)) Fault("a listed key has no value");
      profile->QueryInt(application, key, -1);
    }
  }
  // What is written is read back, and every other key keeps its value.
  std::optional<std::string> release = profile->QueryString("ZOV_QD", "RELEASE");
  if (profile->WriteString("FUZZ_APP", "FUZZ_KEY", "written")) {
    if (profile->QueryString("FUZZ_APP", "FUZZ_KEY") != "written") Fault("a written profile key is not read back");
    std::unique_ptr<platform::Profile> again = platform::Profile::Open("C:\\ZOVLVL.INI");
    if (again == nullptr || again->QueryString("FUZZ_APP", "FUZZ_KEY") != "written") {
      Fault("a written profile key is not in the file");
    }
    if (again->QueryString("ZOV_QD", "RELEASE") != release) Fault("writing a key changed another");
  }
  profile->Close();

  std::string text = "kept";
  long number = -1;
  for (const char* key : {"RELEASE", "PATH", "COMPONENTS", "MISSING"}) {
    QueryLevelIniValue("C:\\ZOVLVL.INI", "ZOV_QD", key, text);
    QueryLevelIniNumber("C:\\ZOVLVL.INI", "ZOV_QD", key, number);
  }
  VpdRecord record;
  ReadVpdAndErrorLogIni(record, 'C');
  return 0;
}
