/*
 * Drives the main window through simulated keys, clicks and accessibility queries and compares
 * what it shows with independently expected texts. QTest calls init() for a fresh window before
 * each row and cleanup() after it, so no typed name, report or focus carries over. Tests find
 * controls by object name, enter a name, press Enter or the button, and read the report field. A
 * short name's report is there when the key press returns; long names, the modal box and Esc need
 * a running event loop, so those tests wait or queue an action on a timer beforehand.
 */
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>
#include <string>

#include "tests/expected_reports.h"
#include "ui/long_text/long_text_policy.h"
#include "ui/long_text/report_calculation.h"
#include "ui/platform/qt_features.h"
#include "ui/window/application.h"
#include "ui/window/fonts.h"
#include "ui/window/main_window.h"
#include "ui/window/window_geometry.h"

using quellmar::ui::MainWindow;

namespace {

// Turns the helper's UTF-8 report into a QString, so that it compares directly with toPlainText().
QString ExpectedReport(const char* name) {
  return QString::fromStdString(quellmar::testing::ExpectedReportFor(name).report);
}

// Built during static initialisation, before main() creates the application, so ExpectedReportFor
// must work without a QApplication.
const QString kAbcReport = ExpectedReport("abc");
const QString kEmptyNameWarning = QStringLiteral("你还没写姓名吧？");

// Closes the next message box as soon as it is shown, remembering what it said.
struct MessageBoxCloser {
  // The defaults of icon, had_parent and modality are the opposite of what the empty-name test
  // expects, so a box that was never seen cannot pass for a correct one.
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool had_parent = true;
  Qt::WindowModality modality = Qt::NonModal;

  // Call this before the action that opens the box. A modal box runs its own event loop inside
  // that action, and the zero timer fires there. With no box up yet the timer is set again, so it
  // polls once per pass of the loop. The lambda holds this, so the closer must outlive the wait.
  void Arm() {
    QTimer::singleShot(0, [this] {
      // The cast gives null both when nothing modal is up and when the modal widget is of another
      // kind, so the one check below covers both cases.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return Arm();
      // Everything is read before the click, because the click closes the box and the code that
      // opened it may then destroy it.
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      had_parent = box->parentWidget() != nullptr;
      modality = box->windowModality();
      box->button(QMessageBox::Ok)->click();
    });
  }
};

// What the platform's accessibility is told of announcements while one of
// these lives. It switches that accessibility on, as a screen reader would,
// and has Qt hand every event to it instead.
class HeardAnnouncements {
 public:
  // The old active state is read in the initialiser list, before setActive(true) overwrites it.
  // The lists are static and shared by all instances, so they are emptied here, and a second
  // instance made during the life of the first would wipe what that one had heard.
  HeardAnnouncements() : was_active_(Platform()->isActive()) {
    Said().clear();
    Told().clear();
    Platform()->setActive(true);
    previous_ = QAccessible::installUpdateHandler(&Hear);
  }
  // Undoes the constructor's steps in reverse order, so later tests run with the handler and
  // active state found before.
  ~HeardAnnouncements() {
    QAccessible::installUpdateHandler(previous_);
    Platform()->setActive(was_active_);
  }
  // A copy would restore the handler and the active state a second time when destroyed.
  HeardAnnouncements(const HeardAnnouncements&) = delete;
  HeardAnnouncements& operator=(const HeardAnnouncements&) = delete;

  // Static because Qt's update handler is a plain function pointer with no context argument:
  // Hear() has no instance to write to. A function-local static is built on first use.
  static QStringList& Said() {
    static QStringList said;
    return said;
  }
  // Every event's type, of those about `object`.
  static QList<QAccessible::Event> ToldOf(const QObject* object) {
    QList<QAccessible::Event> told;
    // Keeps the order in which the events came and repeats duplicates, so a caller can ask for
    // presence or absence of a type.
    for (const auto& [type, about] : Told()) {
      if (about == object) told << type;
    }
    return told;
  }

