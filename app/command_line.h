// What the program is asked to do: open its window, or answer on the terminal.
#pragma once

#include <QString>
#include <QStringList>

namespace quellmar::app {

struct Command {
  enum class Action { kOpenWindow, kHelp, kVersion, kReport, kUsageError };
  Action action = Action::kOpenWindow;
  QString name;        // with kReport
  QString error_line;  // with kUsageError: one line, naming what was wrong
};

// `arguments` as the program got them, its own name first. Qt's own options
// (-platform, -style, -display, ...) are accepted and left for QApplication.
Command ParseCommandLine(const QStringList& arguments);

// The usage, in Chinese and English.
QString HelpText();

// "quellmar 1.0.0"
QString VersionText();

}  // namespace quellmar::app
