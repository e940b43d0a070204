#include "ui/long_text/report_calculation.h"

#include <QMetaObject>
#include <exception>
#include <utility>

#include "ui/long_text/long_text_policy.h"
#include "ui/long_text/report_line_breaks.h"
#include "ui/text/announcement.h"
#include "ui/text/text_bridge.h"

namespace quellmar::ui {
namespace {

// The action's view: reads the name's bytes, turns each report text into
// what the field shows.
class RecordingView : public ResultView {
 public:
  RecordingView(const QString& name, const std::atomic<bool>& stop)
      : name_(name), bytes_(ToGbk(name)), stop_(stop) {}

  Text ReadName() override { return bytes_; }
  void SetResultText(const Text& text) override { Record(ReportStep::Kind::kSetResultText, text); }
  void AppendResultText(const Text& text) override {
    Record(ReportStep::Kind::kAppendResultText, text);
  }
  void ShowInformation(const Text& text) override {
    steps_.push_back({ReportStep::Kind::kShowInformation, {}, text});
  }

  std::vector<ReportStep> TakeSteps() { return std::move(steps_); }

 private:
  void Record(ReportStep::Kind kind, const Text& text) {
    if (stop_.load(std::memory_order_relaxed)) return;
    steps_.push_back({kind, ToFieldText(text, name_, bytes_), {}});
  }

  const QString& name_;
  const Text bytes_;
  const std::atomic<bool>& stop_;
  std::vector<ReportStep> steps_;
};

// What the field holds once the steps are shown.
QString ShownText(const std::vector<ReportStep>& steps) {
  QString shown;
  for (const ReportStep& step : steps) {
    if (step.kind == ReportStep::Kind::kSetResultText) shown = QString();
    if (step.kind != ReportStep::Kind::kShowInformation) shown += step.field_text;
  }
  return shown;
}

// The field's first paragraph once the steps are shown: the name's line.
QString FirstParagraph(const std::vector<ReportStep>& steps) {
  QString paragraph;
  for (const ReportStep& step : steps) {
    if (step.kind == ReportStep::Kind::kShowInformation) continue;
    if (step.kind == ReportStep::Kind::kSetResultText) paragraph.clear();
    const qsizetype end = step.field_text.indexOf(u'\n');
    if (end < 0) {
      paragraph += step.field_text;
    } else {
      paragraph += QStringView(step.field_text).first(end);
      break;
    }
  }
  return paragraph;
}

}  // namespace

CalculatedReport CalculateReport(const QString& name, const ReportLayout::KnownBreaks& setting,
                                 const std::atomic<bool>& stop) {
  CalculatedReport report;
  {
    RecordingView view(name, stop);
    if (stop.load(std::memory_order_relaxed)) return report;
    RunCalculateAction(view);
    report.steps = view.TakeSteps();
  }
  if (stop.load(std::memory_order_relaxed)) return report;
  report.announcement = AnnouncementFor(ShownText(report.steps));
  if (stop.load(std::memory_order_relaxed)) return report;
  QString paragraph = FirstParagraph(report.steps);
  // As the report field tells a long paragraph from a short one.
  if (long_text::IsLongParagraph(paragraph.size() + 1)) {
    LineBreaker breaker(setting.font, setting.width);
    report.breaks.starts = breaker.LineStarts(paragraph, &stop);
    report.breaks.cuts = breaker.ItemCutsOfLastText();
    report.breaks.text = std::move(paragraph);
    report.breaks.font = setting.font;
    report.breaks.width = setting.width;
  }
  return report;
}

ReportCalculator::~ReportCalculator() {
  for (const auto& job : jobs_) job->stop = true;
  for (const auto& job : jobs_) job->thread.join();
}

QString ReportCalculator::RunningName() const {
  return current_ != nullptr ? current_->name : QString();
}

void ReportCalculator::Cancel() {
  if (current_ == nullptr) return;
  current_->stop = true;
  current_ = nullptr;
}

void ReportCalculator::Start(const QString& name, const ReportLayout::KnownBreaks& setting,
                             Done done) {
  Cancel();
  auto& job = jobs_.emplace_back(std::make_unique<Job>());
  job->name = name;
  current_ = job.get();
  job->thread = std::thread([this, job = job.get(), setting, done = std::move(done)]() mutable {
    CalculatedReport report;
    std::exception_ptr error;
    try {
      report = CalculateReport(job->name, setting, job->stop);
    } catch (...) {
      error = std::current_exception();
    }
    // Dropped unread if the calculator has gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, job, report = std::move(report), error, done = std::move(done)]() mutable {
          Finish(job, std::move(report), error, done);
        },
        Qt::QueuedConnection);
  });
}

void ReportCalculator::Finish(Job* job, CalculatedReport report, std::exception_ptr error,
                              const Done& done) {
  job->thread.join();
  const bool current = job == current_;
  if (current) current_ = nullptr;
  jobs_.remove_if([job](const std::unique_ptr<Job>& j) { return j.get() == job; });
  if (!current) return;
  // An exception ends the calculation as it would have on this thread.
  if (error) std::rethrow_exception(error);
  done(std::move(report));
}

}  // namespace quellmar::ui
