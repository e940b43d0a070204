#include "app/guarded_application.h"

#include <QMessageBox>
#include <QTimer>
#include <exception>
#include <new>

#include "app/message_text.h"
#include "app/terminal_output.h"

namespace quellmar::app {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    Report(QStringLiteral("内存不足 / out of memory"), true);
  } catch (const std::exception& exception) {
    Report(QString::fromUtf8(exception.what()), false);
  } catch (...) {
    Report(QStringLiteral("?"), false);
  }
  return false;
}

void GuardedApplication::Report(const QString& what, bool out_of_memory) {
  const QString text = UnexpectedErrorText(what);
  WriteMessage(QStringLiteral("quellmar: ") + text, stderr);
  if (reporting_) return;  // one box at a time: a failing paint would fail again
  reporting_ = true;
  // Queued, so that the failed handler's caller goes on before the box's own loop runs.
  QTimer::singleShot(0, this, [this, text, out_of_memory] {
    QMessageBox::critical(activeWindow(), QStringLiteral("出错了"), text);
    reporting_ = false;
    if (out_of_memory) exit(1);
  });
}

QString UnexpectedErrorText(const QString& what) {
  return QStringLiteral(
             "出了意外的错误，刚才的操作没有完成：%1 / an unexpected error stopped the "
             "last action: %1")
      .arg(EscapedForMessage(what));
}

}  // namespace quellmar::app
