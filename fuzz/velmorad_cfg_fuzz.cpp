// Any bytes as an earlier VELMORAD.CFG (its user data taken into the new configuration) and
// as a prepared one on W: (taken as the configuration, its CD drive made Z): the file
// written from them names the user data on lines of their own. An input is the one or the
// other, picked by its size being even or odd, so that the corpus reaches both; taking the
// prepared file needs the machine object only. The boot drive has a CONFIG.SYS, as every
// machine has, that names nothing the run looks for: what the run finds there is what it
// finds without one, and each of its many lookups there finds the file at once.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/config_object.h"
#include "core/install_steps.h"
#include "fuzz_run.h"
#include "platform/files.h"

namespace {

void CheckWritten(const std::string& drivePath) {
  std::optional<std::string> written = platform::ReadFile(drivePath);
  if (!written) return;
  if (written->find('\0') != std::string::npos) Fault("a NUL in the written configuration file");
  if (written->find('\r') != std::string::npos) Fault("a CR in the written configuration file");
}

// The two files an input leaves behind, where they stand on the host: their folders are
// made with the machine and their names never change, so no input needs them looked up.
struct LeftFiles {
  std::filesystem::path tables;
  std::filesystem::path prepared;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const LeftFiles left = [] {
    FuzzMachine().AddDrive('W', "FAT");
    FuzzMachine().WriteFile("C:\\CONFIG.SYS", "BUFFERS=30\r\n");
    return LeftFiles{FuzzMachine().HostPathOf("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"),
                     FuzzMachine().HostPathOf("W:\\VELMORAD.CFG")};
  }();
  const std::string text(AsText(data, size));
  // Neither way finds the file an earlier input wrote.
  std::error_code ec;
  std::filesystem::remove(left.tables, ec);
  if (size % 2 == 0) {
    PutFile("C:\\MUR\\INSTALL\\VELMORAD.CFG", text);
    ConfigObject& config = NewRun();
    config.LoadExistingConfiguration(true);
    config.Save();
    CheckWritten("D:\\ZOVINST\\TABLES\\VELMORAD.CFG");
    ForgetRun();
  } else {
    PutFile("W:\\VELMORAD.CFG", text);
    KeptMachineObject();
    AdoptPreparedConfigFile();
    ForgetRun();
    std::filesystem::remove(left.prepared, ec);
  }
  return 0;
}
