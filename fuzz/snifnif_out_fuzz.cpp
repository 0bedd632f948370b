// Any bytes as one of the detection tool's listings on the configuration drive, as an
// earlier run of the tool left it: an input of odd size as SNIFNIF.OUT, the network type
// read for one NIF; one of even size as SNIFFER.OUT, the adapters the machine object keeps
// and the parameters set on the configured adapters of the same NIF. Neither reader looks
// at the other's listing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/computer_obj.h"
#include "fuzz_run.h"
#include "network/binding_model.h"
#include "network/detection_results.h"
#include "network/protocol_ini_image.h"
#include "platform/sessions.h"
#include "platform/text.h"
#include "support/binding_test_environment.h"

namespace {

int toolRuns = 0;

bool HoldsLineBreakOrBlank(const std::string& text) { return text.find_first_of(" \t\r\n") != std::string::npos; }

int KeywordCount(BindingModel& model, int i) {
  int count = 0;
  std::string key;
  std::string value;
  for (bool more = model.GetFirstAdapterKeyword(i, key, value); more; more = model.GetNextAdapterKeyword(i, key, value)) {
    ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The tool stands in without running: it leaves the listings as they are.
  static const bool tool = [] {
    platform::SetSessionHook([](const platform::SessionRequest&) -> std::optional<int> {
      ++toolRuns;
      return 0;
    });
    return true;
  }();
  (void)tool;
  const std::string text(AsText(data, size));
  if (size % 2 == 1) {
    PutFile("D:\\ZOVINST\\SNIFNIF.OUT", text);
    toolRuns = 0;
    const int type = SniffAdapterType("ABC.NIF", 'D');
    if (type != ReadSnifNifOut(platform::SplitLines(text))) Fault("SNIFNIF.OUT read from the drive gives another type");
    if (toolRuns != 1) Fault("the tool did not run once for a plain NIF name");
    for (const char* name : {"..\\ABC.NIF", "C:ABC.NIF", "-l", "A>B.NIF", " "}) SniffAdapterType(name, 'D');
    if (toolRuns != 1) Fault("the tool ran for a NIF name that is no plain file name");
    platform::ClearRecordedSessions();
    ForgetRun();
    return 0;
  }

  PutFile("D:\\ZOVINST\\SNIFFER.OUT", text);
  ComputerObj& computer = NewMachineObject();
  computer.WaitForSniff();
  for (int i = 0; i < ComputerObj::kMaxAdapters; ++i) {
    if (HoldsLineBreakOrBlank(computer.GetAdapterNif(i)) || HoldsLineBreakOrBlank(computer.GetAdapterType(i))) {
      Fault("a detected adapter's NIF or type is more than one word");
    }
  }

  {
    ProtocolIniImage image;
    TestBindingEnvironment environment;
    environment.transportConfigured = false;
    environment.nifTexts["ABC.NIF"] = kAbcNif;
    BindingModel model;
    model.Connect(image, environment);
    for (int i = 0; i < 2; ++i) model.SetAdapterNif(model.AddAdapter(), "ABC.NIF");
    const int before = KeywordCount(model, 0) + KeywordCount(model, 1);
    ApplySniffedAdapterSettings(model, 'D', false);
    if (KeywordCount(model, 0) + KeywordCount(model, 1) != before) Fault("a sniffed parameter added a keyword");
    WriteTransportSectionOf(model);
  }
  ForgetRun();
  return 0;
}
