// Runs the timings as Google Benchmark does, then prints the figures: each timing over its
// peer's from this same run, so that a loaded machine slows both alike.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "figures.h"

namespace {

// In a time figure measured and peer are both full benchmark names, arguments included; in a
// counter figure only measured is one.
struct Figure {
  std::string what;
  std::string measured;
  // The peer benchmark of a time figure, the counter's name of a counter figure.
  std::string peer;
  double goal;
  bool isTime;
};

// A function's own static is built on first use, so static initialisers in other source files can
// add figures before this file's own have run.
std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

struct Result {
  double cpuSeconds = 0;
  benchmark::UserCounters counters;
  bool median = false;
};

// The console's report, and each benchmark's result kept: its median when it is repeated.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  FigureReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With three repetitions the reporter is given the three runs and then their aggregates. Each
    // run overwrites the one before, and the median overwrites them all; mean and deviation are
    // passed over. Run and median share a key, because run_name leaves out the aggregate's suffix.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      Result& result = results_[run.run_name.str()];
      if (result.median && !median) continue;
      // The adjusted time is in the benchmark's own unit. Dividing by the unit's multiplier gives
      // seconds, so 30 ms becomes 0.03 and benchmarks of different units can be compared.
      result.cpuSeconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      result.counters = run.counters;
      result.median = median;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-78s %8s %8s\n", "Figure (CPU time, the median when repeated)", "value", "goal");
    for (const Figure& figure : Figures()) {
      double value = 0;
      // A filtered or failed benchmark leaves no result, and its figure is still listed.
      if (!Value(figure, value)) {
        std::printf("%-78s %8s %7.2fx\n", figure.what.c_str(), "not run", figure.goal);
        continue;
      }
      // The unrounded value is compared: 2.504 against a goal of 2.5 prints as 2.50x and is marked
      // over.
      std::printf("%-78s %7.2fx %7.2fx%s\n", figure.what.c_str(), value, figure.goal,
                  value > figure.goal ? "  over" : "");
    }
  }

 private:
  bool Value(const Figure& figure, double& value) const {
    auto measured = results_.find(figure.measured);
    if (measured == results_.end()) return false;
    if (!figure.isTime) {
      auto counter = measured->second.counters.find(figure.peer);
      if (counter == measured->second.counters.end()) return false;
      value = counter->second.value;
      return true;
    }
    auto peer = results_.find(figure.peer);
    // A peer without measurable time counts as not run, which also avoids a division by zero.
    if (peer == results_.end() || peer->second.cpuSeconds <= 0) return false;
    value = measured->second.cpuSeconds / peer->second.cpuSeconds;
    return true;
  }

  std::map<std::string, Result> results_;
};

}  // namespace

bool AddTimeFigure(std::string what, std::string measured, std::string peer, double goal) {
  Figures().push_back({std::move(what), std::move(measured), std::move(peer), goal, true});
  return true;
}

bool AddCounterFigure(std::string what, std::string benchmark, std::string counter, double goal) {
  Figures().push_back({std::move(what), std::move(benchmark), std::move(counter), goal, false});
  return true;
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
