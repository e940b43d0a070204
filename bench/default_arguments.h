// Repetitions by default, so that each ratio compares medians rather than
// single runs on a shared, noisy machine. Flags given on the command line win.
#pragma once

#include <string>
#include <vector>

namespace quellmar::bench {

class DefaultArguments {
 public:
  DefaultArguments(int argc, char** argv, int repetitions) {
    bool has_repetitions = false;
    for (int i = 0; i < argc; ++i) {
      storage_.emplace_back(argv[i]);
      if (storage_.back().starts_with("--benchmark_repetitions")) has_repetitions = true;
    }
    if (!has_repetitions) {
      storage_.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
      storage_.emplace_back("--benchmark_report_aggregates_only=true");
    }
    for (auto& argument : storage_) pointers_.push_back(argument.data());
    argc_ = static_cast<int>(pointers_.size());
  }

  int* argc() { return &argc_; }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> storage_;
  std::vector<char*> pointers_;
  int argc_ = 0;
};

}  // namespace quellmar::bench
