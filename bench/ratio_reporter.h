// A console reporter that also remembers each benchmark's time, so that a
// run can print how one benchmark compares with another measured beside it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace quellmar::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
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

  bool Has(const std::string& name) const { return times_.contains(name); }

 private:
  std::map<std::string, double> times_;
};

}  // namespace quellmar::bench