 private:
  // The platform integration belongs to the running QGuiApplication and is reached through Qt's
  // private headers, so this may be called only while an application exists.
  static QPlatformAccessibility* Platform() {
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
  }

  // The object pointers are kept for comparing addresses and are not dereferenced later, so an
  // entry may outlast the object it is about.
  static QList<std::pair<QAccessible::Event, const QObject*>>& Told() {
    static QList<std::pair<QAccessible::Event, const QObject*>> told;
    return told;
  }

  // The event belongs to its sender and may be gone after this returns, so its type, object and
  // text are taken out now.
  static void Hear(QAccessibleEvent* event) {
    Told().append({event->type(), event->object()});
#if QUELLMAR_HAS_ACCESSIBLE_ANNOUNCEMENT
    // QAccessibleEvent is not a QObject, so qobject_cast cannot be used. dynamic_cast gives null
    // for the other kinds of event.
    if (const auto* announcement = dynamic_cast<QAccessibleAnnouncementEvent*>(event)) {
      Said() << announcement->message();
    }
#else
    // Older Qt: the announcer's new name.
    if (event->type() == QAccessible::NameChanged && event->object() != nullptr &&
        event->object()->objectName() == QStringLiteral("announcer")) {
      // A NameChanged event does not carry the new name, so it is asked of the interface at once,
      // before a further change could replace it.
      Said() << event->accessibleInterface()->text(QAccessible::Name);
    }
#endif
  }

  bool was_active_;
  QAccessible::UpdateHandler previous_ = nullptr;
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;

  template <typename T>
  T* Control(const char* name) {
    // Searches the window's descendants at any depth and matches both the type and the UTF-8
    // object name.
    auto* control = window_->findChild<T*>(QString::fromUtf8(name));
    // QVERIFY returns from the calling function without a value, which a function returning a
    // pointer cannot do. qFatal instead ends the whole run, so callers need no null check.
    if (control == nullptr) qFatal("no control %s", name);
    return control;
  }
  QLineEdit* NameField() { return Control<QLineEdit>("编辑框_姓名"); }
  QTextEdit* ResultField() { return Control<QTextEdit>("编辑框_结果"); }
  QPushButton* Button() { return Control<QPushButton>("按钮_计算"); }

 private slots:
  // QTest runs this once, before the first init(), so that fonts, translations and other
  // application-wide settings are in place when the first window is built.
  void initTestCase() { quellmar::ui::SetUpApplication(*qApp); }

  void init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    // Shown is not yet on screen: the window system maps the window later. Tests that depend on
    // position, focus or drawing need it exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  // Runs after a failed row as well. Resetting an already empty pointer does nothing, so a test
  // may destroy its window itself.
  void cleanup() { window_.reset(); }

