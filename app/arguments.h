// The program's arguments as the user gave them, its own name first.
#pragma once

#include <QStringList>

namespace quellmar::app {

// On Linux argv's bytes in the locale's encoding; on Windows the command line
// itself (app/arguments_windows.cpp): argv there holds the ANSI code page's
// bytes, which have no room for most names.
QStringList ProgramArguments(int argc, char** argv);

}  // namespace quellmar::app
