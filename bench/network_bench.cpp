// What building the binding model costs against the plain work underneath it, and how that
// cost grows with the input; the inputs are generated once per size on a temporary machine.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "bench_machine.h"
#include "figures.h"
#include "network/binding_model.h"
#include "support/binding_test_environment.h"
#include "network/protocol_ini_image.h"
#include "network/protocol_ini_reader.h"

namespace {

// --- An installed transport of many adapters and protocols -------------------------------

// Four adapters share each driver, as several cards of one make do.
constexpr int kAdaptersPerDriver = 4;

// Adapters of one driver share its number, and the second to fourth get a suffix: adapter 4 is
// MC001_nif, adapter 5 is MC001_nif2 and adapter 7 is MC001_nif4.
std::string AdapterSection(int a) {
  std::string section = "MC" + Number(a / kAdaptersPerDriver, 3) + "_nif";
  return a % kAdaptersPerDriver == 0 ? section : section + std::to_string(a % kAdaptersPerDriver + 1);
}

std::string ProtocolNifText(const std::string& id) {
  return "[PR" + id + "]\n"
         "Title = \"Protocol " + id + "\"\n"
         "DriverName = PR" + id + "$\n"
         "[FILE]\n"
         "Name = PR" + id + ".MUR\n"
         "[SESSIONS]\n"
         "type = decimal\n"
         "scope = global\n"
         "default = 32\n"
         "[NAMES]\n"
         "type = decimal\n"
         "range = 1-254\n"
         "default = 17\n"
         "[NETADDRESS]\n"
         "type = hexstring\n"
         "default = \"\"\n"
         "[LABEL]\n"
         "type = string\n"
         "default = none\n"
         "[SHADOW]\n"
         "virtual = yes\n"
         "default = 2\n";
}

// PROTOCOL.INI with every protocol bound to every adapter at its own logical number.
std::string ModelProtocolIniText(int adapters, int protocols) {
  std::string text = "[PROT_MAN]\r\n   DriverName = PROTMAN$\r\n[ZOVLXCFG]\r\n";
  // This section ties each adapter section to its driver's NIF, so four lines in a row name the
  // same file.
  for (int a = 0; a < adapters; ++a)
    Append(text, "   ", AdapterSection(a), " = MC", Number(a / kAdaptersPerDriver, 3), ".NIF\r\n");
  for (int a = 0; a < adapters; ++a) {
    std::string driver = Number(a / kAdaptersPerDriver, 3);
    // DriverName carries the same suffix as the section name, which keeps it distinct among
    // adapters that share a driver: adapter 5 gets MC0012$.
    if (a % kAdaptersPerDriver != 0) driver += std::to_string(a % kAdaptersPerDriver + 1);
    Append(text, "[", AdapterSection(a), "]\r\n   DriverName = MC", driver, "$\r\n   INTERRUPT = ",
           std::to_string(3 + a % 12), "\r\n   IOBASE = 3", std::to_string(a % 10), "0\r\n   CONNECTOR = BNC\r\n");
  }
  // Both lists have one entry per adapter in the same order and are the same for every protocol.
  // Three adapters give the NAMES values 17,18,19; from the ninth adapter on the values start
  // again at 17. Their length makes the text grow with adapters times protocols.
  std::string bindings;
  std::string perBinding;
  for (int a = 0; a < adapters; ++a) {
    Append(bindings, a == 0 ? "" : ",", AdapterSection(a));
    Append(perBinding, a == 0 ? "" : ",", std::to_string(17 + a % 8));
  }
  for (int p = 0; p < protocols; ++p) {
    std::string id = Number(p, 4);
    Append(text, "[PR", id, "_nif]\r\n   DriverName = PR", id, "$\r\n   Bindings = ", bindings,
           "\r\n   SESSIONS = 40\r\n   NAMES = ", perBinding, "\r\n   NETADDRESS = 4000", id, "\r\n   LABEL = \"", id,
           "\"\r\n   SHADOW = 3\r\n");
  }
  return text;
}

// Each pair of sizes is generated once and kept on a drive of its own, the first on P and the next
// on Q. Later calls with the same pair, from either benchmark, only look the letter up. Google
// Benchmark can call a benchmark function several times while it settles the iteration count, so
// without the map the files would be written again each time.
NifDirectories ModelDrive(int adapters, int protocols) {
  static std::map<std::pair<int, int>, char> drives;
  static char next = 'P';
  auto found = drives.find({adapters, protocols});
  if (found != drives.end()) return TransportDriveDirectories(found->second);
  char drive = next++;
  std::string root = std::string(1, drive) + ":\\ZOVCOM\\";
  Machine().AddDrive(drive);
  // One NIF is written per driver, not per adapter: 16 adapters need MC000 to MC003.
  for (int a = 0; a < adapters; a += kAdaptersPerDriver) {
    std::string id = Number(a / kAdaptersPerDriver, 3);
    Machine().WriteFile(root + "MACS\\MC" + id + ".NIF", AdapterNifText("MC" + id));
  }
  for (int p = 0; p < protocols; ++p) {
    std::string id = Number(p, 4);
    Machine().WriteFile(root + "PROTOCOL\\PR" + id + ".NIF", ProtocolNifText(id));
  }
  Machine().WriteFile(root + "PROTOCOL.INI", ModelProtocolIniText(adapters, protocols));
  return TransportDriveDirectories(drives.emplace(std::make_pair(adapters, protocols), drive).first->second);
}

// One complete build, from PROTOCOL.INI to the binding model. The model is declared after the
// image and environment it is connected to, so it is destroyed before them.
struct InstalledModel {
  explicit InstalledModel(const NifDirectories& directories) {
    environment.directories = directories;
    // The model is connected before the read, which is handed both image and model, and the
    // bindings are built last, from what the read has left in the model.
    model.Connect(image, environment);
    std::string path = std::string(1, directories.transportDrive) + ":\\ZOVCOM\\PROTOCOL.INI";
    status = ReadProtocolIni(path, image, model);
    BuildBindingModel(model);
  }
  // Checks the shape only: the read completed, the adapter count is right, and the protocols held
  // by each adapter's groups add up to the number generated. With 64 protocols, groups of 40 and
  // 24 pass. It doesn't look at the values of the keywords.
  bool Complete(int adapters, int protocols) const {
    if (status != kProtocolIniReadComplete || model.GetAdapterCount() != adapters) return false;
    for (int a = 0; a < adapters; ++a) {
      int held = 0;
      for (int j = 0; j < model.GetGroupCount(a); ++j) held += model.GetProtocolCount(a, j);
      if (held != protocols) return false;
    }
    return true;
  }

