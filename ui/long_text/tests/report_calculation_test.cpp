// Calculations beside the window: only the latest one's result is handed on.
#include <QApplication>
#include <QTest>

#include "ui/long_text/report_calculation.h"
#include "ui/long_text/report_field.h"
#include "ui/window/application.h"

using quellmar::ui::CalculatedReport;
using quellmar::ui::ReportCalculator;

namespace {

QString LongName(qsizetype length) {
  QString name;
  while (name.size() < length) name += QStringLiteral("张三 abc \U0001F600 \u4DAE ");
  return name;
}

QString FirstText(const CalculatedReport& report) {
  QString text;
  for (const auto& step : report.steps) text += step.field_text;
  return text.section(u'\n', 0, 0);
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
