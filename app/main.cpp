// The program: the window, shown centred, until it is closed; or, asked on
// the command line, its help, its version or a name's report on the terminal.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "app/arguments.h"
#include "app/command_line.h"
#include "app/console.h"
#include "app/display_messages.h"
#include "app/terminal_report.h"
#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/main_window.h"

namespace {

// Qt gives up with a fatal message and an abort when no display can be
// opened. Its messages from that moment are held back; on the fatal one the
// program says in one line what went wrong and ends with status 1 instead of
// a core dump.
QStringList held_back_messages;

void HoldBackStartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  held_back_messages.append(message);
  if (type != QtFatalMsg) return;
  std::fputs(quellmar::app::StartupFailureLine(held_back_messages).toUtf8().constData(), stderr);
  std::fputs("\n", stderr);
  std::_Exit(1);
}

// While the window is up: a display that goes away ends the program with one
// line (Qt would say it in English and exit with status 1 all the same).
QtMessageHandler qt_message_handler = nullptr;

void WatchForLostDisplay(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
  if (const QString line = quellmar::app::LostDisplayLine(message); !line.isEmpty()) {
    std::fputs((line + u'\n').toUtf8().constData(), stderr);
    std::_Exit(1);
  }
  qt_message_handler(type, context, message);
}

// On a Wayland desktop with XWayland the window runs as an X11 client: the
// desktop's window manager then draws its frame, with no maximise button,
// and it opens centred, neither of which a Wayland client can have. Asking
// for a platform (-platform, QT_QPA_PLATFORM) still decides.
void PreferXWayland(const QStringList& arguments) {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY") ||
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    return;
  }
  for (const QString& argument : arguments) {
    if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform") ||
        argument.startsWith(QLatin1String("-platform=")) ||
        argument.startsWith(QLatin1String("--platform="))) {
      return;
    }
  }
  qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void Print(const QString& text, std::FILE* file) { std::fputs(text.toUtf8().constData(), file); }

}  // namespace

int main(int argc, char** argv) {
  const QStringList arguments = quellmar::app::ProgramArguments(argc, argv);
  using Action = quellmar::app::Command::Action;
  const quellmar::app::Command command = quellmar::app::ParseCommandLine(arguments);
  if (command.action != Action::kOpenWindow) quellmar::app::UseParentConsole();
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

  PreferXWayland(arguments);
  qt_message_handler = qInstallMessageHandler(HoldBackStartupMessages);
  QApplication application(argc, argv);
  qInstallMessageHandler(WatchForLostDisplay);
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
