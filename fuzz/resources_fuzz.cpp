// Any bytes as the resource library (texts, dialog templates, bitmaps, includes): loaded or
// refused with the file and line, and every dialog it holds built as a window.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "fuzz_run.h"
#include "platform/frame_window.h"
#include "platform/resources.h"
#include "platform/window_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path library = FuzzMachine().Folder() / "library" / "vqres.txt";
  std::filesystem::create_directories(library.parent_path());
  {
    std::ofstream out(library, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  platform::ResetWindows();
  try {
    platform::ResourceLibrary loaded = platform::ResourceLibrary::Load(library.string());
    for (unsigned id : {0u, 1u, 100u, 8100u, 32300u, 4294967295u}) loaded.String(id);
    for (int id : {0, 1, 100}) loaded.Bitmap(id);
    platform::Windows().UseResources(loaded);
    for (int id : loaded.DialogIds()) {
      if (loaded.Dialog(id) == nullptr) Fault("a listed dialog is not there");
      platform::FrameWindow window(id, nullptr, nullptr);
    }
  } catch (const std::runtime_error&) {
    // Refused, naming the file and line: the stand-in's answer to a malformed library.
  }
  platform::ResetWindows();
  return 0;
}
