// What a whole unattended run of the sample machine costs, run inside this process as the
// program runs it (the sample's script, the tools it starts): its CPU time over all of its
// threads, the tools' own processes not counted. Each iteration runs on a fresh copy of the
// sample, as examples/run.sh makes one. The same run with a 20 MB CONFIG.SYS is timed
// beside the plain run and one read of that file that upper-cases each line, so that
// "config_sys_passes" tells how many times the run went through the file.

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "bench_machine.h"
#include "core/drive_list.h"
#include "core/main_flow.h"
#include "figures.h"
#include "network/nif_catalogue.h"
#include "platform/host_program.h"
#include "platform/machine.h"
#include "platform/sessions.h"
#include "support/sample_run.h"
#include "support/system_environment.h"
#include "support/whole_run.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLargeConfigSysBytes = 20 * 1000 * 1000;

double ProcessCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Also the plain pass's read, whose cost the figure's goal was set against: not to be
// swapped for a faster one.
std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Statements that no lookup of the run asks for, in front of the sample's own, so that
// every lookup goes through all of them.
std::string LargeConfigSys(const std::string& sample) {
  std::string text;
  text.reserve(kLargeConfigSysBytes + sample.size());
  for (int n = 0; text.size() < kLargeConfigSysBytes; ++n)
    Append(text, "DEVICE=C:\\DRIVERS\\DRV", Number(n, 7), ".SYS /Q /UNIT:", std::to_string(n % 8), "\r\n");
  return text + sample;
}

// A copy of the sample machine in a temporary folder, made afresh for each run.
class SampleCopy {
 public:
  explicit SampleCopy(const std::string& name, bool largeConfigSys) : largeConfigSys_(largeConfigSys) {
    folder_ = fs::temp_directory_path() / ("velmorad-bench-" + name + "-" + std::to_string(::getpid()));
    if (largeConfigSys_) largeText_ = LargeConfigSys(ReadWhole(SourceDir() / "examples" / "c" / "CONFIG.SYS"));
  }
  ~SampleCopy() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  SampleCopy(const SampleCopy&) = delete;
  SampleCopy& operator=(const SampleCopy&) = delete;

  void Make() {
    sample_run::CopySample(folder_);
    if (largeConfigSys_) std::ofstream(ConfigSys(), std::ios::binary) << largeText_;
  }
  fs::path Examples() const { return folder_ / "examples"; }
  fs::path ConfigSys() const { return Examples() / "c" / "CONFIG.SYS"; }

 private:
  bool largeConfigSys_;
  std::string largeText_;
  fs::path folder_;
};

// What a run leaves in this process that the program's own end would take with it.
void ForgetTheSampleRun() {
  ForgetTheRun();
  ResetDrives();
  ResetAdapterNifDirectory();
}

// The program's run on the copy, as examples/run.sh starts it; true when it ended with 0
// and wrote its configuration.
bool RunSample(const SampleCopy& copy) {
  SystemEnvironment environment;
  platform::SetEnvironment("VELMORAD_SCRIPT", (copy.Examples() / "script.txt").string());
  platform::SetEnvironment("VELMORAD_TRANSCRIPT", (copy.Examples() / "transcript.txt").string());
  platform::UseMachine(copy.Examples() / "host.ini");
  ForgetTheSampleRun();
  char name[] = "D:\\ZOVINST\\VELMORAD.EXE";
  char* argv[] = {name, nullptr};
  int exitCode = platform::RunHostProgram([&] { return VelmoradMain(1, argv); });
  platform::WaitForIndependentSessions();
  ForgetTheSampleRun();
  platform::ResetMachine();
  // The other benchmarks' machine again.
  platform::UseMachine(Machine().DescriptionFile());
  return exitCode == 0 && fs::exists(copy.Examples() / "d" / "ZOVINST" / "TABLES" / "VELMORAD.CFG");
}

// Runs on fresh copies; the copying is not timed.
void RunSampleCopies(benchmark::State& state, SampleCopy& copy) {
  for (auto _ : state) {
    state.PauseTiming();
    copy.Make();
    state.ResumeTiming();
    if (!RunSample(copy)) {
      state.SkipWithError("the sample run did not finish with a configuration");
      break;
    }
  }
}

void SampleRun(benchmark::State& state) {
  SampleCopy copy("sample", false);
  RunSampleCopies(state, copy);
}

// One plain pass through the file as a lookup makes it: read whole, each line upper-cased.
std::size_t ReadAndUpperCase(const fs::path& file) {
  std::istringstream in(ReadWhole(file));
  std::size_t statements = 0;
  for (std::string line; std::getline(in, line);) {
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::toupper(c); });
    statements += line.find('=') != std::string::npos;
  }
  return statements;
}

// Beside each run, untimed, the plain run and one plain pass through the file.
void SampleRunWithLargeConfigSys(benchmark::State& state) {
  SampleCopy plain("sample", false);
  SampleCopy large("large", true);
  double largeSeconds = 0;
  double plainSeconds = 0;
  double passSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    large.Make();
    plain.Make();
    double start = ProcessCpuSeconds();
    state.ResumeTiming();
    bool finished = RunSample(large);
    state.PauseTiming();
    double middle = ProcessCpuSeconds();
    finished = RunSample(plain) && finished;
    double end = ProcessCpuSeconds();
    benchmark::DoNotOptimize(ReadAndUpperCase(large.ConfigSys()));
    passSeconds += ProcessCpuSeconds() - end;
    largeSeconds += middle - start;
    plainSeconds += end - middle;
    state.ResumeTiming();
    if (!finished) {
      state.SkipWithError("the sample run did not finish with a configuration");
      break;
    }
  }
  state.counters["config_sys_passes"] = passSeconds > 0 ? (largeSeconds - plainSeconds) / passSeconds : 0;
}

BENCHMARK(SampleRun)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(SampleRunWithLargeConfigSys)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The one read a run makes splits the file into lines and keeps its statements, which costs
// about two of the plain passes; 24 reads cost about 24.
const bool kRunFigures = AddCounterFigure("a run with a 20 MB CONFIG.SYS: its cost in plain passes through the file",
                                          "SampleRunWithLargeConfigSys/process_time/real_time",
                                          "config_sys_passes", 3.0);

}  // namespace
