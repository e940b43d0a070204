// The program: the window, shown centred, until it is closed.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "ui/application.h"
#include "ui/main_window.h"

namespace {

// Qt gives up with a fatal message and an abort when no display can be
// opened; say so plainly and end with status 1 instead of a core dump.
void ReportNoDisplay(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return;
  }
  std::fputs("quellmar: 无法打开图形显示，程序无法启动。/ cannot open a display; the program cannot start.\n",
             stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(ReportNoDisplay);
  QApplication application(argc, argv);
  qInstallMessageHandler(previous);

  quellmar::ui::SetUpApplication(application);
  quellmar::ui::MainWindow window;
  window.show();
  return QApplication::exec();
}