  void windowIsFixedWithMinimiseAndClose() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Quellmar 作者：Wessom"));
    QCOMPARE(window_->size(), QSize(410, 233));
    // Equal minimum and maximum sizes leave the user nothing to resize to.
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    const Qt::WindowFlags flags = window_->windowFlags();
    // testFlag wants all bits of a flag to be set. Qt::Window is a single bit that Qt::Tool
    // contains too, so this check alone would let a tool window through; the Qt::Tool check below
    // rules that out.
    QVERIFY(flags.testFlag(Qt::Window));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!flags.testFlag(Qt::Tool));  // tool windows have no taskbar entry
    QCOMPARE(window_->parentWidget(), nullptr);
  }

  void windowIsCentredOnTheScreen() {
    // Within a pixel: at a scale factor of 2 the platform rounds the frame's logical position.
    // Left and top are half the room the frame leaves, rounded down.
    const QRect screen = window_->screen()->geometry();
    // The frame includes the title bar and borders, so it is the whole visible window that is
    // centred, not just its 410 by 233 client area.
    const QSize frame = window_->frameGeometry().size();
    const QPoint expected(screen.left() + (screen.width() - frame.width()) / 2,
                          screen.top() + (screen.height() - frame.height()) / 2);
    // QTest::qWaitFor rather than QTRY_VERIFY (here and below), whose Qt 6.8 expansion narrows
    // a std::chrono count to int, which the warnings of this build reject.
    QVERIFY(QTest::qWaitFor(
        [&] { return (window_->frameGeometry().topLeft() - expected).manhattanLength() <= 2; }));
    // Centring must really have moved the window away from the position held in the geometry
    // constants.
    QVERIFY(window_->pos() != quellmar::ui::geometry::kStoredPosition);
    // The room left is 1024 - 416 = 608 and 768 - 265 = 503; halved and rounded down that gives
    // 304 and 251. One pixel more each way, below, gives 609 and 504, so the left edge stays at
    // 304 and the top moves to 252.
    QCOMPARE(quellmar::ui::geometry::CentredTopLeft(QRect(0, 0, 1024, 768), QSize(416, 265)),
             QPoint(304, 251));
    QCOMPARE(quellmar::ui::geometry::CentredTopLeft(QRect(0, 0, 1025, 769), QSize(416, 265)),
             QPoint(304, 252));
  }

  // Some values switch a check off in controls(): a null text for line edits, whose contents other
  // tests cover, an invalid colour for the palette, and a fontPixels of 0 for the weight.
  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("fontPixels");  // 0: the application's default font
    QTest::addColumn<int>("fontWeight");
    QTest::addColumn<QColor>("textColour");

    const QColor red(255, 0, 0);
    QTest::newRow("contact") << "编辑框1"
                             << "QLineEdit" << QRect(277, 211, 130, 18) << QString() << true << 0
                             << 0 << red;
    QTest::newRow("result") << "编辑框_结果"
                            << "quellmar::ui::ReportField" << QRect(45, 55, 320, 140) << QString()
                            << true << 16 << int(QFont::Normal) << red;
    QTest::newRow("button") << "按钮_计算"
                            << "QPushButton" << QRect(249, 13, 80, 32) << "计  算" << false << 0
                            << 0 << QColor();
    QTest::newRow("name") << "编辑框_姓名"
                          << "QLineEdit" << QRect(73, 16, 130, 28) << QString() << false << 16
                          << int(QFont::Bold) << QColor(0, 96, 192);
    // 209 + 24 = 233 and the width is 410, so the label fills the bottom strip of the window from
    // edge to edge.
    QTest::newRow("label") << "标签1"
                           << "QLabel" << QRect(0, 209, 410, 24)
                           << " 程序作者:Wessom  欢迎来找我定制软件,请联系邮箱:" << false << 0 << 0
                           << QColor();
  }

  void controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(int, fontPixels);
    QFETCH(int, fontWeight);
    QFETCH(QColor, textColour);

    auto* control = window_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // className() names the object's own class, so the report field must be a ReportField and not
    // merely some QTextEdit.
    QCOMPARE(control->metaObject()->className(), kind.toLatin1());
    QCOMPARE(control->parentWidget(), window_.get());
    QCOMPARE(control->geometry(), rect);
    if (fontPixels == 0) {
      QCOMPARE(control->font(), quellmar::ui::DefaultGuiFont());
    } else {
      QCOMPARE(control->font().pixelSize(), fontPixels);
      QCOMPARE(int(control->font().weight()), fontWeight);
      QVERIFY(control->font().families().contains("SimSun"));
    }
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
      QCOMPARE(line->isReadOnly(), readOnly);
      // QLineEdit cuts text at 32767 characters by default. The tests with names of 300,000 and
      // more rely on this limit being lifted.
      QCOMPARE(line->maxLength(), std::numeric_limits<int>::max());
      QCOMPARE(line->echoMode(), QLineEdit::Normal);
      // isNull, not isEmpty: an empty but non-null text in a row would still be compared.
      if (!text.isNull()) QCOMPARE(line->text(), text);
    }
    if (auto* edit = qobject_cast<QTextEdit*>(control)) {
      QCOMPARE(edit->isReadOnly(), readOnly);
      QCOMPARE(edit->lineWrapMode(), QTextEdit::WidgetWidth);
      QCOMPARE(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
      QVERIFY(edit->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
      // The keyboard flag lets the keys move the caret and extend a selection although the field
      // is read-only.
      QVERIFY(edit->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      QCOMPARE(button->text(), text);
      QVERIFY(button->isDefault());
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
      QCOMPARE(label->text(), text);
      QCOMPARE(label->frameShape(), QFrame::Box);
      QCOMPARE(label->lineWidth(), 1);
      QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
      QVERIFY(!label->wordWrap());
    }
    if (textColour.isValid()) {
      // Qt keeps separate colours for the active and the inactive window, so a colour set for one
      // group alone would change when the window loses activation.
      for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(control->palette().color(group, QPalette::Text), textColour);
        QCOMPARE(control->palette().color(group, QPalette::Base), QColor(Qt::white));
      }
      // No visible selection while the field does not have the focus.
      QCOMPARE(control->palette().color(QPalette::Inactive, QPalette::Highlight),
               QColor(Qt::white));
    }
  }

  void controlsHaveAccessibleNamesAndRoles_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<int>("role");
    QTest::newRow("name") << "编辑框_姓名"
                          << "姓名" << int(QAccessible::EditableText);
    QTest::newRow("button") << "按钮_计算"
                            << "计算" << int(QAccessible::Button);
    QTest::newRow("result") << "编辑框_结果"
                            << "人品报告" << int(QAccessible::EditableText);
    QTest::newRow("contact") << "编辑框1"
                             << "联系邮箱" << int(QAccessible::EditableText);
    QTest::newRow("label") << "标签1"
                           << " 程序作者:Wessom  欢迎来找我定制软件,请联系邮箱:"
                           << int(QAccessible::StaticText);
    QTest::newRow("window") << "MainWindow"
                            << "Quellmar 作者：Wessom" << int(QAccessible::Window);
  }

  void controlsHaveAccessibleNamesAndRoles() {
    QFETCH(QString, control);
    QFETCH(QString, accessibleName);
    QFETCH(int, role);
    // findChild looks at descendants only and would not find the window itself, so that row is
    // picked out by name.
    QWidget* widget = control == QLatin1String("MainWindow")
                          ? window_.get()
                          : window_->findChild<QWidget*>(control);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    QCOMPARE(int(accessible->role()), role);
  }

  // The report field's description names the report's parts by its labels
  // (the text before each paragraph's colon), and says it is read-only.
  void reportDescriptionNamesThePartsByTheirLabels() {
    QStringList words;
    for (const QString& paragraph : kAbcReport.split(QStringLiteral("\n\n"))) {
      // Takes the text before the first full-width colon: a paragraph starting 姓名：abc gives 姓名. A
      // later colon in the paragraph does not matter.
      words << paragraph.section(u'：', 0, 0);
    }
    // Guards the three indexes below; QCOMPARE leaves the test here if the report has another
    // number of paragraphs.
    QCOMPARE(words.size(), 3);
    const QString expected =
        words[0] + u'、' + words[1] + u'和' + words[2] + QStringLiteral("，只读");
    QCOMPARE(QAccessible::queryAccessibleInterface(ResultField())->text(QAccessible::Description),
             expected);
  }

  void screenReaderReadsTheReport() {
    QTest::keyClicks(NameField(), "abc");
    QTest::keyClick(NameField(), Qt::Key_Return);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(ResultField());
    // The value must be the full report with its paragraph breaks, the same text that a sighted
    // user sees.
    QCOMPARE(accessible->text(QAccessible::Value), kAbcReport);
    QVERIFY(accessible->state().readOnly);
  }

  // After Enter screen readers are told the score and verdict; the focus
  // and the report's caret stay where they were.
  void calculationIsAnnouncedWithoutMovingTheFocus_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("announcement");
    for (const char* name : {"abc", "Wessom"}) {
      QTest::newRow(name) << QString::fromUtf8(name)
                          << QString::fromStdString(quellmar::testing::ExpectedAnnouncement(name));
    }
  }

  void calculationIsAnnouncedWithoutMovingTheFocus() {
    QFETCH(QString, name);
    QFETCH(QString, announcement);
    // Must exist before the Enter key press, since it records only what is sent during its life.
    const HeardAnnouncements heard;
    NameField()->setFocus();
    QTest::keyClicks(NameField(), name);
    QTest::keyClick(NameField(), Qt::Key_Return);
    // What a screen reader hears is checked on a real bus (accessibility_e2e.sh); here,
    // what Qt hands on to the platform.
    QCOMPARE(heard.Said(), QStringList{announcement});
#if !QUELLMAR_HAS_ACCESSIBLE_ANNOUNCEMENT
    auto* announcer = window_->findChild<QWidget*>(QStringLiteral("announcer"));
    QVERIFY(announcer != nullptr && announcer->isVisible());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(int(accessible->role()), int(QAccessible::Notification));
    QCOMPARE(accessible->text(QAccessible::Name), announcement);
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
#endif
    QCOMPARE(QApplication::focusWidget(), NameField());
    // The caret is at the end of the text, where the calculation leaves it;
    // tabbingToTheReportStartsAtItsBeginning starts from the same state.
    QCOMPARE(ResultField()->textCursor().position(), ResultField()->toPlainText().size());
  }

  // Each Tab stop looks different with the focus, the empty read-only ones too.
  void everyTabStopShowsTheFocus_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("tabs");  // from the name field
    QTest::newRow("button") << "按钮_计算" << 1;
    QTest::newRow("empty-report") << "编辑框_结果" << 2;
    QTest::newRow("empty-contact") << "编辑框1" << 3;
  }

  void everyTabStopShowsTheFocus() {
    QFETCH(QString, control);
    QFETCH(int, tabs);
    auto* widget = window_->findChild<QWidget*>(control);
    // The contact field normally shows an address, so it is emptied for the row that wants it
    // empty. The button and the report fail the cast and are left as they are.
    if (auto* contact = qobject_cast<QLineEdit*>(widget); contact && contact->isReadOnly()) {
      contact->clear();
    }
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // A widget has the focus only in the active window, and styles draw the focus mark by it.
    window_->activateWindow();
    NameField()->setFocus();
    // Grabbed while the name field has the focus. The pictures before and after then differ by the
    // focus mark, as the contents stay the same.
    const QImage unfocused = widget->grab().toImage();
    // The key goes to whichever widget has the focus at that moment, so two presses walk from the
    // name field over the button to the report.
    for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), widget);
    QVERIFY(widget->grab().toImage() != unfocused);
  }

  // A screen reader is told of the focus only: a caret move told on the way
  // may be taken for the focus change and the report then go unread.
  void tabbingToTheReportStartsAtItsBeginning() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClicks(NameField(), "abc");
    QTest::keyClick(NameField(), Qt::Key_Return);
    // Made after the calculation, so that caret moves caused by writing the report are not counted
    // against the Tab key.
    const HeardAnnouncements heard;
    QTest::keyClick(NameField(), Qt::Key_Tab);
    // The first Tab reaches the button only. The caret is still at the end here, which shows that
    // entering the report is what moves it to 0.
    QCOMPARE(ResultField()->textCursor().position(), ResultField()->toPlainText().size());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ResultField());
    QCOMPARE(ResultField()->textCursor().position(), 0);
    QVERIFY(heard.ToldOf(ResultField()).contains(QAccessible::Focus));
    QVERIFY(!heard.ToldOf(ResultField()).contains(QAccessible::TextCaretMoved));
  }

  // Qt's own texts come from its Chinese catalogue.
  void qtTextsAreChinese() {
    // The caller owns the menu that Qt creates here, so it is held by a unique_ptr.
    std::unique_ptr<QMenu> menu(NameField()->createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
      // An action's text may hold a shortcut after a tab and a mnemonic mark: 撤消(&U), a tab and
      // Ctrl+Z become 撤消(U). Shortcuts are thus left out of the comparison.
      if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0).remove(u'&');
    }
    QCOMPARE(texts,
             (QStringList{"撤消(U)", "重做(R)", "剪切(T)", "复制(C)", "粘贴(P)", "删除", "全选"}));
    QMessageBox box(QMessageBox::Information, QStringLiteral("信息："), QStringLiteral("x"),
                    QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
  }

  void windowCarriesTheProgramIcon() {
    QVERIFY(!window_->windowIcon().isNull());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.quellmar.Quellmar"));
  }

  void contactFieldShowsTheConfiguredAddress() {
    // The build passes the address as the hex digits of its UTF-8 bytes; 616263, for example,
    // would decode to abc.
    const QByteArray expected = QByteArray::fromHex(QUELLMAR_EXPECTED_CONTACT_EMAIL_HEX);
    QCOMPARE(Control<QLineEdit>("编辑框1")->text(), QString::fromUtf8(expected));
  }

  void earlierControlLiesOnTop() {
    // The contact field covers the right end of the label.
    QCOMPARE(window_->childAt(300, 220), Control<QWidget>("编辑框1"));
    QCOMPARE(window_->childAt(100, 220), Control<QWidget>("标签1"));
  }

  void tabMovesThroughTheControls() {
    // The focus arrives only once the window system has activated the window, so it is waited for;
    // this also checks that the name field gets it first.
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == NameField(); }));
    QTest::keyClick(NameField(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Button());
    QTest::keyClick(Button(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ResultField());
    // Shift+Tab reaches Qt widgets as Key_Backtab with the Shift modifier, not as Key_Tab.
    QTest::keyClick(ResultField(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Button());
  }

  void enterAndClickGiveTheSameReport_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("enter-in-name-field") << "name";
    QTest::newRow("enter-in-result-field") << "result";
    QTest::newRow("keypad-enter-on-button") << "button";
  }

  void enterAndClickGiveTheSameReport() {
    QFETCH(QString, how);
    QTest::keyClicks(NameField(), "abc");
    if (how == "click") QTest::mouseClick(Button(), Qt::LeftButton);
    if (how == "name") QTest::keyClick(NameField(), Qt::Key_Return);
    if (how == "result") QTest::keyClick(ResultField(), Qt::Key_Return);
    // The keypad's key is Key_Enter and the main one Key_Return; code that handles one does not
    // get the other for free.
    if (how == "button") QTest::keyClick(Button(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(ResultField()->toPlainText(), kAbcReport);
    QCOMPARE(NameField()->text(), QStringLiteral("abc"));  // Enter neither types nor clears
  }

  void secondCalculationReplacesTheFirst() {
    QTest::keyClicks(NameField(), "abc");
    QTest::keyClick(NameField(), Qt::Key_Return);
    // The name is still in the field, so the second Enter gives the same report. Appending instead
    // of replacing would show it twice.
    QTest::keyClick(NameField(), Qt::Key_Return);
    QCOMPARE(ResultField()->toPlainText(), kAbcReport);
  }

  void chineseNameIsScoredByItsGbkBytes() {
    // Set directly, because keyClicks can type only Latin-1 characters.
    NameField()->setText(QStringLiteral("张三"));
    QTest::keyClick(NameField(), Qt::Key_Return);
    QCOMPARE(ResultField()->toPlainText(), ExpectedReport("张三"));
  }

  void emptyNameWarnsInTheFieldAndInAMessageBox() {
    // A report is shown first, so that the final check proves the warning replaces an old report
    // and does not just fill an empty field.
    QTest::keyClicks(NameField(), "abc");
    QTest::keyClick(NameField(), Qt::Key_Return);
    NameField()->clear();
    MessageBoxCloser closer;
    closer.Arm();
    // Returns only after the closer has dismissed the box, so what it recorded can be read
    // straight away.
    QTest::keyClick(NameField(), Qt::Key_Return);
    QCOMPARE(closer.text, kEmptyNameWarning);
    QCOMPARE(closer.caption, QStringLiteral("信息："));
    QCOMPARE(closer.icon, QMessageBox::Information);
    QVERIFY(!closer.had_parent);
    QCOMPARE(closer.modality, Qt::ApplicationModal);
    QCOMPARE(ResultField()->toPlainText(), kEmptyNameWarning);
  }

  void longNameIsTakenWhole() {
    // The longest name calculated at once, not beside the window.
    const QString name(quellmar::ui::long_text::kCalculatedAsideFrom - 1, QChar(u'名'));
    NameField()->setText(name);
    QCOMPARE(NameField()->text().size(), name.size());
    QTest::keyClick(NameField(), Qt::Key_Return);
    QVERIFY(ResultField()->toPlainText().contains(name));
  }

  // A name this long is calculated beside the window: Enter returns at once,
  // the previous report gone and the pointer busy; the report that comes is
  // the one the calculate action writes, and a later Enter's result is the
  // one shown.
  void longNamesAreCalculatedBesideTheWindow() {
    QTest::keyClicks(NameField(), "abc");
    QTest::keyClick(NameField(), Qt::Key_Return);
    // One round adds 12 UTF-16 units, the emoji counting as two, so the loop stops at exactly
    // 300,000 after 25,000 rounds.
    QString name;
    while (name.size() < 300'000) name += QStringLiteral("张三 abc \U0001F600 \u4DAE\n");
    // The suffix gives the two calculations different reports, so a result of the superseded one
    // could not pass for the later one's.
    const QString first = name + QStringLiteral("first");
    NameField()->setText(first);
    QTest::keyClick(NameField(), Qt::Key_Return);
    // No events are processed between the key press and this check, so the finished report cannot
    // have been delivered yet.
    QCOMPARE(ResultField()->toPlainText(), QString());
    QVERIFY(QApplication::overrideCursor() != nullptr);
    NameField()->setText(name);
    // Starts a second calculation without waiting for the first, which is thereby superseded.
    QTest::keyClick(NameField(), Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return !ResultField()->toPlainText().isEmpty(); }, 60'000));
    // 50 is the score of MD5 (Python's hashlib) over the name's bytes, 张三 D5C5C8FD,
    // U+1F600 9439FC36, U+4DAE 8336CF39, LF 0A: worked out apart from this program.
    // The field shows the name's line feeds as their picture.
    const std::string expected = quellmar::testing::LaidOutReport(
        QString(name).replace(u'\n', QChar(0x240A)).toStdString(), "50",
        quellmar::testing::ExpectedReportFor("张三").verdict);  // 54: the verdict of 50 to 59
    QCOMPARE(ResultField()->toPlainText(), QString::fromStdString(expected));
    // Override cursors form a stack and this is null only when it is empty, so two Enters must not
    // leave one busy cursor behind.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // A short name right after a long one: shown at once, and kept.
    NameField()->setText(first);
    QTest::keyClick(NameField(), Qt::Key_Return);
    NameField()->setText(QStringLiteral("abc"));
    QTest::keyClick(NameField(), Qt::Key_Return);
    QCOMPARE(ResultField()->toPlainText(), kAbcReport);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // The superseded calculation's result is handed back, and dropped, once its thread is done.
    const auto* calculator = static_cast<const quellmar::ui::ReportCalculator*>(
        window_->findChild<QObject*>(QStringLiteral("calculator")));
    // The static_cast is unchecked but keeps null as null, so this catches a missing object, not
    // one of another class under that name.
    QVERIFY(calculator != nullptr);
    QVERIFY(QTest::qWaitFor([&] { return calculator->IsIdle(); }, 60'000));
    // Compared again once the calculator is idle, because a late result written to the field would
    // show only now.
    QCOMPARE(ResultField()->toPlainText(), kAbcReport);
  }

  // Esc while a long name is calculated ends the program at once, with status 0.
  void escapeEndsTheProgramWhileALongNameIsCalculated() {
    // 26 letters a round reach 4,000,022 after 153,847 rounds, long enough for the calculation
    // still to run when Esc arrives.
    QString name;
    while (name.size() < 4'000'000) name += QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    NameField()->setText(name);
    QTest::keyClick(NameField(), Qt::Key_Return);
    // Queued now but run inside exec() below, so that Esc finds a running event loop to end.
    QTimer::singleShot(0, NameField(), [this] { QTest::keyClick(NameField(), Qt::Key_Escape); });
    QTimer give_up;
    give_up.setSingleShot(true);
    // Exit status 2 tells the timeout apart from a normal end, which gives 0; without it a dead
    // Esc would hang the run.
    connect(&give_up, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    give_up.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window_->isVisible());
    window_.reset();  // the calculation stops and its thread is waited for
  }

  void ctrlASelectsAll_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("selectsAll");
    const int ctrl = Qt::ControlModifier;
    for (const QString field : {"name", "result"}) {
      const QByteArray f = field.toLatin1();
      QTest::newRow(f + "-ctrl-a") << field << ctrl << true;
      // Only plain Ctrl+A may select all. A handler that merely tested for the Ctrl bit would fail
      // this row and the Ctrl+Alt one.
      QTest::newRow(f + "-ctrl-shift-a") << field << int(ctrl | Qt::ShiftModifier) << false;
      QTest::newRow(f + "-ctrl-alt-a") << field << int(ctrl | Qt::AltModifier) << false;
      QTest::newRow(f + "-plain-a") << field << int(Qt::NoModifier) << false;
      QTest::newRow(f + "-shift-a") << field << int(Qt::ShiftModifier) << false;
    }
  }

  void ctrlASelectsAll() {
    QFETCH(QString, field);
    QFETCH(int, modifiers);
    QFETCH(bool, selectsAll);
    QTest::keyClicks(NameField(), "abc");
    QTest::keyClick(NameField(), Qt::Key_Return);
    // Puts the caret inside the name and drops any selection, so a selection found later comes
    // from the key press.
    NameField()->setCursorPosition(1);
    QWidget* target = field == "name" ? static_cast<QWidget*>(NameField()) : ResultField();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_A, Qt::KeyboardModifiers(modifiers));
    const QString selected =
        field == "name" ? NameField()->selectedText() : ResultField()->textCursor().selectedText();
    // QTextCursor gives paragraph breaks in selected text as U+2029 and toPlainText() as line
    // feeds, so they are made alike before comparing.
    const QString whole = field == "name"
                              ? NameField()->text()
                              : ResultField()->toPlainText().replace('\n', QChar(0x2029));
    if (selectsAll) {
      QCOMPARE(selected, whole);
    } else {
      QCOMPARE(selected, QString());
    }
    QCOMPARE(ResultField()->toPlainText(), kAbcReport);  // the read-only report never changes
  }

  void escapeClosesTheWindowFromAnyControl_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"编辑框1", "编辑框_结果", "按钮_计算", "编辑框_姓名"}) {
      QTest::newRow(name) << QString::fromUtf8(name);
    }
  }

  void escapeClosesTheWindowFromAnyControl() {
    QFETCH(QString, control);
    auto* widget = window_->findChild<QWidget*>(control);
    widget->setFocus();
    // Run the program's event loop: Esc must end it, with status 0.
    QTimer::singleShot(0, widget, [widget] { QTest::keyClick(widget, Qt::Key_Escape); });
    QTimer give_up;  // only if Esc did nothing; gone with this row
    give_up.setSingleShot(true);
    connect(&give_up, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    give_up.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window_->isVisible());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
