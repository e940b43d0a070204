// Where the program's answers on the command line go.
#pragma once

namespace quellmar::app {

// Lets --help, --version and --report reach the terminal the program was started
// from, in UTF-8. Nothing to do on Linux; quellmar.exe is a Windows GUI program,
// which gets no console of its own (app/console_windows.cpp).
void UseParentConsole();

}  // namespace quellmar::app
