// Line breaks of a long paragraph against Qt's own layout of the same text.
#include <QTest>
#include <QTextBoundaryFinder>

#include "ui/long_text/break_opportunities.h"
#include "ui/long_text/report_line_breaks.h"
#include "ui/long_text/tests/qt_line_starts.h"
#include "ui/window/application.h"
#include "ui/window/fonts.h"

namespace {

// Appends whole copies of the piece until the length is reached, then cuts to exactly that many
// UTF-16 units. With 26 letters and a length of 3,000 it makes 116 copies, 3,016 units, and drops
// the last 16. The piece must not be empty, or the loop would never end.
QString Repeated(const QString& piece, qsizetype length) {
  QString text;
  while (text.size() < length) text += piece;
  text.truncate(length);
  return text;
}

}  // namespace

class ReportLineBreaksTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this once before the first test, so the application is set up before a font is
  // asked for.
  void initTestCase() { quellmar::ui::SetUpApplication(*qApp); }

  // QtTest runs sameLinesAsQt once for each row made here: 15 texts, 4 widths and 2 weights give
  // 120 rows. A new text therefore adds eight.
  void sameLinesAsQt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("bold");
    // The last text is the only one longer than 4,096 characters. Its repeated piece is five units
    // long, so counted from the first e, offset 4,096 is 819 times 5 plus 1: a combining acute,
    // parted from its letter if a cut falls there.
    const QList<std::pair<const char*, QString>> texts = {
        {"ascii-no-spaces", Repeated(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 3000)},
        {"ascii-words", Repeated(QStringLiteral("Zhang San AV To Wa ff fi, 12.5% (x) "), 3000)},
        {"cjk", Repeated(QStringLiteral("张三李四王五赵六钱七孙八"), 3000)},
        {"cjk-punctuation", Repeated(QStringLiteral("张三，李四。“王五”（赵六）、"), 3000)},
        {"mixed", QStringLiteral("姓名：") + Repeated(QStringLiteral("张三 abc 😀 䶮 "), 3000)},
        {"mixed-no-spaces", Repeated(QStringLiteral("张三abc😀䶮李四123"), 3000)},
        {"emoji",
         Repeated(QStringLiteral("😀😁😂🤣👍🏽👨‍👩‍👧🇨🇳"), 3000)},
        {"combining", Repeated(QStringLiteral("e\u0301a\u0308o\u0302 "), 3000)},
        {"combining-no-spaces", Repeated(QStringLiteral("e\u0301a\u0308o\u0302"), 3000)},
        {"hebrew", Repeated(QStringLiteral("שלום עולם abc "), 3000)},
        {"arabic", Repeated(QStringLiteral("مرحبا بالعالم "), 3000)},
        {"arabic-in-cjk", Repeated(QStringLiteral("张三مرحبا李四"), 3000)},
        {"long-spaces",
         Repeated(QStringLiteral("ab                                        "), 3000)},
        {"cyrillic-greek", Repeated(QStringLiteral("Привет мир αβγ "), 3000)},
        // Qt's layout shapes a paragraph in pieces of at most 4,096 characters
        // of one script, and a piece may begin with a combining mark.
        {"combining-past-4096",
         QStringLiteral("姓名：") + Repeated(QStringLiteral("e\u0301a\u0308 "), 9000)},
    };
    for (const auto& [name, text] : texts) {
      for (const qreal width : {40.0, 100.5, 298.0, 600.0}) {
        for (const bool bold : {false, true}) {
          // The row's name carries all three values, as in "cjk-100.5-bold", so a failing case can
          // be run alone by its name.
          QTest::addRow("%s-%g%s", name, width, bold ? "-bold" : "") << text << width << bold;
        }
      }
    }
  }

  void sameLinesAsQt() {
    QFETCH(QString, text);
    QFETCH(qreal, width);
    QFETCH(bool, bold);
    const QFont font = quellmar::ui::SongFont(16, bold ? QFont::Bold : QFont::Normal);
    // Both sides get the same font and width, so a difference can only come from how the lines are
    // broken.
    const QList<qsizetype> expected = QtLineStarts(text, font, width);
    quellmar::ui::LineBreaker breaker(font, width);
    const QList<qsizetype> actual = breaker.LineStarts(text);
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i) {
      if (expected[i] != actual[i]) {
        QFAIL(qPrintable(QStringLiteral("line %1 starts at %2, Qt's at %3: \"%4\"")
                             .arg(i)
                             .arg(actual[i])
                             .arg(expected[i])
                             .arg(text.mid(expected[i - 1], expected[i] - expected[i - 1] + 4))));
      }
    }
    // The loop compares only as many lines as both lists have. This catches a list that agrees so
    // far but ends early or runs on.
    QCOMPARE(actual.size(), expected.size());
  }

  // Found a piece at a time, the opportunities are those Qt's finder finds
  // over the whole text, where pieces meet too: between letters, between
  // Chinese characters, and where numbers, quotes, spaces and marks stand
  // just before or after such a meeting.
  void breakOpportunitiesInPieces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("piece");
    const QList<std::pair<const char*, QString>> texts = {
        {"letters", Repeated(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 300)},
        {"chinese", Repeated(QStringLiteral("张三李四王五赵六"), 300)},
        {"mixed", QStringLiteral("姓名：") + Repeated(QStringLiteral("张三 abc 😀 䶮 "), 300)},
        {"numbers", Repeated(QStringLiteral("ab12.5%cd$(3)ef-4gh 5,6 ij kl"), 300)},
        {"quotes", Repeated(QStringLiteral("张三“李四”（王五）ab\"cd\" 《赵六》、。"), 300)},
        {"marks", Repeated(QStringLiteral("aéb张̈三a‍b张​三"), 300)},
        {"spaces", Repeated(QStringLiteral("ab  (  cd  )  张  ，  三  "), 300)},
        {"emoji",
         Repeated(QStringLiteral("ab😀👍🏽cd👨‍👩‍👧张🇨🇳三"), 300)},
        {"thai-hangul", Repeated(QStringLiteral("abสวัสดีครับcd안녕하세요张三"), 300)},
    };
    for (const auto& [name, text] : texts) {
      // Small pieces put many meetings into 300 characters, and the three sizes move them to
      // different places in the repeated text.
      for (const int piece : {2, 7, 64}) QTest::addRow("%s-%d", name, piece) << text << piece;
    }
  }

  void breakOpportunitiesInPieces() {
    QFETCH(QString, text);
    QFETCH(int, piece);
    QTextBoundaryFinder whole(QTextBoundaryFinder::Line, text);
    quellmar::ui::BreakOpportunities pieces(text, piece);
    // Asks at each UTF-16 index, inside surrogate pairs and clusters too. The answer is the first
    // boundary after the position, not at it. Stopping before the text's size means there is still
    // one to find, at the latest the end of the text.
    for (qsizetype position = 0; position < text.size(); ++position) {
      whole.setPosition(position);
      const qsizetype expected = whole.toNextBoundary();
      QCOMPARE(pieces.NextAfter(position), expected);
    }
    // Asked out of order, as after a jump back.
    QCOMPARE(pieces.NextAfter(0),
             QTextBoundaryFinder(QTextBoundaryFinder::Line, text).toNextBoundary());
  }

  // An empty text still has one line, starting at 0, rather than an empty list. One breaker
  // answers both calls, so nothing of the first text may carry over into the second.
  void emptyAndShortTexts() {
    quellmar::ui::LineBreaker breaker(quellmar::ui::SongFont(16, QFont::Normal), 300);
    QCOMPARE(breaker.LineStarts(QString()), QList<qsizetype>{0});
    QCOMPARE(breaker.LineStarts(QStringLiteral("张三")), QList<qsizetype>{0});
  }
};

// Makes the application object before the tests run, which initTestCase needs when it dereferences
// qApp.
QTEST_MAIN(ReportLineBreaksTest)
#include "report_line_breaks_test.moc"
