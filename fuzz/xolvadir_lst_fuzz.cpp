// Any bytes as the configuration drive's xolvadir.lst, the country codes without the
// information panel.

#include <cstddef>
#include <cstdint>

#include "core/computer_obj.h"
#include "fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMachine();
  PutFile("D:\\ZOVINST\\xolvadir.lst", AsText(data, size));
  KeptMachineObject().IsInfoPanelEnabled();
  ForgetRun();
  return 0;
}
