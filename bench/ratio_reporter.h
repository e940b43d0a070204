// A console reporter that also remembers each benchmark's time, so that a
// run can print how one benchmark compares with another measured beside it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quellmar::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Kept in seconds, whatever unit each benchmark reports in. With
      // repetitions the median stands for the benchmark, else its one run.
      const double seconds =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times_[name] = seconds;
        medians_.insert(name);
      } else if (run.run_type == Run::RT_Iteration && !medians_.contains(name)) {
        times_[name] = seconds;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints time(measured) / time(baseline), with the goal beside it when there is one.
  void PrintRatio(const std::string& measured, const std::string& baseline, double goal) const {
    const auto m = times_.find(measured);
    const auto b = times_.find(baseline);
    if (m == times_.end() || b == times_.end() || b->second <= 0) return;
    const double ratio = m->second / b->second;
    std::printf("ratio %-52s / %-40s = %5.2f", measured.c_str(), baseline.c_str(), ratio);
    if (goal > 0) std::printf("  (goal <= %.2f: %s)", goal, ratio <= goal ? "met" : "NOT met");
    std::printf("\n");
  }

  // Prints time(measured) - time(baseline) in milliseconds.
  void PrintDifference(const std::string& measured, const std::string& baseline) const {
    const auto m = times_.find(measured);
    const auto b = times_.find(baseline);
    if (m == times_.end() || b == times_.end()) return;
    std::printf("difference %-47s - %-40s = %7.3f ms\n", measured.c_str(), baseline.c_str(),
                (m->second - b->second) * TimeUnitFactor());
  }

  bool Has(const std::string& name) const { return times_.contains(name); }

 private:
  static constexpr double TimeUnitFactor() { return 1e3; }  // seconds to milliseconds

  std::map<std::string, double> times_;
  std::set<std::string> medians_;
};

}  // namespace quellmar::bench
