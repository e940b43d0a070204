/*
 * Checks the bridge between QString and the core's GBK bytes in both directions, and the text a
 * field makes of report bytes. Qt Test runs a slot ending in _data first and then calls the slot
 * of the same name once per row, so a new case is a new row whose values follow the column order.
 * The encoding rows carry their own decoded column because some texts do not come back as they
 * went in. The last test puts its report together by hand from an encoded label, name and rest.
 */
#include <QTest>

#include "ui/text_bridge.h"

using quellmar::Text;
using quellmar::ui::FromGbk;
using quellmar::ui::ToFieldText;
using quellmar::ui::ToGbk;

namespace {

// The length is passed explicitly, so a zero byte in the text would not cut the comparison short.
QByteArray Bytes(const Text& text) { return QByteArray(text.data(), qsizetype(text.size())); }

}  // namespace

class TextBridgeTest : public QObject {
  Q_OBJECT

 private slots:
  void encodesAndDecodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("decoded");

    // U+FFFD, what an unpaired surrogate or a NUL has turned into after the round trip.
    const QString replacement(QChar(0xFFFD));
    QTest::newRow("ascii") << "abc" << QByteArray("abc") << "abc";
    QTest::newRow("zhang-san") << QStringLiteral("张三") << QByteArray("\xD5\xC5\xC8\xFD")
                               << QStringLiteral("张三");
    // One byte, 0x80, although other characters beyond ASCII in this table take two or four.
    QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\x80") << QStringLiteral("€");
    QTest::newRow("full-width") << QStringLiteral("ＦＦ") << QByteArray("\xA3\xC6\xA3\xC6")
                                << QStringLiteral("ＦＦ");
    QTest::newRow("emoji") << QStringLiteral("😀") << QByteArray("\x94\x39\xFC\x36")
                           << QStringLiteral("😀");
    // Beyond U+FFFF, so QString holds a surrogate pair; the pair must be encoded as one character
    // of four bytes, not as two halves.
    QTest::newRow("cjk-extension-b")
        << QString::fromUcs4(U"\U00020000") << QByteArray("\x95\x32\x82\x36")
        << QString::fromUcs4(U"\U00020000");
    // The unpaired half is encoded as U+FFFD, bytes 84 31 A4 37. The expected literal is split
    // before "b" because b is a hex digit and would otherwise be read as part of the escape \x37.
    QTest::newRow("lone-high-surrogate") << (QStringLiteral("a") + QChar(0xD800) + "b")
                                         << QByteArray(
                                                "a\x84\x31\xA4\x37"
                                                "b")
                                         << ("a" + replacement + "b");
    // Here the half is the last unit, with nothing after it to pair with.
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
    // A leading U+FEFF must survive as a character of the name; FromGbk builds its QString in a
    // way that does not take it for a byte order mark.
    QTest::newRow("byte-order-mark")
        << QString(QChar(0xFEFF)) << QByteArray("\x84\x31\x95\x33") << QString(QChar(0xFEFF));
    // NUL gets the same four bytes as an unpaired surrogate, so it cannot be told from one
    // afterwards and is read back as U+FFFD.
    QTest::newRow("nul") << QString(QChar(0)) << QByteArray("\x84\x31\xA4\x37") << replacement;
    QTest::newRow("empty") << QString() << QByteArray() << QString();
  }

  void encodesAndDecodes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, decoded);
    const Text encoded = ToGbk(text);
    QCOMPARE(Bytes(encoded), bytes);
    // Decodes what ToGbk has just produced, so a row tests the round trip and not two separate
    // conversions.
    QCOMPARE(FromGbk(encoded), decoded);
  }

  void turnsReportLineBreaksIntoFieldLineBreaks() {
    // One CR LF becomes one LF, so the two in a row after "a" keep their empty line.
    QCOMPARE(ToFieldText("a\r\n\r\nb\r\nc"), QStringLiteral("a\n\nb\nc"));
  }

  // The name's own line breaks and controls are shown, the report's obeyed.
  void showsTheNameAsScored_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lf") << "a\nb" << QStringLiteral("a␊b");
    QTest::newRow("cr-lf") << "a\r\nb" << QStringLiteral("a␍␊b");
    QTest::newRow("tab-esc-del") << "\t\x1B[1m\x7F" << QStringLiteral("␉␛[1m␡");
    QTest::newRow("c1-and-separators")
        << QStringLiteral("\u0085\u009B\u2028\u2029") << "<U+0085><U+009B><U+2028><U+2029>";
    QTest::newRow("the-score-label-itself") << QStringLiteral("x\r\n\r\n人品得分：1\r\n\r\n评价：")
                                            << QStringLiteral("x␍␊␍␊人品得分：1␍␊␍␊评价：");
  }

  void showsTheNameAsScored() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    const Text label = ToGbk(QStringLiteral("姓名："));
    const Text rest = ToGbk(QStringLiteral("\r\n\r\n人品得分：56\r\n\r\n评价："));
    QCOMPARE(ToFieldText(label + ToGbk(name) + rest),
             QStringLiteral("姓名：") + shown + QStringLiteral("\n\n人品得分：56\n\n评价："));
  }
};

QTEST_GUILESS_MAIN(TextBridgeTest)
#include "text_bridge_test.moc"
