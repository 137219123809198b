// A console reporter that also prints, at the end, how the time of one
// benchmark compares with that of its baseline measured in the same run.
// With --benchmark_repetitions the medians are compared, otherwise the
// single runs. The times compared are CPU times, which other programs on a
// shared machine disturb far less than wall-clock times.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace karnwell::bench {

struct BenchRatio {
  std::string measured;  // full benchmark name, e.g. "BM_CheckCases/1000000/real_time"
  std::string baseline;
  std::string label;     // what the ratio tells
  double target = 0.0;   // the most the ratio may be (0: no target)
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<BenchRatio> ratios) : ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const double seconds = run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(run.time_unit);
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[name] = seconds;
      } else if (run.run_type == Run::RT_Iteration) {
        singles_[name] = seconds;
      }
    }
  }

  // Time of measured divided by time of baseline, for each ratio both of
  // whose benchmarks ran.
  void PrintRatios(std::ostream& out) const {
    for (const BenchRatio& ratio : ratios_) {
      const double measured = Time(ratio.measured);
      const double baseline = Time(ratio.baseline);
      if (measured <= 0.0 || baseline <= 0.0) continue;
      char line[400];
      const double value = measured / baseline;
      if (ratio.target > 0.0) {
        std::snprintf(line, sizeof line, "%s: %.3f (target at most %.2f: %s)\n", ratio.label.c_str(), value,
                      ratio.target, value <= ratio.target ? "met" : "NOT met");
      } else {
        std::snprintf(line, sizeof line, "%s: %.3f\n", ratio.label.c_str(), value);
      }
      out << line;
    }
  }

  // The CPU time of one benchmark (its median when repeated), 0 if it did
  // not run.
  double Time(const std::string& name) const {
    if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
    if (const auto single = singles_.find(name); single != singles_.end()) return single->second;
    return 0.0;
  }

 private:
  std::vector<BenchRatio> ratios_;
  std::map<std::string, double> medians_;
  std::map<std::string, double> singles_;
};

}  // namespace karnwell::bench
