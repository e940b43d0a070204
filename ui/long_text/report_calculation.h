// A calculation of a long name away from the window's thread: the calculate
// action runs against a view that only records what it is told, each text
// already as the report field shows it, and the line breaks of the long
// paragraph are found there too. The window replays the result when it
// comes, so that it repaints and takes keys (Esc) while megabytes are worked
// through.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <thread>
#include <vector>

#include "score/score.h"
#include "ui/long_text/report_layout.h"

namespace quellmar::ui {

// What the calculate action told its view, in order.
struct ReportStep {
  enum class Kind { kSetResultText, kAppendResultText, kShowInformation };
  Kind kind;
  QString field_text;  // as the report field shows it
  Text text;           // kShowInformation only: the message as it was given
};

struct CalculatedReport {
  std::vector<ReportStep> steps;
  // The line breaks of the report's long paragraph, when it has one.
  ReportLayout::KnownBreaks breaks;
  // What screen readers are told of it (AnnouncementFor).
  QString announcement;
};

// Runs the calculate action for `name` and finds the line breaks of the
// report's long paragraph with `setting` (ReportField::LongParagraphSetting).
// Any thread. Once `stop` is set it returns soon, with an incomplete result.
CalculatedReport CalculateReport(const QString& name, const ReportLayout::KnownBreaks& setting,
                                 const std::atomic<bool>& stop);

// Runs CalculateReport on a thread of its own and hands the result to `done`
// on the thread that started it, unless the calculation was superseded
// meanwhile: a later Start or Cancel drops any result still to come. When
// the calculator goes, calculations still running are stopped and waited
// for; each stops within a few dozen milliseconds.
class ReportCalculator : public QObject {
 public:
  using Done = std::function<void(CalculatedReport)>;

  explicit ReportCalculator(QObject* parent = nullptr) : QObject(parent) {}
  ~ReportCalculator() override;

  void Start(const QString& name, const ReportLayout::KnownBreaks& setting, Done done);
  void Cancel();
  bool IsRunning() const { return current_ != nullptr; }
  // No thread left, superseded ones included.
  bool IsIdle() const { return jobs_.empty(); }
  // The name being calculated, while IsRunning().
  QString RunningName() const;

 private:
  struct Job {
    QString name;
    std::atomic<bool> stop{false};
    std::thread thread;
  };

  void Finish(Job* job, CalculatedReport report, std::exception_ptr error, const Done& done);

  std::list<std::unique_ptr<Job>> jobs_;
  Job* current_ = nullptr;
};

}  // namespace quellmar::ui
