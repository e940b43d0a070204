/*
 * Checks the conversion between QString and GBK bytes, and how a report is laid out for a text
 * field with the name's control characters made visible. Slots ending in _data fill the rows for
 * the slot of the same name. A report can be shown in two ways, from the name as typed or by
 * decoding its bytes; one test holds the two against each other, with the decoded form as the
 * reference. Another compares a whole report with the layout built by the shared test helpers.
 */
#include <QTest>

#include <string_view>

#include "score/report.h"
#include "tests/expected_reports.h"
#include "ui/text/text_bridge.h"

using quellmar::Text;
using quellmar::ui::FromGbk;
using quellmar::ui::ToFieldText;
using quellmar::ui::ToGbk;

namespace {

// Takes the size from the text, so zero bytes would be compared too.
QByteArray Bytes(const Text& text) { return QByteArray(text.data(), qsizetype(text.size())); }

}  // namespace

class TextBridgeTest : public QObject {
  Q_OBJECT

 private slots:
  void encodesAndDecodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("decoded");

    // Stands in the decoded column where the text has no faithful encoding: unpaired surrogates
    // and NUL.
    const QString replacement(QChar(0xFFFD));
    QTest::newRow("ascii") << "abc" << QByteArray("abc") << "abc";
    QTest::newRow("zhang-san") << QStringLiteral("张三") << QByteArray("\xD5\xC5\xC8\xFD")
                               << QStringLiteral("张三");
    QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\x80") << QStringLiteral("€");
    QTest::newRow("full-width") << QStringLiteral("ＦＦ") << QByteArray("\xA3\xC6\xA3\xC6")
                                << QStringLiteral("ＦＦ");
    QTest::newRow("emoji") << QStringLiteral("😀") << QByteArray("\x94\x39\xFC\x36")
                           << QStringLiteral("😀");
    // A surrogate pair in QString, but a single four-byte character in the encoded text.
    QTest::newRow("cjk-extension-b")
        << QString::fromUcs4(U"\U00020000") << QByteArray("\x95\x32\x82\x36")
        << QString::fromUcs4(U"\U00020000");
    // Only the unpaired half is replaced; "a" and "b" around it stay. The byte literal is in two
    // pieces because "b" directly after \x37 would be read as a further hex digit.
    QTest::newRow("lone-high-surrogate") << (QStringLiteral("a") + QChar(0xD800) + "b")
                                         << QByteArray(
                                                "a\x84\x31\xA4\x37"
                                                "b")
                                         << ("a" + replacement + "b");
    QTest::newRow("lone-low-surrogate-at-end")
        << (QStringLiteral("a") + QChar(0xDC00)) << QByteArray("a\x84\x31\xA4\x37")
        << ("a" + replacement);
    QTest::newRow("tag-character")
        << QString::fromUcs4(U"a\U000E0041") << QByteArray("a\xD3\x36\x9C\x33")
        << QString::fromUcs4(U"a\U000E0041");
    QTest::newRow("private-use-FE51")
        << QStringLiteral("\uE816") << QByteArray("\xFE\x51") << QStringLiteral("\uE816");
    QTest::newRow("yan") << QStringLiteral("䶮") << QByteArray("\x83\x36\xCF\x39")
                         << QStringLiteral("䶮");
    // Would come back empty if FromGbk let Qt treat a leading U+FEFF as a byte order mark.
    QTest::newRow("byte-order-mark")
        << QString(QChar(0xFEFF)) << QByteArray("\x84\x31\x95\x33") << QString(QChar(0xFEFF));
    // Shares its bytes with U+FFFD, which is why ReadsBackAsItself turns down a name with a NUL.
    QTest::newRow("nul") << QString(QChar(0)) << QByteArray("\x84\x31\xA4\x37") << replacement;
    QTest::newRow("empty") << QString() << QByteArray() << QString();
  }

  void encodesAndDecodes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, decoded);
    const Text encoded = ToGbk(text);
    QCOMPARE(Bytes(encoded), bytes);
    QCOMPARE(FromGbk(encoded), decoded);
  }

  void turnsReportLineBreaksIntoFieldLineBreaks() {
    // CR LF pairs outside a name become single LFs, and empty lines are kept.
    QCOMPARE(ToFieldText("a\r\n\r\nb\r\nc"), QStringLiteral("a\n\nb\nc"));
  }

  // The name's own line breaks and controls are shown, the report's obeyed.
  void showsTheNameAsScored_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lf") << "a\nb" << QStringLiteral("a␊b");
    QTest::newRow("cr-lf") << "a\r\nb" << QStringLiteral("a␍␊b");
    // Control codes below 0x20 move up by 0x2400, so tab (0x09) becomes U+2409 and ESC (0x1B)
    // U+241B; DEL has its own picture, U+2421. The "[1m" after ESC is plain text and stays.
    QTest::newRow("tab-esc-del") << "\t\x1B[1m\x7F" << QStringLiteral("␉␛[1m␡");
    // These have no control picture and are spelled out as their code in four hex digits.
    QTest::newRow("c1-and-separators")
        << QStringLiteral("\u0085\u009B\u2028\u2029") << "<U+0085><U+009B><U+2028><U+2029>";
    const auto report_of = [](const char* name) {
      return QString::fromStdString(quellmar::testing::ExpectedReportFor(name).report);
    };
    // A name that is a whole report: its line breaks must appear as ␊ inside the name and add no
    // lines to the real report.
    QTest::newRow("a-report-itself") << report_of("abc") << report_of("abc").replace(u'\n', u'␊');
  }

  // The report shown from the name as typed is the one shown through its bytes.
  void showsTheTypedNameAsItsBytesShowIt_data() {
    QTest::addColumn<QString>("name");
    // The two halves of U+1F600, used below singly and in the wrong order.
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    const auto row = [](const char* tag, const QString& name) { QTest::newRow(tag) << name; };
    row("ascii", QStringLiteral("abc"));
    row("zhang-san", QStringLiteral("张三"));
    // Valid pairs, which ReadsBackAsItself steps over two units at a time, so the typed name can
    // be used.
    row("emoji-and-extension-b", QString::fromUcs4(U"\U0001F600\U00020000"));
    row("yan-swapped-with-E863", QStringLiteral("刘\u4DAE\uE863"));
    row("gb18030-2005-codes", QStringLiteral("张\u9FB4\uFE10"));
    row("euro-and-F8F5", QStringLiteral("\u20AC\uF8F5"));
    row("private-use-and-tags", QString::fromUcs4(U"\uE000\uE816\U000E0041\U000F0000"));
    row("noncharacters", QStringLiteral("\uFDD0\uFFFE\uFFFF"));
    // A U+FFFD that was really typed does read back as itself, unlike the NUL and the surrogates
    // below that are turned into it.
    row("replacement-and-byte-order-mark", QStringLiteral("\uFFFD\uFEFF"));
    row("controls", QStringLiteral("a\t\n\r\x1B\x7F"));
    row("c1-and-separators", QStringLiteral("\u0085\u009B\u2028\u2029"));
    // Holds the same CR LF line breaks as a real report, but all within the name's span, so they
    // are shown as ␍␊ on both paths.
    row("forged-report", QString::fromStdString(quellmar::testing::WithCrLf(
                             quellmar::testing::ExpectedReportFor("abc").report)));
    row("reserved", QStringLiteral("Wessom"));
    // Their bytes read back otherwise: shown as today, as U+FFFD.
    row("nul", QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    row("lone-high-surrogate", QStringLiteral("a") + high + QStringLiteral("b"));
    // The check for a following low half must stop at the end of the text.
    row("lone-high-surrogate-at-end", QStringLiteral("a") + high);
    row("lone-low-surrogate", low + QStringLiteral("b"));
    // Both halves are present but in the wrong order, so they count as two unpaired ones.
    row("reversed-pair", QString(low) + high);
    row("empty", QString());
    QString long_name;
    // Repeats the piece until the name has at least 200,000 UTF-16 units; it mixes ASCII, Chinese,
    // a surrogate pair and a combining accent.
    while (long_name.size() < 200'000)
      long_name += QStringLiteral("张三 abc \U0001F600 \u4DAEe\u0301 ");
    row("long", long_name);
    // The unpaired half is the very last unit, so the scan runs through the whole name before it
    // falls back to decoding.
    row("long-with-controls", long_name + QStringLiteral("\n\x01\u0085") + high);
  }

  void showsTheTypedNameAsItsBytesShowIt() {
    QFETCH(QString, name);
    const Text bytes = ToGbk(name);
    const quellmar::Report report = quellmar::MakeReport(bytes);
    // Compares step by step, since a step is a byte range and may hold the name, a part of it or
    // none. The call without a name leaves name_bytes empty, which matches no name and so forces
    // decoding.
    for (const auto& step : report.steps) {
      QCOMPARE(ToFieldText(report, step.begin, step.size, name, bytes),
               ToFieldText(report, step.begin, step.size));
    }
    // Bytes that are not this name's are shown for what they are.
    const quellmar::Report other = quellmar::MakeReport(ToGbk(QStringLiteral("李四")));
    // The report is 李四's while name and bytes are the row's, so the bytes differ and the typed
    // name must not be shown in its place.
    QCOMPARE(ToFieldText(other, name, bytes), ToFieldText(other));
  }

  void showsTheNameAsScored() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    const quellmar::Report report = quellmar::MakeReport(ToGbk(name));
    // Score and verdict are taken from the report under test, so this test judges the layout and
    // the shown name, not the scoring.
    const std::string_view score = report.Find(quellmar::Report::Part::kScore);
    const std::string_view verdict = report.Find(quellmar::Report::Part::kVerdict);
    // The verdict is decoded from GBK and passed as UTF-8, like the shown name.
    QCOMPARE(ToFieldText(report),
             QString::fromStdString(quellmar::testing::LaidOutReport(
                 shown.toStdString(), score, FromGbk(Text(verdict)).toStdString())));
  }
};

QTEST_GUILESS_MAIN(TextBridgeTest)
#include "text_bridge_test.moc"
