// The program: the window, shown centred, until it is closed.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "ui/application.h"
#include "ui/main_window.h"

namespace {

// Qt gives up with a fatal message and an abort when no display can be
// opened. Its messages from that moment are held back; on the fatal one the
// program says so in one line and ends with status 1 instead of a core dump.
QStringList held_back_messages;

void HoldBackStartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    held_back_messages.append(message);
    return;
  }
  std::fputs(
      "quellmar: 无法打开图形显示，程序无法启动。/ cannot open a display; the program cannot "
      "start.\n",
      stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(HoldBackStartupMessages);
  QApplication application(argc, argv);
  qInstallMessageHandler(previous);
  for (const QString& message : held_back_messages) qWarning("%s", qPrintable(message));
  held_back_messages.clear();

  quellmar::ui::SetUpApplication(application);
  quellmar::ui::MainWindow window;
  window.show();
  return QApplication::exec();
}
