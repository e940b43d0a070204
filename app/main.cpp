// The program: the window, shown centred, until it is closed; or, asked on
// the command line, its help, its version or a name's report on the terminal.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/terminal_report.h"
#include "ui/application.h"
#include "ui/fonts.h"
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

void Print(const QString& text, std::FILE* file) { std::fputs(text.toUtf8().constData(), file); }

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  using Action = quellmar::app::Command::Action;
  const quellmar::app::Command command = quellmar::app::ParseCommandLine(arguments);
  switch (command.action) {
    case Action::kHelp:
      Print(quellmar::app::HelpText(), stdout);
      return 0;
    case Action::kVersion:
      Print(quellmar::app::VersionText() + u'\n', stdout);
      return 0;
    case Action::kReport:
      return quellmar::app::PrintReport(command.name, stdout, stderr);
    case Action::kUsageError:
      Print(command.error_line + u'\n', stderr);
      return 2;
    case Action::kOpenWindow:
      break;
  }

  const QtMessageHandler previous = qInstallMessageHandler(HoldBackStartupMessages);
  QApplication application(argc, argv);
  qInstallMessageHandler(previous);
  for (const QString& message : held_back_messages) qWarning("%s", qPrintable(message));
  held_back_messages.clear();

  quellmar::ui::SetUpApplication(application);
  if (const QString warning = quellmar::ui::MissingChineseFontWarning(); !warning.isEmpty()) {
    Print(warning + u'\n', stderr);
  }
  quellmar::ui::MainWindow window;
  window.show();
  return QApplication::exec();
}
