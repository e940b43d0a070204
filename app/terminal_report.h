// The calculate action on a terminal: the report that the window would show,
// in the locale's encoding.
#pragma once

#include <QString>
#include <cstdio>

namespace quellmar::app {

// Runs the calculate action for `name` and writes its report to `out`, shown
// as the window shows it (ui::ToFieldText), with a final newline; a message
// that the window would show in a message box goes to `err` instead.
// Returns the exit status: 0 for a report, 1 for a message or when the
// report cannot be written.
int PrintReport(const QString& name, std::FILE* out, std::FILE* err);

}  // namespace quellmar::app
