// Writing to standard output and error so that a failure is noticed.
#pragma once

#include <QByteArray>
#include <cstdio>

namespace quellmar::app {

// Writes all of `bytes` and flushes; false when any of it did not arrive.
bool WriteAll(std::FILE* file, const QByteArray& bytes);

}  // namespace quellmar::app
