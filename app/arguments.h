// The program's arguments as text. The one place that knows how the system
// hands them over: bytes in the locale's encoding on Linux (arguments.cpp);
// on Windows the command line itself (arguments_windows.cpp), since argv there
// holds the ANSI code page's bytes, which have no room for most names.
#pragma once

#include <QString>
#include <QStringList>

namespace quellmar::app {

struct DecodedArguments {
  QStringList arguments;  // the program's own name first
  QString error_line;     // when an argument is no text: one line naming it
};

// An argument that is not text of the locale's encoding is refused, not
// guessed at: any replacement would give a name bytes that the window never
// gives it, or two different arguments the same name.
DecodedArguments DecodeArguments(int argc, char** argv);

}  // namespace quellmar::app
