#include <iconv.h>

#include <QTest>
#include <cstring>
#include <optional>

#include "ui/text_bridge.h"

using quellmar::Text;
using quellmar::ui::FromGbk;
using quellmar::ui::ToFieldText;
using quellmar::ui::ToGbk;

namespace {

QByteArray Bytes(const Text& text) { return QByteArray(text.data(), qsizetype(text.size())); }

// What glibc alone makes of one character in a code page, or nothing when it has no bytes for it.
class PlainEncoder {
 public:
  explicit PlainEncoder(const char* code_page) : handle_(iconv_open(code_page, "UTF-32LE")) {}
  ~PlainEncoder() { iconv_close(handle_); }
  std::optional<QByteArray> Encode(char32_t scalar) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char in_bytes[4];
    std::memcpy(in_bytes, &scalar, 4);
    char out_bytes[8];
    char* in = in_bytes;
    char* out = out_bytes;
    std::size_t in_left = 4;
    std::size_t out_left = sizeof out_bytes;
    if (iconv(handle_, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    // glibc drops tag characters (U+E0000..U+E007F) it cannot encode without a word.
    if (out_left == sizeof out_bytes) return std::nullopt;
    return QByteArray(out_bytes, qsizetype(sizeof out_bytes - out_left));
  }

 private:
  iconv_t handle_;
};

}  // namespace

class TextBridgeTest : public QObject {
  Q_OBJECT

 private slots:
  void encodesAndDecodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("decoded");

    const QString replacement(QChar(0xFFFD));
    QTest::newRow("ascii") << "abc" << QByteArray("abc") << "abc";
    QTest::newRow("zhang-san") << QStringLiteral("张三") << QByteArray("\xD5\xC5\xC8\xFD")
                               << QStringLiteral("张三");
    QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\x80") << QStringLiteral("€");
    QTest::newRow("full-width") << QStringLiteral("ＦＦ") << QByteArray("\xA3\xC6\xA3\xC6")
                                << QStringLiteral("ＦＦ");
    QTest::newRow("emoji") << QStringLiteral("😀") << QByteArray("\x94\x39\xFC\x36")
                           << QStringLiteral("😀");
    QTest::newRow("cjk-extension-b")
        << QString::fromUcs4(U"\U00020000") << QByteArray("\x95\x32\x82\x36")
        << QString::fromUcs4(U"\U00020000");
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

  void decodesBytesOfNeitherCodePageAsReplacement() {
    const QString replacement(QChar(0xFFFD));
    QCOMPARE(FromGbk("a\xFF"), "a" + replacement);  // lead byte without a trail
    QCOMPARE(FromGbk("\x81\x30\x81"), replacement + "0" + replacement);  // cut-off sequence
    QCOMPARE(FromGbk("\xD5\xC5\xC8"), QStringLiteral("张") + replacement);
  }

  void turnsReportLineBreaksIntoFieldLineBreaks() {
    QCOMPARE(ToFieldText("a\r\n\r\nb\r\nc"), QStringLiteral("a\n\nb\nc"));
  }

  // Every scalar value that code page 936 has keeps exactly its CP936 bytes; every
  // other one that GB18030 has round-trips; the few left become U+FFFD.
  void everyScalarValue() {
    PlainEncoder cp936("CP936");
    PlainEncoder gb18030("GB18030");
    int in_cp936 = 0;
    int replaced = 0;
    for (char32_t scalar = 1; scalar <= 0x10FFFF; ++scalar) {
      if (scalar >= 0xD800 && scalar <= 0xDFFF) continue;
      const QString text = QString::fromUcs4(&scalar, 1);
      const Text encoded = ToGbk(text);
      const QString where = QString("U+%1").arg(uint(scalar), 4, 16, QChar('0'));
      if (encoded.find('\0') != Text::npos) QFAIL(qPrintable(where + " gives a NUL"));
      if (const auto expected = cp936.Encode(scalar)) {
        ++in_cp936;
        if (Bytes(encoded) != *expected) QFAIL(qPrintable(where + " is not its CP936 bytes"));
      }
      if (gb18030.Encode(scalar) || cp936.Encode(scalar)) {
        if (FromGbk(encoded) != text) QFAIL(qPrintable(where + " does not round-trip"));
      } else {
        ++replaced;
        if (FromGbk(encoded) != QString(QChar(0xFFFD))) QFAIL(qPrintable(where + " not replaced"));
      }
    }
    QVERIFY(in_cp936 > 21000);  // GBK has about 21,900 characters
    QCOMPARE(replaced, 24);
  }
};

QTEST_GUILESS_MAIN(TextBridgeTest)
#include "text_bridge_test.moc"
