#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/temp_machine.h"

class BindingModel;
class ComputerObj;
class ConfigObject;
class ProductBase;

// What the fuzz targets of the machine's files share: one machine, made on first use, on
// which each input is laid as a file, and the run's objects made anew for every input so
// that no input leaves anything for the next.

// Boot drive C:, the server's and installation drive D:, the CD on E:; the fixed clock and
// random source of the test machines, the project's resource library; no environment
// variable the system reads.
TempMachine& FuzzMachine();

// The input as a file on the machine (its folders made), written plainly: nothing here
// needs the system's whole-or-nothing writes.
void PutFile(const std::string& drivePath, std::string_view bytes);
void RemoveFile(const std::string& drivePath);

// The machine object of the fuzz machine (detection tool off), made on the first call and
// kept, published as the program's, for every later input. When it is made it reads only the
// CD's mark and the detection tool's listing, and nothing a run does changes it; what it reads
// later (CONFIG.SYS, the information panel's list) it reads as the file stands then. So a
// target that lays neither of those two files gets, on every input, the object a fresh one
// would be; making it was most of making a run's objects.
ComputerObj& KeptMachineObject();
// A machine object made anew, for a target whose input it reads when it is made; a target
// uses kept or new machine objects, never both.
ComputerObj& NewMachineObject();
// The configuration object of a run with its defaults on the kept machine object, published
// as the program's; every message box answered so that the run goes on.
ConfigObject& NewRun();
// Everything NewRun or NewMachineObject made but the kept machine object, and what the run
// built on the way, forgotten.
void ForgetRun();

// Every product section the configuration file would get, written: what was read must make
// a well-formed file, whose lines hold neither a NUL nor a CR.
void WriteEverySection(ConfigObject& config);
// The same for one product's section.
void WriteSectionOf(ProductBase& product);
// The transport section from the model (normalising it, as the run does): the same rules,
// and nothing after its one closing brace.
void WriteTransportSectionOf(BindingModel& model);

// A fault the sanitizers cannot see.
[[noreturn]] void Fault(const char* what);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