  ProtocolIniImage image;
  TestBindingEnvironment environment;
  BindingModel model;
  int status = -1;
};

void BuildModel(benchmark::State& state) {
  int adapters = static_cast<int>(state.range(0));
  int protocols = static_cast<int>(state.range(1));
  NifDirectories directories = ModelDrive(adapters, protocols);
  for (auto _ : state) {
    // Reading, building, the check and the destruction at the end of the loop body all fall within
    // the timing.
    InstalledModel installed(directories);
    if (!installed.Complete(adapters, protocols)) {
      state.SkipWithError("the generated model did not build completely");
      break;
    }
    benchmark::DoNotOptimize(installed.model.GetAdapterCount());
  }
  // An item is one binding of a protocol to an adapter, so 16 adapters and 64 protocols make 1024
  // items an iteration.
  state.SetItemsProcessed(state.iterations() * adapters * protocols);
}

void NormaliseModel(benchmark::State& state) {
  int adapters = static_cast<int>(state.range(0));
  int protocols = static_cast<int>(state.range(1));
  NifDirectories directories = ModelDrive(adapters, protocols);
  for (auto _ : state) {
    state.PauseTiming();
    // PrepareForResponseFile works on the model in place, so every iteration needs a newly built
    // one. It is held by pointer so that it can be destroyed inside the pause; a local object
    // would be destroyed at the end of the loop body, with the clock running.
    auto installed = std::make_unique<InstalledModel>(directories);
    state.ResumeTiming();
    installed->model.PrepareForResponseFile();
    state.PauseTiming();
    bool complete = installed->Complete(adapters, protocols);
    installed.reset();
    state.ResumeTiming();
    if (!complete) {
      state.SkipWithError("normalising changed the generated model's shape");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * adapters * protocols);
}

// The model of the size asked for, then ten times its adapters and ten times its protocols.
void ModelSizes(benchmark::internal::Benchmark* benchmark) {
  // Each larger size changes one dimension only, so a growth figure can be put down to adapters or
  // to protocols alone.
  benchmark->Args({16, 64})->Args({160, 64})->Args({16, 640})->ArgNames({"adapters", "protocols"});
}

BENCHMARK(BuildModel)->Apply(ModelSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(NormaliseModel)->Apply(ModelSizes)->Unit(benchmark::kMillisecond);

// The names must match the ones Google Benchmark makes from the function, the argument names and
// the values, or the figure is shown as not run. A goal of 11.5 for ten times the input leaves 15
// percent above linear growth; quadratic growth would come near 100. Each call returns true, so
// the chain registers all four.
const bool kModelFigures =
    AddTimeFigure("BuildModel's growth for 10x the adapters", "BuildModel/adapters:160/protocols:64",
                  "BuildModel/adapters:16/protocols:64", 11.5) &&
    AddTimeFigure("BuildModel's growth for 10x the protocols", "BuildModel/adapters:16/protocols:640",
                  "BuildModel/adapters:16/protocols:64", 11.5) &&
    AddTimeFigure("NormaliseModel's growth for 10x the adapters", "NormaliseModel/adapters:160/protocols:64",
                  "NormaliseModel/adapters:16/protocols:64", 11.5) &&
    AddTimeFigure("NormaliseModel's growth for 10x the protocols", "NormaliseModel/adapters:16/protocols:640",
                  "NormaliseModel/adapters:16/protocols:64", 11.5);

}  // namespace
