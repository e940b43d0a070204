// An exception that leaves an event handler stops at the application object:
// the user is told, and the program goes on, or ends with status 1 when
// memory ran out.
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <new>
#include <stdexcept>

#include "app/guarded_application.h"

namespace {

class Thrower : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == kRuntimeError) throw std::runtime_error("ICU has no converter\nGB18030");
    if (event->type() == kOutOfMemory) throw std::bad_alloc();
    if (event->type() == kHarmless) ++handled;
    return QObject::event(event);
  }

  static constexpr auto kRuntimeError = static_cast<QEvent::Type>(QEvent::User + 1);
  static constexpr auto kOutOfMemory = static_cast<QEvent::Type>(QEvent::User + 2);
  static constexpr auto kHarmless = static_cast<QEvent::Type>(QEvent::User + 3);
  int handled = 0;
};

// The text of the message box that appears next, which is then dismissed.
QString NextMessageBoxText() {
  QString text;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
        text = box->text();
        box->accept();
      }
    }
  });
  poll.start(10);
  if (!QTest::qWaitFor([&] { return !text.isNull(); }, 10'000))
    return QStringLiteral("(no message box)");
  return text;
}

}  // namespace

class GuardedApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void anExceptionIsShownAndTheProgramGoesOn() {
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(Thrower::kRuntimeError));
    const QString text = NextMessageBoxText();
    QVERIFY2(text.contains(QStringLiteral("ICU has no converter\\nGB18030")), qPrintable(text));
    QCoreApplication::postEvent(&thrower, new QEvent(Thrower::kHarmless));
    QVERIFY(QTest::qWaitFor([&] { return thrower.handled == 1; }));
  }

  void outOfMemoryEndsTheProgramWithStatusOne() {
    Thrower thrower;
    QTimer::singleShot(
        0, [&] { QCoreApplication::postEvent(&thrower, new QEvent(Thrower::kOutOfMemory)); });
    QString text;
    QTimer::singleShot(0, [&] { text = NextMessageBoxText(); });
    QCOMPARE(QCoreApplication::exec(), 1);
    QVERIFY2(text.contains(QStringLiteral("out of memory")), qPrintable(text));
  }
};

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  quellmar::app::GuardedApplication application(argc, argv);
  QGuiApplication::setQuitOnLastWindowClosed(false);  // the boxes are the only windows here
  GuardedApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "guarded_application_test.moc"
