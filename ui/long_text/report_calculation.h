// The window's calculations: the report of a name in the calculate action's
// steps, each text already as the report field shows it. A short name's
// report is handed over at once; a long name's is worked out away from the
// window's thread, the line breaks of its long paragraph too, and handed
// over when it comes, so that the window repaints and takes keys (Esc)
// while megabytes are worked through.
#pragma once

#include <QObject>
#include <QString>
#include <QTextDocument>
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
  QString field_text;  // as the report field (or the message box) shows it
};

struct CalculatedReport {
  std::vector<ReportStep> steps;
  // The line breaks of the report's long paragraph, when it has one.
  ReportLayout::KnownBreaks breaks;
  // What screen readers are told of it (AnnouncementFor).
  QString announcement;
  // The report field's document once the steps are shown, made beside the
  // breaks where the setting asked for it and the steps show no message box:
  // on the thread that asked (ReportField::ShowReady).
  std::unique_ptr<QTextDocument> document;
};

// The calculate action's report for `name`, and with `setting`
// (ReportField::LongParagraphSetting) the line breaks of its long paragraph.
// Any thread. Once `stop` is set it returns soon, with an incomplete result.
CalculatedReport CalculateReport(const QString& name, const ReportLayout::KnownBreaks* setting,
                                 const std::atomic<bool>& stop);

// Hands the report of a name to `done`: at once for a name not long enough
// to be calculated aside (long_text::IsCalculatedAside), otherwise from a thread of its own on the
// thread that asked, unless the calculation was superseded meanwhile: a later Calculate, Start or
// Cancel drops any result still to come. When the calculator goes, calculations still running are
// stopped and waited for; each stops within a few dozen milliseconds.
class ReportCalculator : public QObject {
 public:
  using Done = std::function<void(CalculatedReport)>;
  enum class Answer {
    kGiven,    // `done` has had the report
    kComing,   // `done` has it once it is worked out
    kOnItsWay  // this very name is being worked out already; `done` is dropped
  };

  explicit ReportCalculator(QObject* parent = nullptr) : QObject(parent) {}
  ~ReportCalculator() override;

  Answer Calculate(const QString& name, const ReportLayout::KnownBreaks& setting, Done done);
  // Always on a thread of its own, whatever the name's length.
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
