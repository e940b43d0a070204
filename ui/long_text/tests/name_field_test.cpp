// The name field holding long names, against a plain QLineEdit given the same
// text and keys: text, caret, selection, copy, undo, pixels, and the text
// assistive technology reads.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTextEdit>

#include "ui/long_text/long_text_policy.h"
#include "ui/long_text/name_field.h"
#include "ui/window/application.h"
#include "ui/window/fonts.h"
#include "ui/window/main_window.h"

using quellmar::ui::NameField;

namespace {

// Long enough for a window of the field, with surrogate pairs, combining
// marks and right-to-left letters near wherever a window may end.
QString LongName(qsizetype length) {
  QString name;
  while (name.size() < length) name += QStringLiteral("张三abc😀e\u0301שלום䶮 ");
  name.truncate(length);
  return name;
}

void SetUp(QLineEdit* field) {
  field->setMaxLength(std::numeric_limits<int>::max());
  field->setFont(quellmar::ui::SongFont(16, QFont::Bold));
  field->setGeometry(0, 0, 130, 28);
}

QImage Grab(QWidget* widget) {
  QImage image(widget->size(), QImage::Format_RGB32);
  widget->render(&image);
  return image;
}

struct Key {
  int key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  QString text = {};
};
using Keys = QList<Key>;

// The key of a standard action, as this platform binds it.
Key KeyOf(QKeySequence::StandardKey action) {
  const QKeyCombination combination = QKeySequence::keyBindings(action).value(0)[0];
  return {combination.key(), combination.keyboardModifiers()};
}

void Press(QWidget* field, const Keys& keys) {
  for (const Key& key : keys) {
    QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.text);
    QApplication::sendEvent(field, &event);
  }
}

Keys Repeat(const Key& key, int times) { return Keys(times, key); }

}  // namespace

Q_DECLARE_METATYPE(Keys)

class NameFieldTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quellmar::ui::SetUpApplication(*qApp); }

  void windowEndsOnGraphemeBoundaries_data() {
    QTest::addColumn<QString>("piece");
    QTest::newRow("emoji") << QStringLiteral("😀");
    QTest::newRow("combining") << QStringLiteral("e\u0301\u0302");
    QTest::newRow("family") << QStringLiteral("👨\u200d👩\u200d👧");
    QTest::newRow("hangul jamo") << QStringLiteral("\u1100\u1161\u11a8");
  }
  void windowEndsOnGraphemeBoundaries() {
    QFETCH(QString, piece);
    QString text;
    while (text.size() < 5000) text += piece;
    for (qsizetype cursor : {qsizetype(0), qsizetype(1), qsizetype(1500), qsizetype(2501),
                             text.size() - 1, text.size()}) {
      const auto window = quellmar::ui::WindowAround(text, cursor, 1000);
      QVERIFY(window.start <= cursor && cursor <= window.start + window.length);
      const QString inside = text.mid(window.start, window.length);
      // Whole pieces only: the window starts and ends where a piece does.
      QCOMPARE(window.start % piece.size(), 0);
      QCOMPARE(inside.size() % piece.size(), 0);
    }
  }

  // Keys on a long name do on the whole name what they do in Qt's field.
  void keysActOnTheWholeName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Keys>("keys");
    const QString name = LongName(20'000);
    const Key home{Qt::Key_Home}, end{Qt::Key_End}, left{Qt::Key_Left}, right{Qt::Key_Right};
    const Key shift_left{Qt::Key_Left, Qt::ShiftModifier};
    const Key shift_home{Qt::Key_Home, Qt::ShiftModifier};
    const Key shift_end{Qt::Key_End, Qt::ShiftModifier};
    const Key select_all{Qt::Key_A, Qt::ControlModifier};
    const Key x{Qt::Key_X, Qt::NoModifier, QStringLiteral("x")};
    const Key backspace{Qt::Key_Backspace}, del{Qt::Key_Delete};
    QTest::newRow("end") << name << Keys{end};
    QTest::newRow("home, type") << name << Keys{end, home, x, x};
    QTest::newRow("walk left past windows") << name << (Keys{end} + Repeat(left, 1700));
    QTest::newRow("walk right past windows")
        << name << (Keys{home} + Repeat(right, 1700) + Keys{x});
    QTest::newRow("select to start") << name << Keys{end, left, left, shift_home};
    QTest::newRow("select to end, shrink")
        << name << (Keys{home, shift_end} + Repeat(shift_left, 5));
    QTest::newRow("select all, type") << name << Keys{select_all, x};
    QTest::newRow("select all, backspace") << name << Keys{select_all, backspace};
    QTest::newRow("select to start, delete") << name << Keys{end, shift_home, del};
    QTest::newRow("select all, collapse") << name << Keys{select_all, left, x};
    // Words longer than the window: moves and deletions by words go over
    // them whole, in either direction of text.
    const QString words = QStringLiteral("ab ") + QString(9000, u'x') + QStringLiteral(" cd, ") +
                          QString(5000, u'y') + QStringLiteral("...") + QString(3000, u'z');
    const QString hebrew = QStringLiteral("שלום ") + QString(9000, u'\u05d0') +
                           QStringLiteral(" עולם ") + QString(5000, u'\u05d1');
    const Key delete_start_of_word = KeyOf(QKeySequence::DeleteStartOfWord);
    const Key delete_end_of_word = KeyOf(QKeySequence::DeleteEndOfWord);
    for (const bool right_to_left : {false, true}) {
      const char* script = right_to_left ? "hebrew" : "latin";
      const QString& text = right_to_left ? hebrew : words;
      // The arrow keys go by sight: Ctrl+Right goes back through Hebrew.
      using Action = QKeySequence::StandardKey;
      const auto by_sight = [right_to_left](Action forward, Action back) {
        return std::pair(KeyOf(right_to_left ? back : forward),
                         KeyOf(right_to_left ? forward : back));
      };
      const auto [next_word, previous_word] =
          by_sight(QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord);
      const auto [select_next_word, select_previous_word] =
          by_sight(QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord);
      QTest::addRow("%s: words forward", script) << text << (Keys{home} + Repeat(next_word, 6));
      QTest::addRow("%s: words back", script) << text << (Keys{end} + Repeat(previous_word, 6));
      QTest::addRow("%s: select words", script)
          << text << (Keys{home, next_word} + Repeat(select_next_word, 2));
      QTest::addRow("%s: select words back", script)
          << text << (Keys{end} + Repeat(select_previous_word, 3));
      QTest::addRow("%s: delete words", script)
          << text << (Keys{end, delete_start_of_word, delete_start_of_word, x});
      QTest::addRow("%s: delete words forward", script)
          << text << (Keys{home, next_word, delete_end_of_word, delete_end_of_word});
    }
    QTest::newRow("select far, then near")
        << name << (Keys{shift_home} + Repeat(right, 3) + Keys{x});
  }
  void keysActOnTheWholeName() {
    QFETCH(QString, name);
    QFETCH(Keys, keys);
    QLineEdit plain;
    NameField field;
    for (QLineEdit* each : {&plain, static_cast<QLineEdit*>(&field)}) {
      SetUp(each);
      each->setText(name);
    }
    for (const Key& key : keys) {
      Press(&plain, {key});
      Press(&field, {key});
      QCOMPARE(field.FullCursorPosition(), plain.cursorPosition());
    }
    QCOMPARE(field.FullText(), plain.text());
    QCOMPARE(field.FullSelectedText(), plain.selectedText());
    QCOMPARE(field.IsWindowed(), plain.text().size() >= quellmar::ui::long_text::kNameWindowedFrom);
    QVERIFY(field.text().size() <= 2 * NameField::kWindowMargin + 8);
    // Copy takes the whole selection.
    QApplication::clipboard()->clear();
    Press(&field, {{Qt::Key_C, Qt::ControlModifier}});
    QCOMPARE(QApplication::clipboard()->text(), plain.selectedText());
  }

  // A long paste is one step: one undo takes it back, one redo brings it again.
  void pasteIsOneUndoStep() {
    NameField field;
    SetUp(&field);
    QTest::keyClicks(&field, "abc");
    const QString pasted = LongName(1'000'000);
    QApplication::clipboard()->setText(pasted);
    Press(&field, {{Qt::Key_Left}, {Qt::Key_V, Qt::ControlModifier}});
    QCOMPARE(field.FullText(), QStringLiteral("ab") + pasted + QStringLiteral("c"));
    QCOMPARE(field.FullCursorPosition(), 2 + pasted.size());
    QVERIFY(field.IsWindowed());
    Press(&field, {{Qt::Key_Z, Qt::ControlModifier}});
    QCOMPARE(field.FullText(), QStringLiteral("abc"));
    QCOMPARE(field.text(), QStringLiteral("abc"));
    Press(&field, {KeyOf(QKeySequence::Redo)});
    QCOMPARE(field.FullText().size(), pasted.size() + 3);
    // Typing in the window, then undo: back to the pasted name.
    QTest::keyClicks(&field, "xy");
    Press(&field, {{Qt::Key_Z, Qt::ControlModifier}});
    QCOMPARE(field.FullText(), QStringLiteral("ab") + pasted + QStringLiteral("c"));
    // Undone, then typed: nothing left to redo.
    Press(&field, {{Qt::Key_Z, Qt::ControlModifier}});
    QTest::keyClicks(&field, "x");
    Press(&field, {KeyOf(QKeySequence::Redo)});
    QCOMPARE(field.FullText(), QStringLiteral("abxc"));
  }

  // In the window: the pasted name is the name calculated, and Ctrl+A, Ctrl+C
  // copy all of it.
  void windowCalculatesAndCopiesThePastedName() {
    quellmar::ui::MainWindow window;
    window.show();
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"));
    field->setFocus();
    const QString name = LongName(1'000'000);
    QApplication::clipboard()->setText(name);
    Press(field, {{Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Return}});
    auto* report = window.findChild<QTextEdit*>(QStringLiteral("编辑框_结果"));
    // A name this long is calculated beside the window, which goes on meanwhile.
    const QString expected = QStringLiteral("姓名：") + name + QStringLiteral("\n\n人品得分：");
    QVERIFY(QTest::qWaitFor([&] { return report->toPlainText().startsWith(expected); }, 60'000));
    QApplication::clipboard()->clear();
    Press(field, {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}});
    QCOMPARE(QApplication::clipboard()->text(), name);
  }

  // A selection dragged out past the field's left edge goes on through the
  // name, the window moving on under it.
  void draggedSelectionGoesPastTheWindow() {
    // Left to right only: through Hebrew, Qt's own drag goes by fits and starts.
    QString name;
    while (name.size() < 20'000) name += QStringLiteral("张三abc😀e\u0301䶮 ");
    NameField field;
    SetUp(&field);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.setText(name);
    Press(&field, {{Qt::Key_End}});
    field.repaint();
    QTest::mousePress(&field, Qt::LeftButton, Qt::NoModifier, QPoint(120, 14));
    const qsizetype anchor = field.FullCursorPosition();
    QVERIFY(anchor > name.size() - 20);
    // Qt's field scrolls as it is drawn.
    for (int i = 0; i < 800; ++i) {
      QTest::mouseMove(&field, QPoint(-20, 14));
      field.repaint();
    }
    QTest::mouseRelease(&field, Qt::LeftButton, Qt::NoModifier, QPoint(-20, 14));
    const QString selected = field.FullSelectedText();
    QVERIFY2(selected.size() > NameField::kWindowMargin + 100,
             qPrintable(QString::number(selected.size())));
    QCOMPARE(field.FullCursorPosition(), anchor - selected.size());
    QCOMPARE(selected, name.mid(field.FullCursorPosition(), selected.size()));
  }

  // Short names stay in Qt's field alone.
  void shortNamesAreQtsField() {
    NameField field;
    SetUp(&field);
    QApplication::clipboard()->setText(QStringLiteral("张三"));
    QTest::keyClicks(&field, "ab");
    Press(&field, {{Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Home, Qt::ShiftModifier}});
    QVERIFY(!field.IsWindowed());
    QCOMPARE(field.text(), QStringLiteral("ab张三"));
    QCOMPARE(field.FullText(), field.text());
    QCOMPARE(field.selectedText(), field.text());
    Press(&field, {{Qt::Key_Z, Qt::ControlModifier}});
    QCOMPARE(field.FullText(), QStringLiteral("ab"));
  }

  // The context menu keeps Qt's texts and works on the whole name.
  void contextMenuSelectsAndCopiesTheWholeName() {
    const QString name = LongName(30'000);
    NameField field;
    SetUp(&field);
    field.show();
    field.setText(name);
    Press(&field, {{Qt::Key_End}});
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            field.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&field, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QList<QAction*> actions;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) actions << action;
    }
    QCOMPARE(actions.back()->text().section(u'\t', 0, 0), QStringLiteral("全选"));
    actions.back()->trigger();
    menu->close();
    QCOMPARE(field.FullSelectedText(), name);
    QApplication::clipboard()->clear();
    field.CopySelection();
    QCOMPARE(QApplication::clipboard()->text(), name);
  }

  // Drawn as Qt's field draws the same name, caret included, at its start
  // and at its end, with and without a selection.
  void drawnAsQtsField_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Keys>("keys");
    const QString name = LongName(12'000);
    QTest::newRow("start") << name << Keys{{Qt::Key_Home}};
    QTest::newRow("end") << name << Keys{{Qt::Key_End}};
    QTest::newRow("end, selection")
        << name << Keys{{Qt::Key_End}, {Qt::Key_Home, Qt::ShiftModifier}};
    QTest::newRow("start, selection")
        << name << Keys{{Qt::Key_Home}, {Qt::Key_End, Qt::ShiftModifier}};
    QTest::newRow("walked left past windows")
        << name << (Keys{{Qt::Key_End}} + Repeat({Qt::Key_Left}, 1700));
    QTest::newRow("walked right past windows")
        << name << (Keys{{Qt::Key_Home}} + Repeat({Qt::Key_Right}, 1700));
    // A right-to-left name: Qt's field puts its start at the right.
    QString hebrew;
    while (hebrew.size() < 12'000) hebrew += QStringLiteral("שלום עולם 12 abc ");
    QTest::newRow("hebrew, end") << hebrew << Keys{{Qt::Key_End}};
    QTest::newRow("hebrew, walked back past windows")
        << hebrew << (Keys{{Qt::Key_End}} + Repeat({Qt::Key_Right}, 1700));
    QTest::newRow("hebrew, walked on past windows")
        << hebrew << (Keys{{Qt::Key_Home}} + Repeat({Qt::Key_Left}, 1700));
  }
  void drawnAsQtsField() {
    QFETCH(QString, name);
    QFETCH(Keys, keys);
    QWidget window;
    QLineEdit plain(&window);
    NameField field(&window);
    for (QLineEdit* each : {&plain, static_cast<QLineEdit*>(&field)}) {
      SetUp(each);
      each->setText(name);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Drawn along the way too: where the field scrolls to depends on where
    // it was drawn before.
    plain.clearFocus();
    field.clearFocus();
    for (qsizetype i = 0; i < keys.size(); ++i) {
      Press(&plain, {keys[i]});
      Press(&field, {keys[i]});
      if (i % 50 == 0) QCOMPARE(Grab(&field), Grab(&plain));
    }
    QVERIFY(field.IsWindowed());
    // Each with the focus in turn, the caret drawn too. (Unfocused, Qt's
    // field shows a caret beside a selection made by keys, not beside one set.)
    plain.setFocus();
    const QImage expected = Grab(&plain);
    field.setFocus();
    QCOMPARE(Grab(&field), expected);
  }

  // A short name is read as Qt's own field gives it, to the pixel.
  void assistiveTechnologyReadsAShortNameAsQtsField() {
    QLineEdit plain;
    NameField field;
    QList<QAccessibleInterface*> accessible;
    for (QLineEdit* each : {&plain, static_cast<QLineEdit*>(&field)}) {
      SetUp(each);
      each->show();
      QVERIFY(QTest::qWaitForWindowExposed(each));
      each->setText(QStringLiteral("张三 abc 😀 e\u0301 שלום"));
      Press(each, {{Qt::Key_End}, {Qt::Key_Left}, {Qt::Key_Home, Qt::ShiftModifier}});
      accessible << QAccessible::queryAccessibleInterface(each);
    }
    QAccessibleTextInterface* expected = accessible[0]->textInterface();
    QAccessibleTextInterface* text = accessible[1]->textInterface();
    QCOMPARE(accessible[1]->state().editable, accessible[0]->state().editable);
    QCOMPARE(accessible[1]->state().selectableText, accessible[0]->state().selectableText);
    QCOMPARE(accessible[1]->text(QAccessible::Value), accessible[0]->text(QAccessible::Value));
    QCOMPARE(text->cursorPosition(), expected->cursorPosition());
    const QPoint field_origin = field.mapToGlobal(QPoint(0, 0));
    const QPoint plain_origin = plain.mapToGlobal(QPoint(0, 0));
    QVERIFY(!expected->characterRect(3).isEmpty());
    for (int offset = 0; offset <= expected->characterCount(); ++offset) {
      QCOMPARE(text->characterRect(offset).translated(-field_origin),
               expected->characterRect(offset).translated(-plain_origin));
    }
    for (int x = 0; x < 130; x += 7) {
      QCOMPARE(text->offsetAtPoint(field_origin + QPoint(x, 14)),
               expected->offsetAtPoint(plain_origin + QPoint(x, 14)));
    }
  }

  // Assistive technology reads and sets the whole name, caret and selection
  // in its terms, as Qt's field gives them for the same name and keys.
  void assistiveTechnologySeesTheWholeName() {
    const QString name = LongName(20'000);
    QLineEdit plain;
    NameField field;
    for (QLineEdit* each : {&plain, static_cast<QLineEdit*>(&field)}) {
      SetUp(each);
      each->setText(name);
      Press(each, {{Qt::Key_End}, {Qt::Key_Left}, {Qt::Key_Home, Qt::ShiftModifier}});
    }
    QVERIFY(field.IsWindowed());
    QAccessibleTextInterface* expected =
        QAccessible::queryAccessibleInterface(&plain)->textInterface();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&field);
    QVERIFY(accessible && accessible->textInterface() && accessible->editableTextInterface());
    QAccessibleTextInterface* text = accessible->textInterface();
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Value), name);
    QCOMPARE(text->characterCount(), expected->characterCount());
    QCOMPARE(text->text(0, text->characterCount()), name);
    QCOMPARE(text->text(100, 110), expected->text(100, 110));
    QCOMPARE(text->cursorPosition(), expected->cursorPosition());
    int start = -1, end = -1, plain_start = -1, plain_end = -1;
    QCOMPARE(text->selectionCount(), expected->selectionCount());
    text->selection(0, &start, &end);
    expected->selection(0, &plain_start, &plain_end);
    QCOMPARE(std::pair(start, end), std::pair(plain_start, plain_end));
    QCOMPARE(text->textAtOffset(15'003, QAccessible::WordBoundary, &start, &end),
             expected->textAtOffset(15'003, QAccessible::WordBoundary, &plain_start, &plain_end));
    QCOMPARE(std::pair(start, end), std::pair(plain_start, plain_end));

    // Set from outside: the window follows.
    text->setSelection(0, 100, 19'000);
    QCOMPARE(field.FullSelectedText(), name.mid(100, 18'900));
    QCOMPARE(field.FullCursorPosition(), 19'000);
    text->setCursorPosition(50);
    QCOMPARE(field.FullCursorPosition(), 50);
    QCOMPARE(text->selectionCount(), 0);
    accessible->editableTextInterface()->replaceText(19'990, 20'000, QStringLiteral("xy"));
    QCOMPARE(field.FullText(), name.left(19'990) + QStringLiteral("xy"));

    // (What it tells as the name changes is read through AT-SPI: accessibility_check.py.)
  }
};

// X11's selection, which Qt's offscreen platform has not.
class NameFieldSelectionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quellmar::ui::SetUpApplication(*qApp); }

  // The middle button pastes X11's selection where the caret is, as in Qt's field.
  void middleButtonPastesTheSelection() {
    const QString name = LongName(10'000);
    QLineEdit plain;
    NameField field;
    for (QLineEdit* each : {&plain, static_cast<QLineEdit*>(&field)}) {
      SetUp(each);
      each->show();
      QVERIFY(QTest::qWaitForWindowExposed(each));
      each->setText(QStringLiteral("ab"));
      each->setCursorPosition(1);
    }
    QApplication::clipboard()->setText(name, QClipboard::Selection);
    for (QLineEdit* each : {&plain, static_cast<QLineEdit*>(&field)}) {
      QTest::mouseClick(each, Qt::MiddleButton, Qt::NoModifier, QPoint(120, 14));
    }
    QCOMPARE(field.FullText(), plain.text());
    QCOMPARE(field.FullCursorPosition(), plain.cursorPosition());
    QVERIFY(field.IsWindowed());
  }
};

// As QTEST_MAIN, with the test object the platform can run: where there is a
// selection clipboard (X11, under Xvfb) the selection's test, elsewhere the
// others, so that no run reports a test it skipped.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setAttribute(Qt::AA_Use96Dpi, true);
  if (QApplication::clipboard()->supportsSelection()) {
    NameFieldSelectionTest test;
    return QTest::qExec(&test, argc, argv);
  }
  NameFieldTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "name_field_test.moc"
