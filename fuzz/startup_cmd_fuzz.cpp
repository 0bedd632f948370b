// Any bytes as the boot drive's STARTUP.CMD: chained to the CD check script with its old
// text kept whole, once and only once, or read by the server's detection: the one or the
// other, picked by the input's size being even or odd, so that the corpus reaches both; the
// chaining needs the machine object only.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/config_object.h"
#include "core/install_steps.h"
#include "core/startup_script.h"
#include "fuzz_run.h"
#include "platform/files.h"
#include "products/qd_product.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMachine();
  const std::string text(AsText(data, size));
  const bool chained = IsChainedStartupScript(text, 'C');
  PutFile("C:\\STARTUP.CMD", text);
  RemoveFile("C:\\STARTUP.KZ");

  if (size % 2 == 1) {
    ConfigObject& config = NewRun();
    config.qdProduct->ReadExistingConfiguration();
    ForgetRun();
    return 0;
  }
  KeptMachineObject();
  WriteCdCheckScript();
  const std::string expected = chained ? text : StartupChainHead('C') + text;
  if (platform::ReadFile("C:\\STARTUP.CMD") != expected) Fault("STARTUP.CMD is not the chain and its old text");
  if (!chained && platform::ReadFile("C:\\STARTUP.KZ") != text) Fault("STARTUP.KZ does not keep the old text");
  // A second run finds the chain and changes nothing.
  WriteCdCheckScript();
  if (platform::ReadFile("C:\\STARTUP.CMD") != expected) Fault("a second run changed the chained STARTUP.CMD");
  ForgetRun();
  return 0;
}
