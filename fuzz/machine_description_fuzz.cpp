// Any bytes as the stand-in's machine description: loaded or refused with the file and
// line, and when loaded, the host facts and the drives read from it as a run reads them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_run.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A folder of its own, with the drive roots a description may name.
  static const std::filesystem::path folder = [] {
    std::filesystem::path made = FuzzMachine().Folder() / "described";
    for (const char* root : {"c", "d", "cd", "f"}) std::filesystem::create_directories(made / root);
    return made;
  }();
  const std::filesystem::path file = folder / "host.ini";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    platform::UseMachine(file);
    platform::BootDrive();
    platform::ProgramPath();
    platform::CountryCode();
    platform::PhysicalMemory();
    platform::HelpFile();
    platform::QueryBootDrive();
    std::uint32_t map = platform::QueryDriveMap();
    for (int bit = 0; bit < 26; ++bit) {
      if ((map & (1u << bit)) == 0) continue;
      const char letter = static_cast<char>('A' + bit);
      platform::FileSystemInfo fileSystem;
      platform::QueryFileSystem(letter, fileSystem);
      platform::AllocationInfo allocation;
      platform::QueryAllocation(letter, allocation);
      std::vector<platform::FoundEntry> found;
      platform::FindFiles(std::string(1, letter) + ":\\*", platform::FindFilter::kBoth, found);
    }
  } catch (const platform::MachineError&) {
    // Refused, naming the file and line, as a run is before its first window.
  }
  platform::ResetMachine();
  // Nothing refers to this input's description any more: what it held goes with it.
  platform::ReleaseReplacedMachines();
  return 0;
}
