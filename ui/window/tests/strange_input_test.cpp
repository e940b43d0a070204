// Whatever is typed or pasted is scored, reported without a crash, shown in
// the report exactly as it was scored, and left in the name field as it was.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <string>

#include "tests/expected_reports.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

using quellmar::testing::ExpectedReportFor;
using quellmar::testing::LaidOutReport;
using quellmar::testing::WithCrLf;

class StrangeInputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quellmar::ui::SetUpApplication(*qApp); }

  // The scores are those of MD5 (Python's hashlib) over the bytes that code
  // page 936 gives each character (score/tests/data/cp936.txt), or else
  // GB18030 (Python's codec), with U+FFFD for what has no bytes in a name:
  // worked out apart from this program.
  void strangeNamesAreScoredAndShownAsScored_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");  // the name as the report shows it; null: as it is
    QTest::addColumn<QString>("score");

    const QString replacement(QChar(0xFFFD));
    const QString infinite = QString::fromUtf8(quellmar::testing::kInfiniteScore);
    QTest::newRow("control-characters")
        << QStringLiteral("a\x01\x1F\x7F\tb") << QStringLiteral("a␁␟␡␉b") << "63";
    QTest::newRow("nul") << (QStringLiteral("a") + QChar(0) + "b") << ("a" + replacement + "b")
                         << "78";
    QTest::newRow("lone-high-surrogate")
        << (QStringLiteral("x") + QChar(0xD83D)) << ("x" + replacement) << "17";
    QTest::newRow("lone-low-surrogate")
        << (QChar(0xDE00) + QStringLiteral("y")) << (replacement + "y") << "76";
    QTest::newRow("right-to-left") << QStringLiteral("مرحبا שלום") << QString() << "49";
    QTest::newRow("bidi-controls") << QStringLiteral("\u202Eabc\u202C") << QString() << "13";
    QTest::newRow("combining-sequence")
        << QStringLiteral("e\u0301\u0323 n\u0303") << QString() << "96";
    QTest::newRow("only-spaces") << QStringLiteral("    ") << QString() << "5";
    QTest::newRow("ideographic-space") << QStringLiteral("\u3000") << QString() << "51";
    QTest::newRow("reserved-then-zero-width-space")
        << QStringLiteral("Wessom\u200B") << QString() << "76";
    QTest::newRow("reserved-then-zero-width-joiner")
        << QStringLiteral("Dalmerik\u200D") << QString() << "25";
    QTest::newRow("reserved-exactly") << QStringLiteral("Somm哥") << QString() << infinite;
    QTest::newRow("full-width-forms") << QStringLiteral("ＦＦ！～　ａｂｃ") << QString() << "8";
    QTest::newRow("emoji-sequence")
        << QStringLiteral("👩‍👩‍👧🏳️‍🌈") << QString() << "24";
    QTest::newRow("tag-characters")
        << QString::fromUcs4(U"\U0001F3F4\U000E0067\U000E0062\U000E007F") << QString() << "89";
    QTest::newRow("private-use-of-code-page-936") << QStringLiteral("\uE78D") << QString() << "62";
    QTest::newRow("byte-order-mark") << (QStringLiteral("a") + QChar(0xFEFF)) << QString() << "31";
    // Scored as typed; the report shows line breaks of every kind, and the
    // report's own label, as part of the name instead of obeying them.
    QTest::newRow("line-separators")
        << QStringLiteral("a\u2028b\u2029c") << QStringLiteral("a<U+2028>b<U+2029>c") << "75";
    QTest::newRow("line-feed") << QStringLiteral("a\nb") << QStringLiteral("a␊b") << "55";
    QTest::newRow("cr-lf") << QStringLiteral("a\r\nb") << QStringLiteral("a␍␊b") << "40";
    const QString forged = QString::fromStdString(WithCrLf(ExpectedReportFor("abc").report));
    QTest::newRow("forged-report")
        << forged << QString(forged).replace(u'\r', QChar(0x240D)).replace(u'\n', QChar(0x240A))
        << "16";
    QTest::newRow("escape-sequence")
        << QStringLiteral("\x1B[2Ja\u009B1m") << QStringLiteral("␛[2Ja<U+009B>1m") << "18";
  }

  void strangeNamesAreScoredAndShownAsScored() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QString, score);
    if (shown.isNull()) shown = name;

    quellmar::ui::MainWindow window;
    window.show();
    auto* name_field = window.findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"));
    auto* result = window.findChild<QTextEdit*>(QStringLiteral("编辑框_结果"));
    name_field->setText(name);
    QCOMPARE(name_field->text(), name);  // the field takes the name as it is
    window.findChild<QPushButton*>(QStringLiteral("按钮_计算"))->click();

    // All but the verdict, laid out as every report is.
    const QString head =
        QString::fromStdString(LaidOutReport(shown.toStdString(), score.toStdString(), ""));
    const QString report = result->toPlainText();
    QVERIFY2(report.startsWith(head), qPrintable(report.left(120)));
    QCOMPARE(name_field->text(), name);  // the calculation leaves the name untouched
  }

  // The scores Windows gives these names (MD5 of their code page 936 bytes,
  // worked out apart from this program).
  void namesScoreAsOnWindows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("score");
    QTest::newRow("ordinary") << QStringLiteral("abc") << 56;
    QTest::newRow("zhang-san") << QStringLiteral("张三") << 54;
    QTest::newRow("euro-is-80") << QStringLiteral("€") << 55;
    QTest::newRow("U+F8F5-is-FF") << QStringLiteral("李\uF8F5") << 8;
    QTest::newRow("private-use-FE51") << QStringLiteral("李\uE816") << 55;
    QTest::newRow("private-use-FE9F") << QStringLiteral("刘\uE863") << 85;
    QTest::newRow("yan-not-in-code-page-936") << QStringLiteral("刘䶮") << 24;
    QTest::newRow("user-defined-AAA1") << QStringLiteral("王\uE000") << 78;
    QTest::newRow("emoji") << QStringLiteral("😀") << 87;
  }

  void namesScoreAsOnWindows() {
    QFETCH(QString, name);
    QFETCH(int, score);
    quellmar::ui::MainWindow window;
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"))->setText(name);
    window.findChild<QPushButton*>(QStringLiteral("按钮_计算"))->click();
    const QString report =
        window.findChild<QTextEdit*>(QStringLiteral("编辑框_结果"))->toPlainText();
    const std::string head = LaidOutReport(name.toStdString(), std::to_string(score), "");
    QVERIFY2(report.startsWith(QString::fromStdString(head)), qPrintable(report));
  }

  void pastedNamesOfManyMegabytesAreTakenWhole_data() {
    QTest::addColumn<int>("length");
    QTest::newRow("1-million") << 1'000'000;
  }

  void pastedNamesOfManyMegabytesAreTakenWhole() {
    QFETCH(int, length);
    QString name;
    name.reserve(length);
    while (name.size() < length) name += QStringLiteral("名字abc😀");
    name.truncate(length);
    if (name.back().isHighSurrogate()) name.back() = QChar(u'x');

    quellmar::ui::MainWindow window;
    window.show();
    auto* name_field = window.findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"));
    name_field->setFocus();
    QApplication::clipboard()->setText(name);
    name_field->paste();
    QCOMPARE(name_field->text().size(), name.size());
    QTest::keyClick(name_field, Qt::Key_Return);
    auto* result = window.findChild<QTextEdit*>(QStringLiteral("编辑框_结果"));
    // Calculated beside the window, which goes on meanwhile.
    const QString expected = QStringLiteral("姓名：") + name + "\n\n人品得分：";
    QVERIFY(QTest::qWaitFor([&] { return result->toPlainText().startsWith(expected); }, 60'000));
    // The window still answers: a short name right after.
    name_field->setText(QStringLiteral("abc"));
    QTest::keyClick(name_field, Qt::Key_Return);
    QVERIFY(result->toPlainText().contains(QStringLiteral("人品得分：56")));
  }
};

QTEST_MAIN(StrangeInputTest)
#include "strange_input_test.moc"
