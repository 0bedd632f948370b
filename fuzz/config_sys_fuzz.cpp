// Any bytes as CONFIG.SYS: every statement the machine object, the path lists, the swap
// file, the TCP/IP NetBIOS limits and the products look for, and the installed products
// found along its PATH and DPATH, with their sections written. An input goes either to the
// readers the machine object serves or to a run's products, picked by its size being even or
// odd, so that the corpus reaches both.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/path_list.h"
#include "core/swap_file_space.h"
#include "core/tcp_netbios_limits.h"
#include "fuzz_run.h"
#include "products/bowk_product.h"
#include "products/nw_product.h"

namespace {

const char* const kStatements[] = {"PATH", "DPATH", "LIBPATH", "SWAPPATH", "SET", "DEVICE", "RUN", "IFS", "BASEDEV"};
const char* const kInValues[] = {"LSL.SYS", "BOWKBOOT.EXE", "NETBIOS", "JYTSTART", "\\", ""};

// A walk may never run on past the elements the text can hold.
void Walk(PathList& list) {
  const std::size_t bound = list.GetList().size() + 2;
  std::size_t steps = 0;
  for (std::string element = list.First(); !element.empty(); element = list.Next()) {
    if (++steps > bound) Fault("a path list walk does not end");
    if (!list.Contains(element)) Fault("a path list does not hold an element it walks");
  }
  steps = 0;
  for (std::string file = list.FindFirstFile("*"); !file.empty(); file = list.FindNextFile()) {
    if (++steps > 10000) Fault("a path list search does not end");
  }
  list.FindElementContaining("\\PYL");
  list.FindElementContaining("\\GXT2");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMachine();
  PutFile("C:\\CONFIG.SYS", AsText(data, size));
  std::string out;
  if (size % 2 == 1) {
    ConfigObject& config = NewRun();
    config.bowkProduct->GetInstalledDirectory(out);
    config.nwProduct->IsInstalled();
    config.DetectInstalledProducts();
    config.LoadExistingConfiguration(false);
    WriteEverySection(config);
    ForgetRun();
    return 0;
  }
  ComputerObj& computer = KeptMachineObject();
  for (const char* statement : kStatements) computer.GetConfigSysValue(statement, out);
  for (const char* text : kInValues) computer.FindConfigSysLine(text, out);
  for (const char* statement : {"PATH", "DPATH", "LIBPATH"}) {
    PathList list(&computer, statement);
    Walk(list);
  }
  SwapFileSpace swap(&computer);
  TcpNetBiosLimits limits;
  ReadTcpNetBiosDriverLimits(limits);
  ForgetRun();
  return 0;
}
