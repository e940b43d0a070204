// The calculate action on a terminal: the report that the window would show,
// written as UTF-8 text instead.
#pragma once

#include <QString>
#include <cstdio>

namespace quellmar::app {

// Runs the calculate action for `name` and writes its report to `out` with LF
// line breaks and a final newline; a message that the window would show in a
// message box goes to `err` instead of the report. Returns the exit status:
// 0 for a report, 1 for a message or when `out` cannot be written.
int PrintReport(const QString& name, std::FILE* out, std::FILE* err);

}  // namespace quellmar::app
