// Calculations beside the window: only the latest one's result is handed on.
#include <QApplication>
#include <QTest>
#include <atomic>

#include "tests/expected_reports.h"
#include "ui/long_text/long_text_policy.h"
#include "ui/long_text/report_calculation.h"
#include "ui/long_text/report_field.h"
#include "ui/long_text/tests/qt_line_starts.h"
#include "ui/window/application.h"
#include "ui/window/fonts.h"

using quellmar::ui::CalculatedReport;
using quellmar::ui::ReportCalculator;

namespace {

QString LongName(qsizetype length) {
  QString name;
  while (name.size() < length) name += QStringLiteral("张三 abc \U0001F600 \u4DAE ");
  return name;
}

QString AllText(const CalculatedReport& report);

QString FirstText(const CalculatedReport& report) { return AllText(report).section(u'\n', 0, 0); }

QString AllText(const CalculatedReport& report) {
  QString text;
  for (const auto& step : report.steps) text += step.field_text;
  return text;
}

CalculatedReport CalculateAtOnce(const QString& name) {
  const std::atomic<bool> never{false};
  return quellmar::ui::CalculateReport(name, nullptr, never);
}

}  // namespace

class ReportCalculationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quellmar::ui::SetUpApplication(*qApp); }

  void onlyTheLatestResultIsHandedOn_data() {
    QTest::addColumn<bool>("cancelLast");
    QTest::newRow("superseded") << false;
    QTest::newRow("superseded-then-cancelled") << true;
  }

  void onlyTheLatestResultIsHandedOn() {
    QFETCH(bool, cancelLast);
    const quellmar::ui::ReportField field;
    ReportCalculator calculator;
    QStringList handed_on;
    const auto note = [&](CalculatedReport report) { handed_on << FirstText(report); };
    // The first takes longest: its result, if any came, would come last.
    calculator.Start(LongName(1 << 21), field.LongParagraphSetting(), note);
    calculator.Start(LongName(1 << 17), field.LongParagraphSetting(), note);
    calculator.Start(QStringLiteral("abc"), field.LongParagraphSetting(), note);
    QVERIFY(calculator.IsRunning());
    QCOMPARE(calculator.RunningName(), QStringLiteral("abc"));
    if (cancelLast) calculator.Cancel();
    QVERIFY(QTest::qWaitFor([&] { return calculator.IsIdle(); }, 60'000));
    QCOMPARE(handed_on, cancelLast ? QStringList() : QStringList{QStringLiteral("姓名：abc")});
    QVERIFY(!calculator.IsRunning());
  }

  // A short name is answered before Calculate returns; a long one later,
  // once however often it is asked for; a short name after it drops its
  // result.
  // The line breaks handed on with a report are those of the first line it
  // shows, as Qt's layout breaks it: whether the line is the one expected
  // before the report was made or, where the report shows the name
  // otherwise, another.
  void breaksOfTheFirstLineShown_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("as-typed") << LongName(6000);
    QTest::newRow("controls") << LongName(3000) + QStringLiteral("\t\r\u0085") + LongName(3000);
    QTest::newRow("unpaired-surrogate") << LongName(3000) + QChar(0xD800) + LongName(3000);
    QTest::newRow("nul") << LongName(3000) + QChar(0) + LongName(3000);
  }

  void breaksOfTheFirstLineShown() {
    QFETCH(QString, name);
    const QFont font = quellmar::ui::SongFont(16, QFont::Normal);
    const quellmar::ui::ReportLayout::KnownBreaks setting{QString(), font, 296, {}, {}, {}, {}};
    const std::atomic<bool> never{false};
    const CalculatedReport report = quellmar::ui::CalculateReport(name, &setting, never);
    const QString first = FirstText(report);
    QCOMPARE(report.breaks.text, first);
    QCOMPARE(report.breaks.starts, QtLineStarts(first, font, 296));
  }

  void shortNamesAtOnceLongOnesLater() {
    const quellmar::ui::ReportField view;
    ReportCalculator calculator;
    using Answer = ReportCalculator::Answer;
    QStringList handed_on;
    const auto note = [&](CalculatedReport report) { handed_on << AllText(report); };
    const QString abc_report =
        QString::fromStdString(quellmar::testing::ExpectedReportFor("abc").report);

    QCOMPARE(calculator.Calculate(QStringLiteral("abc"), view.LongParagraphSetting(), note),
             Answer::kGiven);
    QCOMPARE(handed_on, QStringList{abc_report});

    const QString just_short = LongName(quellmar::ui::long_text::kCalculatedAsideFrom)
                                   .left(quellmar::ui::long_text::kCalculatedAsideFrom - 1);
    QCOMPARE(calculator.Calculate(just_short, view.LongParagraphSetting(), note), Answer::kGiven);
    QCOMPARE(handed_on.size(), 2);

    const QString long_name = LongName(quellmar::ui::long_text::kCalculatedAsideFrom)
                                  .left(quellmar::ui::long_text::kCalculatedAsideFrom);
    QCOMPARE(calculator.Calculate(long_name, view.LongParagraphSetting(), note), Answer::kComing);
    QCOMPARE(calculator.Calculate(long_name, view.LongParagraphSetting(), note), Answer::kOnItsWay);
    QVERIFY(QTest::qWaitFor([&] { return calculator.IsIdle(); }, 60'000));
    QCOMPARE(handed_on.size(), 3);
    QVERIFY(handed_on.last().startsWith(FirstText(CalculateAtOnce(long_name))));

    QCOMPARE(calculator.Calculate(long_name, view.LongParagraphSetting(), note), Answer::kComing);
    QCOMPARE(calculator.Calculate(QStringLiteral("abc"), view.LongParagraphSetting(), note),
             Answer::kGiven);
    QVERIFY(QTest::qWaitFor([&] { return calculator.IsIdle(); }, 60'000));
    QCOMPARE(handed_on.size(), 4);
    QCOMPARE(handed_on.last(), abc_report);
  }

  // Once stopped, a calculation gives up: of a long name's report, which has
  // its steps, its long paragraph's line breaks and the field's document,
  // nothing is worked out.
  void aStoppedCalculationGivesUp() {
    const quellmar::ui::ReportField field;
    const auto setting = field.LongParagraphSetting();
    const QString name = LongName(1 << 18);
    const std::atomic<bool> go_on{false};
    const CalculatedReport whole = quellmar::ui::CalculateReport(name, &setting, go_on);
    QVERIFY(!whole.steps.empty());
    QVERIFY(!whole.breaks.starts.isEmpty());
    QVERIFY(!whole.announcement.isEmpty());
    // The field's document too, with the empty line in front that the field removes.
    QVERIFY(whole.document != nullptr);
    QCOMPARE(whole.document->toPlainText(), u'\n' + AllText(whole));

    const std::atomic<bool> stop{true};
    const CalculatedReport stopped = quellmar::ui::CalculateReport(name, &setting, stop);
    QVERIFY(stopped.steps.empty());
    QVERIFY(stopped.breaks.starts.isEmpty());
    QVERIFY(stopped.announcement.isEmpty());
    QVERIFY(stopped.document == nullptr);
  }

  // Gone while calculating: the thread stops and is waited for.
  void calculationsStopWhenTheCalculatorGoes() {
    const quellmar::ui::ReportField field;
    bool handed_on = false;
    {
      ReportCalculator calculator;
      calculator.Start(LongName(1 << 22), field.LongParagraphSetting(),
                       [&](CalculatedReport) { handed_on = true; });
    }
    QCoreApplication::processEvents();
    QVERIFY(!handed_on);
  }
};

QTEST_MAIN(ReportCalculationTest)
#include "report_calculation_test.moc"
