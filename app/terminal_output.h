// Lines on standard output and error, in the locale's encoding, every write
// checked.
#pragma once

#include <QString>
#include <cstdio>

namespace quellmar::app {

// Writes `text` and a newline on `out`. When that fails, or when the locale's
// encoding lacks one of its characters, says so in one line on `err` and
// returns false.
bool WriteOutput(const QString& text, std::FILE* out, std::FILE* err);

// One line on `err`, with '?' for what the locale's encoding lacks; false
// when it could not be written (which nothing can then report).
bool WriteMessage(const QString& line, std::FILE* err);

}  // namespace quellmar::app
