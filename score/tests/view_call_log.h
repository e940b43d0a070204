// A ResultView that logs every call made on it, for checking what the action does.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "score/score.h"

namespace quellmar::testing {

// Equality compares both kind and text, so a test can compare a whole sequence of calls at once.
struct ViewCall {
  enum class Kind { kSetResultText, kAppendResultText, kShowInformation };
  Kind kind;
  Text text;
  friend bool operator==(const ViewCall&, const ViewCall&) = default;
};

// Text changes and messages go into one list, which keeps their order relative to each other.
// Reads of the name are only counted.
class ViewCallLog : public ResultView {
 public:
  explicit ViewCallLog(Text name) : name_(std::move(name)) {}

  Text ReadName() override {
    ++read_count_;
    return name_;
  }
  void SetResultText(const Text& text) override {
    calls_.push_back({ViewCall::Kind::kSetResultText, text});
    field_ = text;
  }
  // Setting "a" and then appending "b" leaves "ab" in the field but two entries in the log.
  void AppendResultText(const Text& text) override {
    calls_.push_back({ViewCall::Kind::kAppendResultText, text});
    field_ += text;
  }
  void ShowInformation(const Text& text) override {
    calls_.push_back({ViewCall::Kind::kShowInformation, text});
  }

  void set_name(Text name) { name_ = std::move(name); }
  const std::vector<ViewCall>& calls() const { return calls_; }
  const Text& field() const { return field_; }
  int read_count() const { return read_count_; }
  // The field's text and the read count carry on; only the list of calls starts afresh.
  void ClearCalls() { calls_.clear(); }

 private:
  Text name_;
  Text field_;
  std::vector<ViewCall> calls_;
  int read_count_ = 0;
};

}  // namespace quellmar::testing
