// The program: the window, shown centred, until it is closed; or, asked on
// the command line, its help, its version or a name's report on the terminal.
#include <QApplication>
#include <QStringList>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/arguments.h"
#include "app/command_line.h"
#include "app/console.h"
#include "app/display_messages.h"
#include "app/guarded_application.h"
#include "app/terminal_answer.h"
#include "app/terminal_output.h"
#include "ui/platform/platform.h"
#include "ui/window/application.h"
#include "ui/window/fonts.h"
#include "ui/window/main_window.h"

namespace {

// Qt gives up with a fatal message and an abort when no display can be
// opened. Its messages from that moment are held back; on the fatal one the
// program says in one line what went wrong and ends with status 1 instead of
// a core dump.
QStringList held_back_messages;

void HoldBackStartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  held_back_messages.append(message);
  if (type != QtFatalMsg) return;
  quellmar::app::WriteMessage(quellmar::app::StartupFailureLine(held_back_messages), stderr);
  std::_Exit(1);
}

// While the window is up: a display that goes away ends the program with one
// line (Qt would say it in English and exit with status 1 all the same).
QtMessageHandler qt_message_handler = nullptr;

void WatchForLostDisplay(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
  if (const QString line = quellmar::app::LostDisplayLine(message); !line.isEmpty()) {
    quellmar::app::WriteMessage(line, stderr);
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

}  // namespace

int main(int argc, char** argv) {
  // Before anything opens a file, so that none gets the number of a closed stream.
  quellmar::app::MakeStandardStreamsValid();
  std::setlocale(LC_ALL, "");
  const quellmar::app::DecodedArguments decoded = quellmar::app::DecodeArguments(argc, argv);
  if (!decoded.error_line.isEmpty()) {
    quellmar::app::UseParentConsole();
    quellmar::app::WriteMessage(decoded.error_line, stderr);
    return 2;
  }
  const QStringList& arguments = decoded.arguments;
  const quellmar::app::Command command = quellmar::app::ParseCommandLine(arguments);
  if (command.action != quellmar::app::Command::Action::kOpenWindow) {
    quellmar::app::UseParentConsole();
  }
  if (const auto status = quellmar::app::AnswerOnTerminal(command, stdout, stderr)) return *status;

  PreferXWayland(arguments);
  qt_message_handler = qInstallMessageHandler(HoldBackStartupMessages);
  quellmar::app::GuardedApplication application(argc, argv);
  qInstallMessageHandler(WatchForLostDisplay);
  for (const QString& message : held_back_messages) qWarning("%s", qPrintable(message));
  held_back_messages.clear();

  quellmar::ui::SetUpApplication(application);
  // The minimal platform shows nothing and has no fonts to draw with.
  if (const QString warning = quellmar::ui::MissingChineseFontWarning();
      !warning.isEmpty() && QGuiApplication::platformName() != QLatin1String("minimal")) {
    quellmar::app::WriteMessage(warning, stderr);
  }
  try {
    quellmar::ui::MainWindow window;
    window.show();
    const int status = QApplication::exec();
    quellmar::ui::platform::EndWhereTeardownHangs(status);
    return status;
  } catch (const std::exception& exception) {
    // Out of the window's construction; the event loop stops its own.
    quellmar::app::WriteMessage(
        QStringLiteral("quellmar: ") +
            quellmar::app::UnexpectedErrorText(QString::fromUtf8(exception.what())),
        stderr);
    return 1;
  }
}
