// What filling a NIF catalogue costs against reading the same files whole with the standard
// library, at two sizes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench_machine.h"
#include "figures.h"
#include "network/nif_catalogue.h"
#include "support/binding_test_environment.h"

namespace {

// Directories of generated adapter NIF files, each the transport's MACS directory of a
// drive of its own, so that one catalogue sees one size only.
char NifDrive(int files) {
  // The drive letter is remembered by file count, so both benchmarks work on the same files and
  // whichever runs first generates them. The first count asked for gets D, the next E.
  static std::map<int, char> drives;
  static char next = 'D';
  auto found = drives.find(files);
  if (found != drives.end()) return found->second;
  char drive = next++;
  Machine().AddDrive(drive);
  std::vector<std::pair<std::string, std::string>> nifs;
  for (int f = 0; f < files; ++f) {
    std::string id = Number(f, 5);
    nifs.emplace_back(std::string(1, drive) + ":\\ZOVCOM\\MACS\\AD" + id + ".NIF", AdapterNifText("AD" + id));
  }
  // All files are handed over in one call once their texts are complete.
  Machine().WriteFiles(nifs);
  return drives.emplace(files, drive).first->second;
}

void FillAdapterCatalogue(benchmark::State& state) {
  NifDirectories directories = TransportDriveDirectories(NifDrive(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // What the process keeps about the NIF directory is dropped before every catalogue, so that no
    // iteration builds on the one before; the call after the loop leaves nothing for later
    // benchmarks.
    ResetAdapterNifDirectory();
    AdapterNifCatalogue catalogue(directories);
    // The count is compared first, so the last entry is looked up only when all the files are
    // there. Of the entries, just that last one is checked for being valid.
    if (catalogue.Count() != state.range(0) || catalogue.GetAt(catalogue.Count() - 1)->valid != 1) {
      state.SkipWithError("the generated NIF files did not all load");
      break;
    }
    benchmark::DoNotOptimize(catalogue.Count());
  }
  ResetAdapterNifDirectory();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReadFilesWhole(benchmark::State& state) {
  char drive = NifDrive(static_cast<int>(state.range(0)));
  // The standard library needs the host's path, not the drive path the catalogue works with.
  std::filesystem::path directory = Machine().HostPathOf(std::string(1, drive) + ":\\ZOVCOM\\MACS");
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(directory)) {
      if (file.path().extension() != ".NIF") continue;
      std::ifstream in(file.path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The byte total gives the reads a result that DoNotOptimize can hold on to.
      bytes += text.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(FillAdapterCatalogue)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFilesWhole)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// These arguments have no names, so the benchmark names end in the bare file count.
const bool kCatalogueFigures =
    AddTimeFigure("NIF catalogue of 2,000 files against reading them whole", "FillAdapterCatalogue/2000",
                  "ReadFilesWhole/2000", 2.5) &&
    AddTimeFigure("NIF catalogue of 20,000 files against reading them whole", "FillAdapterCatalogue/20000",
                  "ReadFilesWhole/20000", 2.5);

}  // namespace
