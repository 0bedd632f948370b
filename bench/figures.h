#pragma once

// The figures a run of the timings ends with: each timing over its peer's in the same run,
// or a counter a benchmark reports, beside its goal.

#include <string>

// The CPU time per iteration of `measured` over that of `peer` (the median when the
// benchmarks are repeated), which should be at most `goal`. True, for a static initialiser.
bool AddTimeFigure(std::string what, std::string measured, std::string peer, double goal);
// The counter of that benchmark, which should be at most `goal`.
bool AddCounterFigure(std::string what, std::string benchmark, std::string counter, double goal);
