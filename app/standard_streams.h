// Standard input, output and error as a program may rely on them.
#pragma once

#include <QByteArray>
#include <cstdio>

namespace quellmar::app {

// Gives each of fds 0, 1 and 2 that is closed /dev/null, opened for the
// direction the stream is not used in: nothing else the program opens (the
// display connection, a font file) can take the number, and writing to a
// closed stdout or stderr still fails, as it would have. Call it first.
void MakeStandardStreamsValid();

// Writes all of `bytes` and flushes; false when any of it did not arrive.
bool WriteAll(std::FILE* file, const QByteArray& bytes);

}  // namespace quellmar::app
