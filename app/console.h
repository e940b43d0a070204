// The standard streams and the terminal the program's answers go to.
#pragma once

namespace quellmar::app {

// Gives each of fds 0, 1 and 2 that is closed /dev/null, opened for the
// direction the stream is not used in: nothing else the program opens (the
// display connection, a font file) can take the number, and writing to a
// closed stdout or stderr still fails, as it would have. Call it first.
// (Windows hands a program handles, not numbers that a file could take.)
void MakeStandardStreamsValid();

// Lets --help, --version, --report and the command line's errors reach the
// terminal the program was started from. Nothing to do on Linux; quellmar.exe
// is a Windows GUI program, which gets no console of its own
// (app/console_windows.cpp).
void UseParentConsole();

}  // namespace quellmar::app
