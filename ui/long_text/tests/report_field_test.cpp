// The result field with reports too long for Qt's own layout, against a plain
// QTextEdit showing the same report: the same pixels, selection and copy,
// keys that scroll, and the text assistive technology reads.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QThread>
#include <memory>
#include <thread>

#include "tests/expected_reports.h"
#include "ui/long_text/report_document.h"
#include "ui/long_text/report_field.h"
#include "ui/long_text/report_layout.h"
#include "ui/window/application.h"
#include "ui/window/fonts.h"

using quellmar::ui::ReportField;

namespace {

QString Report(const QString& piece, qsizetype length) {
  QString name;
  while (name.size() < length) name += piece;
  name.truncate(length);
  return QString::fromStdString(quellmar::testing::LaidOutReport(
      name.toStdString(), "50", "嗯。。。你的人品不是很差，也不是很好。"));
}

void SetUp(QTextEdit* field) {
  field->setReadOnly(true);
  field->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  field->setUndoRedoEnabled(false);
  field->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  field->setFont(quellmar::ui::SongFont(16, QFont::Normal));
  field->setGeometry(0, 0, 320, 140);
}

// Qt's own layout of the report, as the field had it before.
void ShowPlain(QTextEdit* field, const QString& text) {
  field->setPlainText(text);
  QTextBlockFormat pitch;
  pitch.setLineHeight(16, QTextBlockFormat::FixedHeight);
  QTextCursor all(field->document());
  all.select(QTextCursor::Document);
  all.mergeBlockFormat(pitch);
}

// Ours beside a plain QTextEdit showing the same report through Qt's own layout.
struct SideBySide {
  explicit SideBySide(const QString& text) {
    SetUp(&plain);
    ShowPlain(&plain, text);
    SetUp(&ours);
    ours.ShowText(text, 16);
  }
  QList<QTextEdit*> Both() { return {&plain, &ours}; }
  // Both shown, with the same scroll range: Qt lays the plain field's long
  // paragraph out in steps, and its range grows with them.
  [[nodiscard]] bool Show() {
    for (QTextEdit* field : Both()) {
      field->show();
      if (!QTest::qWaitForWindowExposed(field)) return false;
    }
    return QTest::qWaitFor([this] {
      return plain.verticalScrollBar()->maximum() == ours.verticalScrollBar()->maximum();
    });
  }

  QTextEdit plain;
  ReportField ours;
};

// Ours alone, showing `text`, with the focus.
[[nodiscard]] bool ShowFocused(ReportField& field, const QString& text) {
  SetUp(&field);
  field.ShowText(text, 16);
  field.show();
  field.setFocus();
  return QTest::qWaitForWindowExposed(&field);
}

QImage Grab(QWidget* widget) {
  QImage image(widget->size(), QImage::Format_RGB32);
  widget->render(&image);
  return image;
}

}  // namespace

class ReportFieldTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quellmar::ui::SetUpApplication(*qApp); }

  void drawsAsQtDoes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("scroll");  // how far down, 0 to 1
    const QList<std::pair<const char*, QString>> pieces = {
        {"ascii", QStringLiteral("abcdefghijklmnopqrstuvwxyz")},
        {"cjk", QStringLiteral("张三李四王五赵六")},
        {"mixed", QStringLiteral("张三 abc 😀 䶮 ")},
        {"combining", QStringLiteral("e\u0301a\u0308 ")},
        {"rtl", QStringLiteral("שלום مرحبا abc ")},
    };
    // Name lengths on each side of where the layout changes: the name's line
    // laid out by its own layout from 4,093 characters on (the line with its
    // label and separator over 4,096), Qt's items of 4,096 characters cut
    // once, twice and three times, and lengths between them.
    for (const int length : {4092, 4093, 4096, 4097, 5400, 6000, 7800, 8192, 8193, 12289}) {
      for (const auto& [name, piece] : pieces) {
        const QString text = Report(piece, length);
        for (const qreal scroll : {0.0, 0.5, 1.0}) {
          QTest::addRow("%s-%d-%g", name, length, scroll) << text << scroll;
        }
      }
    }
  }

  void drawsAsQtDoes() {
    QFETCH(QString, text);
    QFETCH(qreal, scroll);
    SideBySide fields(text);
    QTextEdit& plain = fields.plain;
    ReportField& ours = fields.ours;
    QVERIFY(qobject_cast<quellmar::ui::ReportLayout*>(ours.document()->documentLayout()));
    QVERIFY(fields.Show());
    const int value = int(scroll * plain.verticalScrollBar()->maximum());
    plain.verticalScrollBar()->setValue(value);
    ours.verticalScrollBar()->setValue(value);
    QCOMPARE(Grab(&ours), Grab(&plain));
    // A selection from the second line of ours to the fourth selects
    // what Qt's field selects, and is highlighted as Qt's, where lines
    // overlap and at the ends of wrapped lines too.
    for (QTextEdit* field : fields.Both()) {
      QTextCursor cursor = field->cursorForPosition(QPoint(40, 20));
      cursor.setPosition(field->cursorForPosition(QPoint(120, 60)).position(),
                         QTextCursor::KeepAnchor);
      field->setTextCursor(cursor);
      field->verticalScrollBar()->setValue(value);
    }
    QVERIFY(ours.textCursor().hasSelection());
    QCOMPARE(ours.textCursor().selectedText(), plain.textCursor().selectedText());
    QCOMPARE(Grab(&ours), Grab(&plain));
  }

  void selectsAndCopies() {
    const QString text = Report(QStringLiteral("张三 abc 😀 "), 20000);
    ReportField ours;
    SetUp(&ours);
    ours.ShowText(text, 16);
    ours.show();
    ours.setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&ours));
    // A drag over the first two lines selects from the first character on.
    QTest::mousePress(ours.viewport(), Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseMove(ours.viewport(), QPoint(150, 24));
    QTest::mouseRelease(ours.viewport(), Qt::LeftButton, {}, QPoint(150, 24));
    const QString dragged = ours.textCursor().selectedText();
    QVERIFY(dragged.size() > 20);
    QVERIFY(text.startsWith(dragged));
    // Shift+Down extends the selection by one line.
    QTest::keyClick(&ours, Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(ours.textCursor().selectedText().size() > dragged.size() + 10);
    ours.selectAll();
    ours.copy();
    QCOMPARE(QApplication::clipboard()->text(), text);
  }

  // Short and long reports: Qt's layout and ours.
  static void reportLengths() {
    QTest::addColumn<qsizetype>("length");
    QTest::addRow("short") << qsizetype(40);
    QTest::addRow("long") << qsizetype(20000);
  }

  // The copy is the text as shown: Qt's own copy turns each no-break space
  // into a space, and the name copied would not be the name scored.
  void copiesNoBreakSpaces_data() { reportLengths(); }
  void copiesNoBreakSpaces() {
    QFETCH(qsizetype, length);
    const QString text = Report(QStringLiteral("张\u00A0三 a\u00A0b "), length);
    ReportField ours;
    QVERIFY(ShowFocused(ours, text));
    QTest::keyClick(&ours, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&ours, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text);
    // The name alone, and a part across a line break.
    const qsizetype name_at = text.indexOf(QStringLiteral("张\u00A0三"));
    QVERIFY(name_at >= 0);
    QTextCursor part = ours.textCursor();
    part.setPosition(int(name_at));
    part.setPosition(int(name_at + 3), QTextCursor::KeepAnchor);
    ours.setTextCursor(part);
    QTest::keyClick(&ours, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("张\u00A0三"));
    part.setPosition(int(text.indexOf(u'\n') - 2));
    part.setPosition(int(text.indexOf(u'\n') + 2), QTextCursor::KeepAnchor);
    ours.setTextCursor(part);
    ours.copy();
    QCOMPARE(QApplication::clipboard()->text(), text.mid(text.indexOf(u'\n') - 2, 4));
  }

  // Read-only, the field takes nothing from an input method: a composition
  // is neither drawn nor kept, and a commit adds nothing.
  void takesNoComposition_data() { reportLengths(); }
  void takesNoComposition() {
    QFETCH(qsizetype, length);
    const QString text = Report(QStringLiteral("张三"), length);
    ReportField ours;
    QVERIFY(ShowFocused(ours, text));
    // A caret that does not blink between the grabs, for this test alone.
    const auto blinking = qScopeGuard([flash_time = QApplication::cursorFlashTime()] {
      QApplication::setCursorFlashTime(flash_time);
    });
    QApplication::setCursorFlashTime(0);
    const QImage before = Grab(&ours);
    QInputMethodEvent composing(QStringLiteral("zhangsan"), {});
    QApplication::sendEvent(&ours, &composing);
    QCOMPARE(ours.textCursor().block().layout()->preeditAreaText(), QString());
    QCOMPARE(Grab(&ours), before);
    QInputMethodEvent committing;
    committing.setCommitString(QStringLiteral("张三"));
    QApplication::sendEvent(&ours, &committing);
    QCOMPARE(ours.toPlainText(), text);
    QCOMPARE(Grab(&ours), before);
    // Nor does an input method start composing in it.
    QInputMethodQueryEvent asked(Qt::ImEnabled);
    QApplication::sendEvent(&ours, &asked);
    QVERIFY(!asked.value(Qt::ImEnabled).toBool());
  }

  // The keys scroll ours as far as they scroll Qt's own field.
  void keysScroll() {
    const QString text = Report(QStringLiteral("张三李四王五赵六"), 30000);
    SideBySide fields(text);
    QTextEdit& plain = fields.plain;
    ReportField& ours = fields.ours;
    QVERIFY(fields.Show());
    for (QTextEdit* field : fields.Both()) field->moveCursor(QTextCursor::Start);
    const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_PageDown, {}},
        {Qt::Key_PageDown, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_PageUp, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_End, Qt::ControlModifier},
        // Up through the short lines and the blank ones between them into the
        // long line, keeping the caret's x; then down again.
        {Qt::Key_Up, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_PageUp, {}},
        {Qt::Key_Home, Qt::ControlModifier},
    };
    for (const auto& [key, modifiers] : keys) {
      QTest::keyClick(&plain, key, modifiers);
      QTest::keyClick(&ours, key, modifiers);
      QCOMPARE(ours.verticalScrollBar()->value(), plain.verticalScrollBar()->value());
      QCOMPARE(ours.textCursor().position(), plain.textCursor().position());
    }
    QCOMPARE(ours.textCursor().position(), 0);
    QTest::keyClick(&ours, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(ours.textCursor().position(), text.size());
  }

  // A long report's document made on another thread, as a long name's
  // calculation makes it, shows as the same report put into the field on
  // its own thread: the same pixels, caret, scrolling, copy and the text
  // assistive technology reads.
  void showsADocumentMadeElsewhereAsItsOwn_data() {
    QTest::addColumn<QString>("text");
    const QList<std::pair<const char*, QString>> pieces = {
        {"ascii", QStringLiteral("abcdefghijklmnopqrstuvwxyz")},
        {"cjk", QStringLiteral("张三李四王五赵六")},
        {"mixed", QStringLiteral("张三 abc 😀 䶮 ")},
        {"rtl", QStringLiteral("שלום مرحبا abc ")},
    };
    for (const int length : {4093, 6000, 12289}) {
      for (const auto& [name, piece] : pieces) {
        QTest::addRow("%s-%d", name, length) << Report(piece, length);
      }
    }
  }

  void showsADocumentMadeElsewhereAsItsOwn() {
    QFETCH(QString, text);
    // As the window shows a report: cleared, then its steps.
    ReportField own;
    SetUp(&own);
    own.ShowText(QString(), 16);
    own.ShowText(text.first(3), 16);
    own.AppendText(text.sliced(3));
    ReportField ready;
    SetUp(&ready);
    ready.ShowText(QString(), 16);
    const quellmar::ui::ReportLayout::KnownBreaks setting = ready.LongParagraphSetting(16);
    QVERIFY(setting.document != nullptr);
    std::unique_ptr<QTextDocument> document;
    QThread* const window_thread = QThread::currentThread();
    std::thread making([&] {
      document = quellmar::ui::MakeLongReportDocument({text.first(3), text.sliced(3)},
                                                      *setting.document, {});
      document->moveToThread(window_thread);
    });
    making.join();
    ready.ShowReady(std::move(document));
    for (ReportField* field : {&own, &ready}) {
      field->show();
      QVERIFY(QTest::qWaitForWindowExposed(field));
    }
    QCOMPARE(ready.toPlainText(), text);
    QCOMPARE(ready.textCursor().position(), own.textCursor().position());
    QCOMPARE(ready.verticalScrollBar()->maximum(), own.verticalScrollBar()->maximum());
    QCOMPARE(ready.verticalScrollBar()->value(), own.verticalScrollBar()->value());
    QCOMPARE(Grab(&ready), Grab(&own));
    for (ReportField* field : {&own, &ready}) {
      field->verticalScrollBar()->setValue(field->verticalScrollBar()->maximum() / 2);
    }
    QCOMPARE(Grab(&ready), Grab(&own));
    QAccessibleTextInterface* readable =
        QAccessible::queryAccessibleInterface(&ready)->textInterface();
    QVERIFY(readable != nullptr);
    QCOMPARE(readable->text(0, int(text.size())), text);
    ready.setFocus();
    QTest::keyClick(&ready, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&ready, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text);
  }

  void assistiveTechnologyReadsTheText() {
    const QString text = Report(QStringLiteral("张三 abc "), 50000);
    ReportField ours;
    SetUp(&ours);
    ours.ShowText(text, 16);
    ours.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&ours);
    QVERIFY(accessible != nullptr);
    QAccessibleTextInterface* readable = accessible->textInterface();
    QVERIFY(readable != nullptr);
    const int size = int(text.size());
    QCOMPARE(readable->characterCount(), size);
    QCOMPARE(readable->text(0, 5), text.left(5));
    QCOMPARE(readable->text(size - 5, size), text.right(5));
  }
};

QTEST_MAIN(ReportFieldTest)
#include "report_field_test.moc"
