#include "ui/long_text/report_calculation.h"

#include <QMetaObject>
#include <QThread>
#include <exception>
#include <optional>
#include <thread>
#include <utility>

#include "score/report.h"
#include "ui/long_text/long_text_policy.h"
#include "ui/long_text/report_document.h"
#include "ui/long_text/report_line_breaks.h"
#include "ui/text/announcement.h"
#include "ui/text/text_bridge.h"

namespace quellmar::ui {
namespace {

// The field text of each of the calculate action's steps.
std::vector<ReportStep> FieldSteps(const Report& report, const QString& name, const Text& bytes) {
  std::vector<ReportStep> steps;
  steps.reserve(report.steps.size());
  for (const Report::Step& step : report.steps) {
    ReportStep::Kind kind = ReportStep::Kind::kSetResultText;
    if (step.call == Report::Step::Call::kAppendResultText) {
      kind = ReportStep::Kind::kAppendResultText;
    } else if (step.call == Report::Step::Call::kShowInformation) {
      kind = ReportStep::Kind::kShowInformation;
    }
    steps.push_back({kind, ToFieldText(report, step.begin, step.size, name, bytes)});
  }
  return steps;
}

// The field's first paragraph once the steps are shown: the name's line. A
// view of the step that holds it whole (then `holder` is that step's text),
// else put together in `assembled`.
QStringView FirstParagraph(const std::vector<ReportStep>& steps, QString* assembled,
                           const QString** holder = nullptr) {
  assembled->clear();
  for (const ReportStep& step : steps) {
    if (step.kind == ReportStep::Kind::kShowInformation) continue;
    if (step.kind == ReportStep::Kind::kSetResultText) assembled->clear();
    const qsizetype end = step.field_text.indexOf(u'\n');
    if (end < 0) {
      *assembled += step.field_text;
    } else if (assembled->isEmpty()) {
      if (holder != nullptr) *holder = &step.field_text;
      return QStringView(step.field_text).first(end);
    } else {
      *assembled += QStringView(step.field_text).first(end);
      break;
    }
  }
  return *assembled;
}

// What the name's line of its report will be, guessed before the report is
// made: the label that a short name's report puts in front of the name.
QString GuessedFirstParagraph(const QString& name) {
  static const QString label = [] {
    const QString sample = QStringLiteral("x");
    const Text bytes = ToGbk(sample);
    QString assembled;
    QString line =
        FirstParagraph(FieldSteps(MakeReport(bytes), sample, bytes), &assembled).toString();
    return line.endsWith(sample) ? line.chopped(sample.size()) : QString();
  }();
  return label + ShowControlCharacters(name);
}

// The pieces of the report field's text once the steps are shown, unless
// one shows a message box.
std::optional<QStringList> ShownPieces(const std::vector<ReportStep>& steps) {
  QStringList shown;
  for (const ReportStep& step : steps) {
    if (step.kind == ReportStep::Kind::kShowInformation) return std::nullopt;
    if (step.kind == ReportStep::Kind::kSetResultText) shown.clear();
    shown.append(step.field_text);
  }
  return shown;
}

struct Breaks {
  QList<qsizetype> starts;
  QList<qsizetype> cuts;
};

// The line starts of `paragraph`, and its item cuts unless they are found
// elsewhere meanwhile.
Breaks BreaksOf(const QString& paragraph, const ReportLayout::KnownBreaks& setting,
                const std::atomic<bool>& stop, bool with_cuts = true) {
  LineBreaker breaker(setting.font, setting.width);
  Breaks breaks;
  breaks.starts = breaker.LineStarts(paragraph, &stop);
  if (with_cuts) breaks.cuts = breaker.ItemCutsOfLastText();
  return breaks;
}

}  // namespace

CalculatedReport CalculateReport(const QString& name, const ReportLayout::KnownBreaks* setting,
                                 const std::atomic<bool>& stop) {
  CalculatedReport calculated;
  if (stop.load(std::memory_order_relaxed)) return calculated;
  // The name's long line is broken beside the score, on the line it is
  // guessed to be; the guess is checked once the report is there.
  QString guess;
  Breaks guessed;
  bool guess_broken = false;
  std::jthread breaking;
  if (setting != nullptr && long_text::IsLongParagraph(name.size() + 1)) {
    guess = GuessedFirstParagraph(name);
    breaking = std::jthread([&] {
      try {
        guessed = BreaksOf(guess, *setting, stop, false);
        guess_broken = true;
      } catch (...) {
        // Broken again below, where a failure is reported.
      }
    });
  }
  const Text bytes = ToGbk(name);
  if (stop.load(std::memory_order_relaxed)) return calculated;
  const Report report = MakeReport(bytes);
  if (stop.load(std::memory_order_relaxed)) return calculated;
  calculated.steps = FieldSteps(report, name, bytes);
  if (stop.load(std::memory_order_relaxed)) return calculated;
  calculated.announcement = AnnouncementFor(report, name, bytes);
  if (setting == nullptr || stop.load(std::memory_order_relaxed)) return calculated;
  QString assembled;
  const QString* holder = nullptr;
  const QStringView paragraph = FirstParagraph(calculated.steps, &assembled, &holder);
  // As the report field tells a long paragraph from a short one.
  if (long_text::IsLongParagraph(paragraph.size() + 1)) {
    // The item cuts of the guess, while its line starts are found.
    const QList<qsizetype> cuts =
        guess.size() == paragraph.size() ? ItemCuts(guess) : QList<qsizetype>();
    if (breaking.joinable()) breaking.join();
    if (guess_broken && paragraph == guess) {
      guessed.cuts = cuts;
      calculated.breaks.text = std::move(guess);
    } else {
      calculated.breaks.text = paragraph.toString();
      guessed = BreaksOf(calculated.breaks.text, *setting, stop);
    }
    calculated.breaks.starts = std::move(guessed.starts);
    calculated.breaks.cuts = std::move(guessed.cuts);
    if (holder != nullptr) calculated.breaks.first_line_of = *holder;
    calculated.breaks.font = setting->font;
    calculated.breaks.width = setting->width;
  }
  if (setting->document == nullptr || stop.load(std::memory_order_relaxed)) return calculated;
  // The field's document itself, so that the window's thread need not put
  // megabytes into it.
  const std::optional<QStringList> shown = ShownPieces(calculated.steps);
  qsizetype shown_size = 0;
  for (const QString& piece : shown.value_or(QStringList())) shown_size += piece.size();
  if (shown && long_text::UsesLongLayout(shown_size)) {
    calculated.document =
        MakeLongReportDocument(*shown, *setting->document, calculated.breaks, &stop);
  }
  return calculated;
}

ReportCalculator::Answer ReportCalculator::Calculate(const QString& name,
                                                     const ReportLayout::KnownBreaks& setting,
                                                     Done done) {
  if (long_text::IsCalculatedAside(name.size())) {
    if (IsRunning() && RunningName() == name) return Answer::kOnItsWay;
    Start(name, setting, std::move(done));
    return Answer::kComing;
  }
  // A result still to come for an earlier name is not shown after this one.
  Cancel();
  const std::atomic<bool> never{false};
  done(CalculateReport(name, nullptr, never));
  return Answer::kGiven;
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
  QThread* const asking = thread();
  job->thread =
      std::thread([this, job = job.get(), setting, asking, done = std::move(done)]() mutable {
        CalculatedReport report;
        std::exception_ptr error;
        try {
          report = CalculateReport(job->name, &setting, job->stop);
          if (report.document) report.document->moveToThread(asking);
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
