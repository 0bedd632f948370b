// Any bytes as the CD's modem table MODEMS.FIL, read into the table and the list of the
// remote-access dialog.

#include <cstddef>
#include <cstdint>

#include "core/modem_table.h"
#include "fuzz_run.h"
#include "platform/list_controls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMachine();
  PutFile("E:\\ZOVINST\\TABLES\\MODEMS.FIL", AsText(data, size));
  KeptMachineObject();
  {
    platform::ListBox list(1, nullptr, nullptr, platform::Rect{0, 0, 100, 100});
    if (FillModemList(list, "")) {
      int count = 0;
      while (count < kModemTableSize && !modemTable()[count].name.empty()) ++count;
      if (count >= kModemTableSize) Fault("the modem table holds no end");
      FillModemList(list, modemTable()[0].value);
    }
  }
  ForgetRun();
  return 0;
}
